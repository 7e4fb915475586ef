#pragma once
// Plays clips on its object. play() runs the source's own clip (from the start, replacing
// what it played before); play_one_shot() plays another clip once over it. is_playing() is
// true while any of them sounds, even muted. A disabled or hidden source stops and cannot
// play; one with play_on_awake starts its clip whenever it becomes active.
//
// Sounds run in real time: through a time scale of 0, not through the listener pause.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_CLASS(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    bool play_on_awake = false;

    void play();
    void play_one_shot(std::shared_ptr<AudioClip> one_shot, float volume_scale = 1);
    void stop();
    bool is_playing() const;

    float volume() const { return volume_; }
    void set_volume(float v);  // clamped into 0..1
    bool mute() const { return mute_; }
    void set_mute(bool on);
    bool loop() const { return loop_; }
    void set_loop(bool on);

private:
    void activity_changed(bool active) override;
    void detaching() override;
    void push_settings() const;
    bool can_play() const;

    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
};

}  // namespace engine
