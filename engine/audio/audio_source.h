#pragma once
// Plays clips on its object. play() runs the source's own clip (from the start, replacing
// what it played before); play_one_shot() plays another clip once over it. is_playing() is
// true while any of them sounds, even muted. A disabled or hidden source stops and cannot
// play; one with play_on_awake starts its clip whenever it becomes active.
//
// Sounds run in real time: through a time scale of 0, not through the listener pause.
// Output = listener volume (unless ignored) x volume x gain, then the mixer's volume of the
// source's channel (music or effects) and the platform's gain. `volume` is the player's setting
// (the sound switch holds it); `gain` is a script's own level (an engine's load, a tyre's slip);
// `pan` places it between the speakers (a script follows where it sounds from).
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
    float gain() const { return gain_; }
    void set_gain(float g);  // clamped into 0..1
    float pitch() const { return pitch_; }
    void set_pitch(float p);  // playback rate, clamped into 0.05..4
    // Where it sounds between the speakers: -1 left, 0 centre, 1 right (clamped).
    float pan() const { return pan_; }
    void set_pan(float p);
    // Plays on while the listener is turned down (the panels' clicks and stings over a muted
    // level); the source's own volume still applies.
    bool ignore_listener_volume() const { return ignore_listener_; }
    void set_ignore_listener_volume(bool on);
    // Part of the music, whose volume the player sets apart from the effects'.
    bool music() const { return music_; }
    void set_music(bool on);

private:
    void activity_changed(bool active) override;
    void detaching() override;
    void push_settings() const;
    bool can_play() const;

    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    float gain_ = 1;
    float pitch_ = 1;
    float pan_ = 0;
    bool ignore_listener_ = false;
    bool music_ = false;
};

}  // namespace engine
