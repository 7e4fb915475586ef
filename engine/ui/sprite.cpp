/*
 * Adds the built-in UI sprites to an asset store, together with textures they refer to by name.
 */
#include "engine/ui/sprite.h"

#include "engine/render/hud_icons.h"
#include "engine/render/texture.h"
#include "engine/ui/switch_icons.h"

namespace engine {

void ensure_builtin_sprites(Assets& assets) {
    // This sprite stands for the whole set: once it is present, further calls add nothing.
    if (assets.find<Sprite>("white")) return;
    ensure_builtin_render_assets(assets);
    assets.add<Texture>("ui_disc", Texture::disc("ui_disc", 64, 0, {1, 1, 1, 1}));
    assets.add<Texture>("ui_ring", Texture::disc("ui_ring", 64, 0.8f, {1, 1, 1, 1}));
    add_switch_icons(assets);
    // Each returned name serves as both the sprite's name and its texture's.
    for (const std::string& icon : add_hud_icon_textures(assets))
        assets.add<Sprite>(icon, Sprite::make(icon, icon, {1, 1, 1, 1}, {128, 128}));
    // Sprites can share a texture and differ in tint, as "round" and "knob" do with "ui_disc".
    for (auto s : {Sprite::make("white", "white", {1, 1, 1, 1}, {4, 4}),
                   Sprite::make("round", "ui_disc", {1, 1, 1, 1}, {64, 64}),
                   Sprite::make("ring", "ui_ring", {1, 1, 1, 1}, {64, 64}),
                   Sprite::make("panel", "ui_panel_rounded", {0.114f, 0.153f, 0.2f, 0.85f}, {400, 300}),
                   Sprite::make("button", "ui_rounded", {0.16f, 0.42f, 0.85f, 1}, {160, 60}),
                   Sprite::make("knob", "ui_disc", {0.9f, 0.9f, 0.95f, 1}, {64, 64})})
        assets.add<Sprite>(s->name, s);
}

}  // namespace engine
