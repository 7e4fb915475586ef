#pragma once
// Assets a scene file declares in its "assets" block, and the readers that make them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/scene.h"

namespace engine::content {

// The assets a scene's file declares. Field codecs look names up here first, then in the
// shared assets (FieldContext::assets(), find_asset()).
class SceneAssets : public SceneExtension {
public:
    explicit SceneAssets(Scene&) {}
    Assets assets;
};

// Reads one entry of a section ("materials": {"Red": {...}}) into `into`; returns an error
// text, empty on success.
using AssetReader = std::function<std::string(const std::string& name, const nlohmann::json& desc, Assets& into)>;

// The module that owns an asset type registers its section once, from a static initialiser:
//   const bool registered = (engine::content::register_asset_kind("materials", read_material), true);
void register_asset_kind(std::string section, AssetReader reader);
const AssetReader* find_asset_kind(std::string_view section);
std::vector<std::string> asset_kinds();

}  // namespace engine::content
