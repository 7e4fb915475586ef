#pragma once
// Pictures printed on props, drawn as vector shapes the first time a material asks for them:
// "toxic_label", the toxic drum's warning (a skull and crossbones in a red-edged diamond, on
// the drum's own yellow, so the label is opaque and needs no blending); "danger_label", the
// warning sign where a road ends at a drop (a red-edged triangle with an exclamation mark);
// "drift_floor", a drift zone's painted floor (the word DRIFT, curving lanes, chevrons), and
// "drift_sign", the sign beside it.
#include "engine/core/assets.h"

namespace engine {

void add_prop_label_textures(Assets& assets);

}  // namespace engine
