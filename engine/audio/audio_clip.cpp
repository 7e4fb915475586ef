/*
 * Holds a clip's samples whole from the start, whole after a delayed render, or in cached blocks
 * filled by a stream. For the last two, render() or render_part() must finish before samples are
 * read, and rendered_ tells other threads so. Reader then takes each sample from pcm or from a
 * block that block_at() finds or makes.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioClip::set_samples(std::span<const float> samples) {
    pcm.resize(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), to_pcm);
}

std::shared_ptr<AudioClip> AudioClip::declared(std::string name, int sample_rate, int channels, size_t frames) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    c->declared_frames_ = frames;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int sample_rate, int channels, size_t frames,
                                               Render render) {
    auto c = declared(std::move(name), sample_rate, channels, frames);
    c->render_ = std::move(render);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::streamed(std::string name, int sample_rate, int channels, size_t frames,
                                               std::unique_ptr<ClipStream> stream) {
    auto c = declared(std::move(name), sample_rate, channels, frames);
    c->stream_ = std::move(stream);
    return c;
}

size_t AudioClip::frames() const {
    // A streamed clip leaves pcm empty even when ready, so its length is always the declared one.
    if (stream_ || !ready()) return declared_frames_;
    return channels > 0 ? pcm.size() / channels : 0;
}

void AudioClip::render() {
    if (ready()) return;
    std::lock_guard lock(render_mutex_);
    // Checked again under the lock, since another thread may have finished the work while this one
    // waited.
    if (rendered_.load(std::memory_order_relaxed)) return;
    if (stream_) {
        stream_->prepare();
    } else {
        pcm.assign(declared_frames_ * channels, 0);
        render_(*this);
        pcm.resize(declared_frames_ * channels);  // the length stays what it was said to be
    }
    // Stored last, with release order: a thread that sees true in ready() also sees the finished
    // samples.
    rendered_.store(true, std::memory_order_release);
}

bool AudioClip::render_part() {
    if (ready()) return true;
    if (!stream_) {
        render();
        return true;
    }
    std::lock_guard lock(render_mutex_);
    if (!rendered_.load(std::memory_order_relaxed) && stream_->prepare_part()) rendered_.store(true, std::memory_order_release);
    return rendered_.load(std::memory_order_relaxed);
}

// The lock covers fill() too, so two threads asking for one block do not both make it. Once the
// four slots are full, the oldest made is replaced.
std::shared_ptr<const AudioClip::Block> AudioClip::block_at(size_t index) const {
    std::lock_guard lock(blocks_mutex_);
    for (const auto& b : blocks_)
        if (b && b->index == index) return b;
    auto made = std::make_shared<Block>();
    // index must lie within the clip, or the subtraction wraps. With 10000 declared frames, block
    // 2 starts at 8192 and holds 1808.
    const size_t from = index * kBlockFrames, count = std::min(kBlockFrames, declared_frames_ - from);
    made->index = index;
    made->pcm.assign(count * channels, 0);
    stream_->fill(from, count, made->pcm.data());
    blocks_[next_block_] = made;
    next_block_ = (next_block_ + 1) % blocks_.size();
    return made;
}

void AudioClip::make_ahead(size_t from, size_t count) const {
    if (!stream_ || !ready() || count == 0 || from >= declared_frames_) return;
    // The last frame is inclusive: from 4000 with count 200 ends at 4199, so blocks 0 and 1 are
    // made.
    const size_t last = std::min(from + count, declared_frames_) - 1;
    for (size_t index = from / kBlockFrames; index <= last / kBlockFrames; ++index) block_at(index);
}

float AudioClip::Reader::sample(size_t frame, int channel) {
    if (!clip_.stream_) return from_pcm(clip_.pcm[frame * clip_.channels + channel]);
    if (!clip_.ready() || frame >= clip_.declared_frames_) return 0;
    const size_t index = frame / kBlockFrames;
    if (!block_ || block_->index != index) block_ = clip_.block_at(index);
    return from_pcm(block_->pcm[(frame - index * kBlockFrames) * clip_.channels + channel]);
}

}  // namespace engine
