#include "engine/audio/audio_clip.h"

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

size_t AudioClip::frames() const {
    if (!ready()) return declared_frames_;
    return channels > 0 ? samples.size() / channels : 0;
}

void AudioClip::render() {
    if (ready()) return;
    std::lock_guard lock(render_mutex_);
    if (rendered_.load(std::memory_order_relaxed)) return;
    samples.assign(declared_frames_ * channels, 0.f);
    render_(*this);
    samples.resize(declared_frames_ * channels);  // the length stays what it was said to be
    rendered_.store(true, std::memory_order_release);
}

}  // namespace engine
