/*
 * Keeps the listener's volume and pause in shared atomics and hands reset() to RunState.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/run_state.h"

namespace engine {

ENGINE_REFLECT(AudioListener, Component) {}

// NaN is caught first because std::clamp would let it through.
void AudioListener::set_volume(float v) { volume_.store(std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f)); }

void AudioListener::reset() {
    volume_.store(1.f);
    paused_.store(false);
}

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, AudioListener::reset};
}

}  // namespace engine
