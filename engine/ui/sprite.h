#pragma once
// A picture for UI images: a texture by name, a tint and a natural size. Images compare
// sprites by identity, so scripts can ask which of their pictures a button shows.
#include <memory>
#include <string>

#include "engine/core/asset_codec.h"
#include "engine/core/math.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string texture = "white";
    Color color;
    Vec2 size{64, 64};

    static std::shared_ptr<Sprite> make(std::string name, std::string texture, const Color& color, const Vec2& size) {
        return std::make_shared<Sprite>(Sprite{std::move(name), std::move(texture), color, size});
    }
};

// "white", "round", "ring", "panel", "button", "knob", plus the textures they use.
void ensure_builtin_sprites(Assets& assets);

template <>
struct AssetKind<Sprite> {
    static constexpr const char* name = "sprite";
    static void ensure_builtins(Assets& shared) { ensure_builtin_sprites(shared); }
};

}  // namespace engine
