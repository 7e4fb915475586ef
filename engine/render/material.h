#pragma once
// A material: colour, main texture, the kind of surface it is and the ground detail it gets. Renderers share one by
// default; a renderer that asks for its own (Renderer::material()) gets a copy that changes
// nothing else.
#include <memory>
#include <string>

#include "engine/render/ground_detail.h"
#include "engine/render/texture.h"

namespace engine {

// Water ripples and glints in the sun and shore foam washes in and out, both moving with game
// time; a solid surface is lit as it stands.
enum class Surface { Solid, Water, Foam };

struct Material {
    std::string name;
    Color color;
    std::shared_ptr<Texture> main_texture;  // null: plain colour
    Surface surface = Surface::Solid;
    Ground ground = Ground::None;  // a solid, untextured surface's detail (ground_detail.h)

    static std::shared_ptr<Material> make(std::string name, const Color& color,
                                          std::shared_ptr<Texture> texture = nullptr) {
        return std::make_shared<Material>(Material{std::move(name), color, std::move(texture)});
    }
};

template <>
struct AssetKind<Material> {
    static constexpr const char* name = "material";
    static void ensure_builtins(Assets& shared) { ensure_builtin_render_assets(shared); }
};

}  // namespace engine
