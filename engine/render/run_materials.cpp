#include "engine/render/run_materials.h"

#include "engine/content/scene_assets.h"
#include "engine/core/engine.h"

namespace engine {

RunMaterials* RunMaterials::current() {
    if (!Engine::exists()) return nullptr;
    return &Engine::get().scenes().persistent().extension<RunMaterials>();
}

namespace {

// Read like a scene material (so a bad entry is refused the same way), then swapped for the
// run's own when an earlier scene made it.
std::string read_run_material(const std::string& name, const nlohmann::json& desc, Assets& into) {
    const content::AssetReader* materials = content::find_asset_kind("materials");
    if (!materials) return "materials cannot be read";
    if (std::string err = (*materials)(name, desc, into); !err.empty()) return err;
    RunMaterials* run = RunMaterials::current();
    if (!run) return {};
    if (auto kept = run->find(name)) into.add<Material>(name, kept);
    else run->add(name, into.find<Material>(name));
    return {};
}

[[maybe_unused]] const bool registered = [] {
    content::register_asset_kind("run_materials", read_run_material);
    return true;
}();

}  // namespace
}  // namespace engine
