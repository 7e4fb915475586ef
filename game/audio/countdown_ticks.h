#pragma once
// A tick each second of the countdown's last ten, higher in the last three, on the audio
// source of its own object (with a SoundController).
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"

namespace game {

class CountdownTicks : public engine::Behaviour {
    ENGINE_CLASS(CountdownTicks)
public:
    std::shared_ptr<engine::AudioClip> tick, tick_high;
    int warn_from = 10;  // seconds left
    int high_from = 3;

    void frame() override;

private:
    int last_second_ = 10;  // the whole second last ticked; warn_from while none is
};

}  // namespace game
