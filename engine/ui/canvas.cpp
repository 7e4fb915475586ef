/*
 * Registers the canvas's fields for reflection and works out how many screen pixels one canvas
 * unit takes. The scale is recomputed from the current screen on every call, so a resize or
 * rotation needs no notification.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

ENGINE_REFLECT(Canvas, Component) {
    r.field("reference_resolution", &Canvas::reference_resolution)
        .range(NumberRange::positive(limits::kPixels))
        .field("portrait_resolution", &Canvas::portrait_resolution)
        .range(NumberRange::within(limits::kPixels))
        .field("match", &Canvas::match)
        .range(NumberRange::from(0, 1))
        .field("expand", &Canvas::expand)
        .field("sort_order", &Canvas::sort_order)
        .range(NumberRange::within(limits::kCount))
        .field("camera", &Canvas::camera);
}

bool Canvas::lays_out_portrait() const {
    return Screen::portrait() && portrait_resolution.x > 0 && portrait_resolution.y > 0;
}

float Canvas::scale_factor() const {
    const Vec2 reference = lays_out_portrait() ? portrait_resolution : reference_resolution;
    // Without this a zero reference side would divide by zero below. The portrait resolution is
    // chosen only when both its sides are positive.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // Blending in log space keeps the scale the same whichever side the screen grows on.
    const float by_width = std::log2(Screen::width() / reference.x);
    const float by_height = std::log2(Screen::height() / reference.y);
    if (expand) return std::exp2(std::min(by_width, by_height));
    const float t = std::clamp(match, 0.f, 1.f);
    // With a 1280x720 reference, a 2560x720 screen and match 0.5, the logs are 1 and 0, so the
    // scale is 2^0.5, about 1.41.
    return std::exp2(by_width + (by_height - by_width) * t);
}

bool Canvas::is_root() const {
    for (GameObject* p = game_object().parent(); p; p = p->parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

}  // namespace engine
