#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int sample_rate, int channels, size_t frames,
                                               Render render) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    c->declared_frames_ = frames;
    c->render_ = std::move(render);
    return c;
}

std::int16_t AudioClip::to_pcm(float sample) {
    if (std::isnan(sample)) return 0;  // a broken sound is silence, not noise
    const float scaled = std::round(std::clamp(sample, -1.f, 1.f) * 32768.f);
    return static_cast<std::int16_t>(std::min(scaled, 32767.f));
}

void AudioClip::set_samples(std::span<const float> samples) {
    pcm.resize(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), to_pcm);
}

size_t AudioClip::frames() const {
    if (!ready()) return declared_frames_;
    return channels > 0 ? pcm.size() / channels : 0;
}

void AudioClip::render() {
    if (ready()) return;
    std::lock_guard lock(render_mutex_);
    if (rendered_.load(std::memory_order_relaxed)) return;
    pcm.assign(declared_frames_ * channels, 0);
    render_(*this);
    pcm.resize(declared_frames_ * channels);  // the length stays what it was said to be
    rendered_.store(true, std::memory_order_release);
}

}  // namespace engine
