#pragma once
// The road's own vehicles, for traffic and suspects: "saloon", "van" and "lorry", each as the
// mesh of that name (its body, which the car's paint material paints), NAME_trim (glass, lamps,
// bumpers) and NAME_wheel (radius 1, width 1, axle along x), which the scene scales to the tyre
// and draws at each wheel. Ground at y = 0, nose along +z. Where the wheels go (scene content):
//   saloon  4.5 long, 1.8 wide; tyres 0.34 x 0.24 at x = +-0.8, axles at z = 1.4 and -1.35
//   van     5.0 long, 1.96 wide; tyres 0.38 x 0.26 at x = +-0.86, axles at z = 1.65 and -1.6
//   lorry   8.0 long, 2.3 wide; tyres 0.52 x 0.34 at x = +-1.0, axles at z = 3.1, -2.0, -3.1
#include <vector>

#include "engine/render/vehicle_parts.h"

namespace engine {

const std::vector<VehicleMaker>& car_makers();
std::vector<VehicleModel> make_car_models();

// The saloon seen from its side, nose towards +z: the outlines (points (z, y)) its body, its
// glasshouse and its roof are drawn across from, and its wheels. The house ads draw the same car.
struct CarSide {
    std::vector<Vec2> body, glass, roof;
    float wheel_radius;
    std::vector<float> axles;  // z of each axle
};
const CarSide& saloon_side();

}  // namespace engine
