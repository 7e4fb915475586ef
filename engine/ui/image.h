#pragma once
// A sprite drawn in its rectangle, tinted by the image's colour.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
    ENGINE_CLASS(Image)
public:
    std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of the colour
};

}  // namespace engine
