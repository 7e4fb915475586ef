#pragma once
// The built-in pad pictures ("ui_rounded", "ui_panel_rounded", "ui_disc", "ui_ring") are drawn
// as shapes, not as stretched textures: their edges stay one pixel soft at any size, and a
// rounded pad keeps the corners of its natural size however far it is stretched, the way a
// nine-slice picture does.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// A pad in its rectangle's own units, centred on the rectangle: a rounded box of half size
// `half` with corners of radius `corner`, filled, or only its outline `ring` wide.
struct PadShape {
    Vec2 half{0, 0};
    float corner = 0;
    float ring = 0;  // 0: filled
};

// The shape a sprite of `texture` with natural size `natural` takes in a rectangle of `size`;
// none when the texture is drawn as a picture.
std::optional<PadShape> pad_shape(std::string_view texture, Vec2 natural, Vec2 size);

// Signed distance from a point (the rectangle's own units, from its centre) to the shape's
// edge: negative inside. The UI shader works it out the same way for every pixel.
float pad_distance(const PadShape& shape, Vec2 p);

}  // namespace engine
