/*
 * Registers the portrait placement's fields for reflection, with the same ranges as
 * RectTransform's own; the layout arithmetic is not here but in RectTransform::geometry(), which
 * reads these fields in place of its own.
 */
#include "engine/ui/portrait_rect.h"

#include "engine/core/world_limits.h"

namespace engine {

ENGINE_REFLECT(PortraitRect, Component) {
    r.field("anchor_min", &PortraitRect::anchor_min)
        .range(NumberRange::from(0, 1))
        .field("anchor_max", &PortraitRect::anchor_max)
        .range(NumberRange::from(0, 1))
        .field("pivot", &PortraitRect::pivot)
        .range(NumberRange::from(0, 1))
        .field("anchored_position", &PortraitRect::anchored_position)
        .range(NumberRange::within(limits::kPixels))
        .field("size", &PortraitRect::size)
        .range(NumberRange::within(limits::kPixels));
}

}  // namespace engine
