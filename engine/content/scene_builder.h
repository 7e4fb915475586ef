#pragma once
// Last step of loading: makes the objects and components of a checked SceneDesc in a Scene.
#include <optional>

#include "engine/content/scene_desc.h"

namespace engine {
class Scene;
}

namespace engine::content {

// In passes, so a reference may name any object or component of the file:
//   1. every object and component (not yet attached), 2. every field, 3. the required fields,
//   4. attach every component, 5. the active flags.
// A field refused in 2 or 3 removes everything made in 1 and returns the error.
std::optional<LoadError> build_scene(Scene& scene, SceneDesc& desc);

}  // namespace engine::content
