#pragma once
// The game's sounds, synthesised so that no sound file ships. Each call makes a new clip.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kRate = 22050;

std::shared_ptr<AudioClip> click();       // a short tick for buttons
std::shared_ptr<AudioClip> bark();        // two quick barks
std::shared_ptr<AudioClip> step();        // a soft paw step
std::shared_ptr<AudioClip> checkpoint();  // a rising two-note chime
std::shared_ptr<AudioClip> engine_loop(); // a truck engine idling; loops without a seam
std::shared_ptr<AudioClip> music_loop();  // eight bars of a chase theme; loops without a seam

}  // namespace engine::synth
