#pragma once
// The six trucks of the garage: truck N is the mesh "truckN", its body, which the truck's body
// material paints, and "truckN_trim", the parts that keep their own colours. Truck 0 is the
// patrol truck. Each roof carries the scene's light bar (its height: scene content).
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct TruckModel {
    std::shared_ptr<Mesh> body, trim;
};

std::vector<TruckModel> make_truck_models();

}  // namespace engine
