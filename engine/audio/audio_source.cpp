/*
 * Keeps a source's sound settings and passes them, with play and stop requests, to the current
 * mixer under the component's id. Setters store their value, the numeric ones clamped, and push
 * the whole set; play() and play_one_shot() push it again before they start a sound. Without a
 * mixer the fields still change, while requests do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace engine {

ENGINE_REFLECT(AudioSource, Component) {
    r.field("clip", &AudioSource::clip)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .property("volume", &AudioSource::volume, &AudioSource::set_volume)
        .range(NumberRange::from(0, 1))
        .property("mute", &AudioSource::mute, &AudioSource::set_mute)
        .property("loop", &AudioSource::loop, &AudioSource::set_loop)
        .property("gain", &AudioSource::gain, &AudioSource::set_gain)
        .range(NumberRange::from(0, 1))
        .property("pitch", &AudioSource::pitch, &AudioSource::set_pitch)
        .range(NumberRange::from(0.05, 4))
        .property("pan", &AudioSource::pan, &AudioSource::set_pan)
        .range(NumberRange::from(-1, 1))
        .property("ignore_listener_volume", &AudioSource::ignore_listener_volume,
                  &AudioSource::set_ignore_listener_volume)
        .property("music", &AudioSource::music, &AudioSource::set_music)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

void AudioSource::push_settings() const {
    // The values go by position, so a new setting must be placed where the mixer's type expects
    // it.
    if (Mixer* m = Mixer::current()) m->set_source(id(), {volume_, gain_, pitch_, mute_, loop_, ignore_listener_, music_, pan_});
}

bool AudioSource::can_play() const {
    if (active_and_enabled()) return true;
    log::warning("audio source on '" + game_object().name + "' is disabled and cannot play");
    return false;
}

void AudioSource::play() {
    Mixer* m = Mixer::current();
    // can_play() comes last, so a missing mixer or clip returns without its warning.
    if (!m || !clip || !can_play()) return;
    // Pushed here too, because settings changed while there was no mixer have not reached one.
    push_settings();
    m->play(id(), clip);
}

void AudioSource::play_one_shot(std::shared_ptr<AudioClip> one_shot, float volume_scale) {
    Mixer* m = Mixer::current();
    if (!m || !one_shot || !can_play()) return;
    push_settings();
    m->play_one_shot(id(), std::move(one_shot), volume_scale);
}

void AudioSource::stop() {
    if (Mixer* m = Mixer::current()) m->stop(id());
}

bool AudioSource::is_playing() const {
    Mixer* m = Mixer::current();
    return m && m->playing(id());
}

void AudioSource::set_volume(float v) {
    volume_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    push_settings();
}

void AudioSource::set_gain(float g) {
    gain_ = std::isnan(g) ? 0.f : std::clamp(g, 0.f, 1.f);
    push_settings();
}

void AudioSource::set_pitch(float p) {
    // NaN becomes normal speed, not 0 as for volume and gain; clamp alone would keep it NaN.
    pitch_ = std::isnan(p) ? 1.f : std::clamp(p, 0.05f, 4.f);
    push_settings();
}

void AudioSource::set_pan(float p) {
    p = std::isnan(p) ? 0.f : std::clamp(p, -1.f, 1.f);
    // An unchanged pan is not pushed again, which spares the mixer when a script sets it every
    // frame. The test follows the clamp, so 1.5 counts as unchanged when pan_ is already 1.
    if (p == pan_) return;
    pan_ = p;
    push_settings();
}

void AudioSource::set_ignore_listener_volume(bool on) {
    ignore_listener_ = on;
    push_settings();
}

void AudioSource::set_music(bool on) {
    music_ = on;
    push_settings();
}

void AudioSource::set_mute(bool on) {
    mute_ = on;
    push_settings();
}

void AudioSource::set_loop(bool on) {
    loop_ = on;
    push_settings();
}

// With play_on_awake, becoming active again goes through play(), so the clip starts over instead
// of resuming where it stopped.
void AudioSource::activity_changed(bool active) {
    if (!active) stop();
    else if (play_on_awake && clip) play();
}

void AudioSource::detaching() {
    if (Mixer* m = Mixer::current()) m->forget(id());
}

}  // namespace engine
