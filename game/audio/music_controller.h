#pragma once
// On the object that plays the music: its audio source is on while "MusicStatus" is "ON" and
// off while it is "OFF", applied again every frame; any other value leaves it.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"

namespace game {

class MusicController : public engine::Behaviour {
    ENGINE_CLASS(MusicController)
public:
    void first_frame() override;
    void frame() override;

private:
    // Applied as soon as the source is found, so a switched-off theme never starts.
    void attached() override;
    void apply();
    engine::Ref<engine::AudioSource> Music;
};

}  // namespace game
