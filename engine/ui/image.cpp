/*
 * Registers the image's sprite with reflection on top of Graphic.
 */
#include "engine/ui/image.h"

namespace engine {

ENGINE_REFLECT(Image, Graphic) { r.field("sprite", &Image::sprite); }

}  // namespace engine
