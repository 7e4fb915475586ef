#pragma once
// The six trucks of the garage as meshes "truck0" to "truck5"; truck 0 is the patrol truck.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

std::vector<std::shared_ptr<Mesh>> make_truck_models();

}  // namespace engine
