#pragma once
// The six trucks of the garage: truck N is the mesh "truckN", its body, which the truck's body
// material paints, "truckN_trim", the parts that keep their own colours, and "truckN_wheel", one
// wheel of radius 1 and width 1 with its axle along x, which the scene scales to the tyre and
// places at each wheel. Truck 0 is the patrol truck. Each roof carries the scene's light bar
// (its height: scene content).
#include <vector>

#include "engine/render/vehicle_parts.h"

namespace engine {

const std::vector<VehicleMaker>& truck_makers();
std::vector<VehicleModel> make_truck_models();

}  // namespace engine
