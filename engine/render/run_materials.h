#pragma once
// Materials that live for the whole run, across scene loads. A scene file declares them in its
// "run_materials" section, written like "materials"; the first scene of the run to declare a
// name makes the material, and every later scene that declares the same name shares that one,
// with whatever colour the run has given it since. A new run (a new engine) starts them again
// from their declared colours.
//   "run_materials": {"truck_body0": {"color": [0.96, 0.96, 0.96]}}
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"

namespace engine {

// Kept by the scene that is never unloaded, so it ends with the run.
class RunMaterials : public SceneExtension {
public:
    explicit RunMaterials(Scene&) {}
    std::shared_ptr<Material> find(const std::string& name) const { return materials_.find<Material>(name); }
    void add(const std::string& name, std::shared_ptr<Material> m) { materials_.add<Material>(name, std::move(m)); }

    // The running engine's table; null when no engine runs (the scene is then the only user).
    static RunMaterials* current();

private:
    Assets materials_;
};

}  // namespace engine
