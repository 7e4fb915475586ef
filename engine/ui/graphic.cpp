/*
 * Registers a graphic's colour and raycast flag for reflection, and looks its rectangle up afresh
 * on each rect() call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REFLECT(Graphic, Component) {
    r.field("color", &Graphic::color)
        .range(NumberRange::from(0, 1))
        .field("raycast_target", &Graphic::raycast_target);
}

RectTransform* Graphic::rect() const { return game_object().get_component<RectTransform>(); }

}  // namespace engine
