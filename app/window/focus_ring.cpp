/*
 * Adds two nested frames around the focused button's screen bounds to the overlay list, or nothing
 * when no ring is shown or the button has no rectangle.
 */
#include "app/window/focus_ring.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace app {

namespace {
// A frame of `width` pixels around the box, as four strips.
void frame(engine::Vec2 lo, engine::Vec2 hi, float width, engine::Color colour, std::vector<OverlayRect>& out) {
    const engine::Vec2 a = lo - engine::Vec2(width), b = hi + engine::Vec2(width);
    // The first two strips include the corners and the side strips stop at the box, so no pixel is
    // covered twice, which would show with a translucent colour.
    out.push_back({{a.x, a.y}, {b.x, lo.y}, colour, {}});
    out.push_back({{a.x, hi.y}, {b.x, b.y}, colour, {}});
    out.push_back({{a.x, lo.y}, {lo.x, hi.y}, colour, {}});
    out.push_back({{hi.x, lo.y}, {b.x, hi.y}, colour, {}});
}
}  // namespace

void add_focus_ring(engine::Engine& engine, std::vector<OverlayRect>& overlays) {
    const engine::UiModule* ui = engine.module<engine::UiModule>();
    if (!ui || !ui->key_focus().ring_shown()) return;
    const engine::Button* button = ui->key_focus().focused();
    const engine::RectTransform* rect = button->game_object().get_component<engine::RectTransform>();
    if (!rect) return;
    engine::Vec2 lo, hi;
    rect->screen_bounds(lo, hi);
    // Starting 4 pixels out, the dark frame covers 4 to 8 pixels from the button and the bright
    // one 0 to 4.
    frame(lo - engine::Vec2(4), hi + engine::Vec2(4), 4, {0.02f, 0.03f, 0.05f, 0.95f}, overlays);
    frame(lo, hi, 4, {1, 0.85f, 0.2f, 1}, overlays);
}

}  // namespace app
