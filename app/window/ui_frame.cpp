/*
 * Works out which graphics a frame needs. ui_frame() searches the draw list from its end for an
 * image that hides_window() finds flat, opaque and over the whole window. That image's colour
 * becomes the cover, and it and everything before it leave the list.
 */
#include "app/window/ui_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_module.h"

namespace app {

namespace {
bool hides_window(engine::Graphic& g, int width, int height) {
    const auto* image = dynamic_cast<const engine::Image*>(&g);
    // No sprite, or the "white" texture, means plain colour; another texture could have
    // see-through pixels.
    if (!image || (image->sprite && image->sprite->texture != "white")) return false;
    const engine::RectTransform* rect = g.rect();
    if (!rect || image_color(*image, control_look(g.game_object())).a < 1) return false;
    const auto geo = rect->geometry();
    const engine::Vec2 mn = geo.min(), mx = geo.max();
    const engine::Vec4 lo = geo.to_screen * engine::Vec4(mn.x, mn.y, 0, 1);
    const engine::Vec4 hi = geo.to_screen * engine::Vec4(mx.x, mx.y, 0, 1);
    const engine::Vec4 across = geo.to_screen * engine::Vec4(mx.x, mn.y, 0, 1);
    // Two opposite corners alone would let a turned rectangle pass, so a third must line up with
    // both within half a pixel. A half turn passes, hence the min and max below.
    const bool upright = std::abs(across.y - lo.y) < 0.5f && std::abs(across.x - hi.x) < 0.5f;
    return upright && std::min(lo.x, hi.x) <= 0 && std::min(lo.y, hi.y) <= 0 &&
           std::max(lo.x, hi.x) >= static_cast<float>(width) && std::max(lo.y, hi.y) >= static_cast<float>(height);
}
}  // namespace

engine::Color image_color(const engine::Image& image, const ControlLook& look) {
    engine::Color c = image.color;
    if (image.sprite) {
        c.r *= image.sprite->color.r;
        c.g *= image.sprite->color.g;
        c.b *= image.sprite->color.b;
        c.a *= image.sprite->color.a;
    }
    return looked(c, look);
}

UiFrame ui_frame(engine::SceneManager& scenes, int width, int height) {
    UiFrame frame;
    frame.graphics = engine::UiModule::draw_list(scenes);
    const auto cover = std::find_if(frame.graphics.rbegin(), frame.graphics.rend(),
                                    [&](engine::Graphic* g) { return hides_window(*g, width, height); });
    if (cover != frame.graphics.rend()) {
        const auto& image = static_cast<const engine::Image&>(**cover);
        frame.cover = image_color(image, control_look(image.game_object()));
        // base() of a reverse iterator points one past its element: with the cover at index 2 of
        // 5, items 0 to 2 go and two stay.
        frame.graphics.erase(frame.graphics.begin(), cover.base());
    }
    return frame;
}

}  // namespace app
