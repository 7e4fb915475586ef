#include "engine/ui/sprite.h"

#include "engine/render/texture.h"
#include "engine/ui/switch_icons.h"

namespace engine {

void ensure_builtin_sprites(Assets& assets) {
    if (assets.find<Sprite>("white")) return;
    ensure_builtin_render_assets(assets);
    assets.add<Texture>("ui_disc", Texture::disc("ui_disc", 64, 0, {1, 1, 1, 1}));
    assets.add<Texture>("ui_ring", Texture::disc("ui_ring", 64, 0.8f, {1, 1, 1, 1}));
    add_switch_icons(assets);
    for (auto s : {Sprite::make("white", "white", {1, 1, 1, 1}, {4, 4}),
                   Sprite::make("round", "ui_disc", {1, 1, 1, 1}, {64, 64}),
                   Sprite::make("ring", "ui_ring", {1, 1, 1, 1}, {64, 64}),
                   Sprite::make("panel", "white", {0.1f, 0.12f, 0.18f, 0.85f}, {400, 300}),
                   Sprite::make("button", "white", {0.2f, 0.4f, 0.85f, 1}, {160, 60}),
                   Sprite::make("knob", "ui_disc", {0.9f, 0.9f, 0.95f, 1}, {64, 64})})
        assets.add<Sprite>(s->name, s);
}

}  // namespace engine
