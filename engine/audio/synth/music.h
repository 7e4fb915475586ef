#pragma once
// The game's two music loops, rendered when first needed (both seamless, stereo).
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

std::shared_ptr<AudioClip> menu_music();   // 16 bars at 96 bpm, relaxed
std::shared_ptr<AudioClip> drive_music();  // 16 bars at 128 bpm, for the levels

}  // namespace engine::synth
