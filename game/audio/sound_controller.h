#pragma once
// On an object that plays sound effects: its audio source's volume is 1 while "SoundStatus" is
// "ON" and 0 while it is "OFF", applied again every frame, so nothing else can raise it while
// the sound is off. Any other value leaves the volume.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"

namespace game {

class SoundController : public engine::Behaviour {
    ENGINE_CLASS(SoundController)
public:
    engine::Ref<engine::AudioSource> AudioS;

    void frame() override;
    void testscene();

private:
    void attached() override;
    // A hidden source shown again plays at the current setting from its first sample.
    void activity_changed(bool active) override;
    void apply();
};

}  // namespace game
