#pragma once
// A line or block of text in its rectangle.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };
constexpr TextAlignment enum_last(TextAlignment) { return TextAlignment::LowerRight; }

class Text : public Graphic {
    ENGINE_CLASS(Text)
public:
    std::string text;
    int font_size = 24;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    std::string font = "DejaVuSans";
};

}  // namespace engine
