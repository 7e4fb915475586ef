#pragma once
// The pictures of the music and sound switches, drawn in code as white shapes on clear (a
// sprite tints them): "icon_music", "icon_sound", and their "_off" forms struck through.
#include "engine/core/assets.h"

namespace engine {

void add_switch_icons(Assets& assets);

}  // namespace engine
