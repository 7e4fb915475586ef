// The "materials" and "sprites" sections of a scene file's "assets" block:
//   "materials": {"TruckRed": {"color": [0.8, 0.1, 0.1], "texture": "checker"}, "Lake": {"surface": "water"},
//                  "Yard": {"color": [0.56, 0.57, 0.6], "ground": "asphalt"}}
//   "sprites":   {"PauseIcon": {"color": [1, 1, 1, 1], "texture": "ui_disc", "size": [96, 96]}}
// Read here, above the renderer and the UI both: a material may take one of the UI's own textures.
#include <algorithm>
#include <initializer_list>

#include "engine/content/scene_assets.h"
#include "engine/core/asset_codec.h"
#include "engine/render/material.h"
#include "engine/ui/sprite.h"

namespace engine::content {

namespace {

using nlohmann::json;

// Like the other readers here, returns the error text, empty when all is well. Refusing unknown
// keys makes a misspelt one an error instead of a silently ignored setting.
std::string check_keys(const json& desc, std::initializer_list<std::string_view> keys) {
    if (!desc.is_object()) return json_type_error("an object", desc);
    for (auto& [key, value] : desc.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return "unknown key '" + key + "'";
    return {};
}

// Without the key `out` keeps the caller's default. The numbers are written through &out.r, so the
// channels of Color must lie side by side in the order r, g, b, a.
std::string read_color(const json& desc, Color& out) {
    auto it = desc.find("color");
    if (it == desc.end()) return {};
    // A colour may have three numbers or four: [0.8, 0.1, 0.1] leaves this alpha of 1, while a
    // fourth number replaces it.
    out.a = 1;
    std::string err = read_floats(*it, &out.r, 3, 4);
    return err.empty() ? err : "color: " + err;
}

// A texture named in the block: the scene's own first, then the shared ones.
std::string read_texture(const json& desc, const Assets& scene, std::shared_ptr<Texture>& out, std::string& name) {
    // With no key both outputs stay as the caller set them, which is how a sprite keeps its
    // default texture name.
    auto it = desc.find("texture");
    if (it == desc.end()) return {};
    if (!it->is_string()) return "texture: " + json_type_error("a texture name", *it);
    name = it->get<std::string>();
    // A scene texture hides a shared one of the same name; the built-in ones are only made ready
    // when the scene has none.
    out = scene.find<Texture>(name);
    if (!out) {
        detail::ensure_builtins<Texture>(Assets::shared());
        detail::ensure_builtins<Sprite>(Assets::shared());  // the UI's own textures
        out = Assets::shared().find<Texture>(name);
    }
    return out ? std::string() : "no texture named '" + name + "'";
}

std::string read_surface(const json& desc, Surface& out) {
    auto it = desc.find("surface");
    if (it == desc.end()) return {};
    // A value that is not a string matches no kind and ends in the error below, which quotes it as
    // written.
    const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
    if (kind == "solid") out = Surface::Solid;
    else if (kind == "water") out = Surface::Water;
    else if (kind == "foam") out = Surface::Foam;
    else return "surface: expected \"solid\", \"water\" or \"foam\", got " + it->dump();
    return {};
}

std::string read_ground(const json& desc, Ground& out) {
    auto it = desc.find("ground");
    if (it == desc.end()) return {};
    // A value that is not a string gives nullopt, the same as an unknown name, so both reach the
    // one error that lists the choices.
    if (auto kind = it->is_string() ? ground_from_name(it->get<std::string>()) : std::nullopt) {
        out = *kind;
        return {};
    }
    std::string names;
    // The first name opens with a quote alone and later ones with a comma before it, giving "a",
    // "b".
    for (std::string_view n : ground_names()) names += (names.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    return "ground: expected one of " + names + ", got " + it->dump();
}

// The material is added to `into` as the last step, so a description with any error leaves nothing
// half read behind.
std::string read_material(const std::string& name, const json& desc, Assets& into) {
    if (auto err = check_keys(desc, {"color", "texture", "surface", "ground"}); !err.empty()) return err;
    Color color{1, 1, 1, 1};
    if (auto err = read_color(desc, color); !err.empty()) return err;
    std::shared_ptr<Texture> texture;
    std::string texture_name;
    if (auto err = read_texture(desc, into, texture, texture_name); !err.empty()) return err;
    // Made before surface and ground are read, as those two write straight into its fields and
    // leave its own defaults where the key is absent.
    auto material = Material::make(name, color, texture);
    if (auto err = read_surface(desc, material->surface); !err.empty()) return err;
    if (auto err = read_ground(desc, material->ground); !err.empty()) return err;
    into.add<Material>(name, material);
    return {};
}

std::string read_sprite(const std::string& name, const json& desc, Assets& into) {
    if (auto err = check_keys(desc, {"color", "texture", "size"}); !err.empty()) return err;
    Color color{1, 1, 1, 1};
    if (auto err = read_color(desc, color); !err.empty()) return err;
    std::shared_ptr<Texture> texture;
    std::string texture_name = "white";
    // The lookup makes a wrong name fail here; the sprite itself is made from the name, not from
    // the texture found.
    if (auto err = read_texture(desc, into, texture, texture_name); !err.empty()) return err;
    Vec2 size{64, 64};
    // Exactly two numbers, width then height, written from &size.x on; without the key the size
    // stays 64 by 64.
    if (auto it = desc.find("size"); it != desc.end())
        if (auto err = read_floats(*it, &size.x, 2, 2); !err.empty()) return "size: " + err;
    into.add<Sprite>(name, Sprite::make(name, texture_name, color, size));
    return {};
}

// The initializer runs during static set-up, so both readers are registered without anyone calling
// into this code.
const bool registered = [] {
    register_asset_kind("materials", read_material);
    register_asset_kind("sprites", read_sprite);
    return true;
}();

}  // namespace
}  // namespace engine::content
