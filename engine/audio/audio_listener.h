#pragma once
// The ear of the scene, usually on the camera. Its volume (0 to 1) scales all audio output;
// its pause silences all output and stops every sound where it is until it is cleared.
#include <atomic>

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_CLASS(AudioListener)
public:
    static float volume() { return volume_.load(); }
    // Clamped into 0..1; not-a-number reads as 0.
    static void set_volume(float v);
    static bool paused() { return paused_.load(); }
    static void set_paused(bool on) { paused_.store(on); }
    // Full volume, not paused (a new mixer starts so).
    static void reset();

private:
    // Read by the audio device's thread while it mixes.
    static inline std::atomic<float> volume_{1.f};
    static inline std::atomic<bool> paused_{false};
};

}  // namespace engine
