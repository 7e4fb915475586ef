#pragma once
// The player's music and effects volumes, 0 to 100: the settings file gives their start
// (audio.music_volume, audio.effects_volume; a value out of range is reported and the default
// kept), the preference store keeps what the player chose. A volume is an amplitude: 50 is
// 6 dB under 100.
#include "engine/audio/mixer.h"

namespace engine::output_volumes {

inline constexpr int kStep = 10;

int get(Mixer::Channel channel);
// Clamped into 0..100, kept in the store and heard at once.
void set(Mixer::Channel channel, int volume);
// Both volumes to the mixer, and a settings file's bad volume reported (at start).
void apply(Mixer& mixer);

}  // namespace engine::output_volumes
