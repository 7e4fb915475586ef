#include "engine/audio/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/target.h"
#include "engine/time/clock.h"

namespace engine {

void NullAudioDevice::end_frame(Mixer& mixer, float unscaled_dt) { mixer.advance(unscaled_dt); }

Mixer::Mixer(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    if (device_->renders()) worker_ = std::make_unique<ClipWorker>();
    device_->start(*this);
}

Mixer::~Mixer() {
    if (opening_.valid()) opening_.wait();  // the opener holds no reference to the mixer
    device_.reset();  // the device thread stops before the voices go
    worker_.reset();
}

Mixer* Mixer::current() { return Engine::exists() ? Engine::get().module<Mixer>() : nullptr; }

void Mixer::end_frame(Engine&) {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) settle_device();
    platform_gain_ = Input::get().window_attended() ? 1.f : 0.f;
    device_->end_frame(*this, Time::unscaled_delta());
    if (worker_) worker_->pump();
}

void Mixer::set_channel_volume(Channel channel, float volume) {
    volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    (channel == Channel::Music ? music_volume_ : effects_volume_) = volume;
}

float Mixer::channel_volume(Channel channel) const {
    return channel == Channel::Music ? music_volume_ : effects_volume_;
}

void Mixer::open_device_async(std::function<std::unique_ptr<AudioDevice>()> open) {
    if (!worker_) worker_ = std::make_unique<ClipWorker>();
    if constexpr (!platform::kThreads) attach_device(open());
    else opening_ = std::async(std::launch::async, std::move(open));
}

void Mixer::settle_device() {
    if (opening_.valid())
        if (auto device = opening_.get()) attach_device(std::move(device));
}

void Mixer::attach_device(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    if (device->renders() && !worker_) worker_ = std::make_unique<ClipWorker>();
    device_.reset();  // the old device's thread stops first
    device_ = std::move(device);
    std::vector<std::shared_ptr<const AudioClip>> playing;
    {
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_) playing.push_back(v.clip);
    }
    for (const auto& clip : playing) prepare(clip, true);
    device_->start(*this);
}

void Mixer::prepare(const std::shared_ptr<const AudioClip>& clip, bool urgent) {
    if (worker_ && clip && !clip->ready()) worker_->add(std::const_pointer_cast<AudioClip>(clip), urgent);
}

void Mixer::wait_for_clips() {
    if (worker_) worker_->wait_idle();
}

const Mixer::SourceSettings& Mixer::settings_of(std::uint64_t source) const {
    static const SourceSettings defaults;
    auto it = sources_.find(source);
    return it == sources_.end() ? defaults : it->second;
}

void Mixer::set_source(std::uint64_t source, const SourceSettings& settings) {
    std::lock_guard lock(mutex_);
    sources_[source] = settings;
}

void Mixer::add_voice(Voice v) {
    prepare(v.clip, true);
    std::lock_guard lock(mutex_);
    if (v.main) std::erase_if(voices_, [&](const Voice& o) { return o.source == v.source && o.main; });
    voices_.push_back(std::move(v));
}

void Mixer::play(std::uint64_t source, std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->frames() == 0) return;
    add_voice(Voice{source, std::move(clip), 0.0, 1.f, true});
}

void Mixer::play_one_shot(std::uint64_t source, std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (!clip || clip->frames() == 0) return;
    add_voice(Voice{source, std::move(clip), 0.0, std::max(0.f, volume_scale), false});
}

void Mixer::stop(std::uint64_t source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void Mixer::forget(std::uint64_t source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
    sources_.erase(source);
}

bool Mixer::playing(std::uint64_t source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

double Mixer::main_position(std::uint64_t source) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.source == source && v.main) return v.position / v.clip->sample_rate;
    return 0;
}

size_t Mixer::voice_count() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::step(Voice& v, double frames, const SourceSettings& s) const {
    v.position += frames;
    const auto length = static_cast<double>(v.clip->frames());
    if (v.position < length) return true;
    if (v.main && s.loop) {
        v.position = std::fmod(v.position, length);
        return true;
    }
    return false;
}

void Mixer::advance(double seconds) {
    if (AudioListener::paused() || seconds <= 0) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) {
        const SourceSettings& s = settings_of(v.source);
        return !step(v, seconds * v.clip->sample_rate * s.pitch, s);
    });
}

// A streamed clip (the music) makes a block in a millisecond or two: the blocks this buffer
// will read are made before the voices are locked, so the game's thread never waits for them.
void Mixer::make_streamed_blocks(int frames, int sample_rate) {
    {
        std::lock_guard lock(mutex_);
        for (const Voice& v : voices_) {
            if (!v.clip->streamed() || !v.clip->ready()) continue;
            const SourceSettings& s = settings_of(v.source);
            const double span = static_cast<double>(v.clip->sample_rate) / sample_rate * s.pitch * frames;
            const auto from = static_cast<size_t>(v.position), count = static_cast<size_t>(span) + 2;
            ahead_.push_back({v.clip, from, count});
            // A loop reads on into its start.
            if (v.main && s.loop && from + count > v.clip->frames()) ahead_.push_back({v.clip, 0, from + count - v.clip->frames()});
        }
    }
    for (const Ahead& a : ahead_) a.clip->make_ahead(a.from, a.count);
    ahead_.clear();
}

void Mixer::mix(float* out, int frames, int sample_rate) {
    std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.f);
    if (AudioListener::paused() || frames <= 0 || sample_rate <= 0) return;
    make_streamed_blocks(frames, sample_rate);
    const float listener = AudioListener::volume();
    const float platform = platform_gain_, music = music_volume_, effects = effects_volume_;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(voices_, [&](Voice& v) {
            const SourceSettings& s = settings_of(v.source);
            const AudioClip& clip = *v.clip;
            const double rate_step = static_cast<double>(clip.sample_rate) / sample_rate * s.pitch;
            if (!clip.ready()) return !step(v, rate_step * frames, s);
            const float gain = s.mute ? 0.f
                                      : (s.ignore_listener_volume ? 1.f : listener) * s.volume * s.gain * v.volume_scale *
                                            (s.music ? music : effects) * platform;
            const size_t length = clip.frames();
            AudioClip::Reader reader(clip);
            for (int i = 0; i < frames; ++i) {
                // Linear interpolation between neighbouring frames; a looping voice wraps.
                const auto at = std::min(static_cast<size_t>(v.position), length - 1);
                const float frac = static_cast<float>(v.position - static_cast<double>(at));
                size_t next = at + 1;
                if (next >= length) next = (v.main && s.loop) ? 0 : at;
                for (int ch = 0; ch < 2; ++ch) {
                    const int src_ch = clip.channels == 2 ? ch : 0;
                    const float a = reader.sample(at, src_ch);
                    const float b = reader.sample(next, src_ch);
                    out[i * 2 + ch] += gain * (a + (b - a) * frac);
                }
                if (!step(v, rate_step, s)) return true;
            }
            return false;
        });
    }
    if (limiter_rate_ != sample_rate) {
        limiter_.set_sample_rate(sample_rate);
        limiter_rate_ = sample_rate;
    }
    limiter_.process(out, frames);
}

}  // namespace engine
