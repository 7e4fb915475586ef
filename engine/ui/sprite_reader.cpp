// Sprites that a scene file declares in its "assets" block:
//   "sprites": {"music_on": {"texture": "ui_disc", "color": [0.2, 0.8, 0.3], "size": [96, 96]}}
#include "engine/content/scene_assets.h"
#include "engine/ui/sprite.h"

namespace engine {

namespace {
// Fills in a complete sprite before adding it, so a bad key or value leaves the store unchanged.
// Keys that are left out keep the defaults, such as the "white" texture and a size of 64 by 64.
std::string read_sprite(const std::string& name, const nlohmann::json& spec, Assets& into) {
    if (!spec.is_object()) return json_type_error("an object", spec);
    auto s = Sprite::make(name, "white", {}, {64, 64});
    for (auto& [key, value] : spec.items()) {
        std::string err;
        if (key == "texture") {
            if (!value.is_string()) err = json_type_error("a texture name", value);
            else s->texture = value.get<std::string>();
        } else if (key == "color") {
            err = read_floats(value, &s->color.r, 3, 4);
        } else if (key == "size") {
            err = read_floats(value, &s->size.x, 2, 2);
        } else {
            return "unknown key '" + key + "'";
        }
        // Puts the key in front of the message in one place for all the branches above.
        if (!err.empty()) return "\"" + key + "\": " + err;
    }
    into.add<Sprite>(name, s);
    return {};
}

// Initialising this constant makes the registration call, so nothing else has to name the reader;
// the comma expression then yields true.
[[maybe_unused]] const bool registered = (content::register_asset_kind("sprites", read_sprite), true);
}  // namespace

}  // namespace engine
