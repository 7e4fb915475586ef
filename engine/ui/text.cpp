/*
 * Lists the text component's fields for reflection, with font sizes given the range 1 to 1000.
 */
#include "engine/ui/text.h"

namespace engine {

ENGINE_REFLECT(Text, Graphic) {
    r.field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .range(NumberRange::from(1, 1000))
        .field("alignment", &Text::alignment)
        .field("font", &Text::font);
}

}  // namespace engine
