/*
 * Turns the game's play, stop and level calls into one stereo sum. A call changes the game side's
 * mirror under game_mutex_ and queues a numbered request; mix, or advance on the silent device,
 * applies the queued requests to playback_, moves the voices on and publishes their positions with
 * the number of the last request applied. The game's queries merge that account into the mirror
 * before they answer. The mirror makes at once the changes the card's side makes later, so both
 * must treat a start or a stop alike.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"

namespace engine {

void NullAudioDevice::end_frame(Mixer& mixer, float unscaled_dt) { mixer.advance(unscaled_dt); }

struct Mixer::SetSource {
    std::uint64_t source;
    SourceSettings settings;
};
struct Mixer::Start {
    Voice voice;
};
struct Mixer::Stop {
    std::uint64_t source;
    bool forget;  // its settings go too
};
struct Mixer::SetLevel {
    // A pointer to member, so one kind of request serves the music, effects and platform levels.
    float Playback::*level;
    float value;
};
struct Mixer::Request {
    std::uint64_t serial;
    std::variant<SetSource, Start, Stop, SetLevel> what;
};

Mixer::Mixer(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    // The silent device gets no worker, and without one prepare does nothing.
    if (device_->renders()) worker_ = std::make_unique<ClipWorker>();
    device_->start(*this);
}

Mixer::~Mixer() {
    device_.reset();  // the device thread stops before the voices go
    worker_.reset();
}

Mixer* Mixer::current() { return Engine::exists() ? Engine::get().module<Mixer>() : nullptr; }

void Mixer::end_frame(Engine& engine) {
    // Asked on each frame, but set_level queues a request only when the value changes.
    set_level(platform_gain_, &Playback::platform, Input::get().window_attended() ? 1.f : 0.f);
    device_->end_frame(*this, engine.clock().unscaled_delta);
    if (worker_) worker_->pump();
}

// --- the game side ---

template <class What>
std::uint64_t Mixer::send(What what) {
    // Numbers start at 1, as an applied count of 0 means none yet. The caller holds game_mutex_
    // over both the numbering and the push, so queue order and number order agree.
    requests_.push({++last_serial_, std::move(what)});
    return last_serial_;
}

void Mixer::set_level(std::atomic<float>& mine, float Playback::*theirs, float value) {
    std::lock_guard lock(game_mutex_);
    if (mine == value) return;
    mine = value;
    send(SetLevel{theirs, value});
}

void Mixer::set_channel_volume(Channel channel, float volume) {
    // NaN is caught first because clamp would let it through.
    volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (channel == Channel::Music) set_level(music_volume_, &Playback::music, volume);
    else set_level(effects_volume_, &Playback::effects, volume);
}

float Mixer::channel_volume(Channel channel) const {
    return channel == Channel::Music ? music_volume_ : effects_volume_;
}

void Mixer::open_device_later(std::function<std::unique_ptr<AudioDevice>()> open) {
    // The worker has to exist before the card does: prepare drops a clip when there is no worker
    // to gather it.
    if (!worker_) worker_ = std::make_unique<ClipWorker>(platform::kThreads, true);
    opener_ = std::move(open);
}

void Mixer::settle_device() {
    // Emptying opener_ as it is taken makes a second call do nothing.
    auto open = std::exchange(opener_, nullptr);
    if (!open) return;
    attach_device(open());
    // No card came: the silent device never needs the samples gathered for it.
    if (!device_->renders()) worker_.reset();
}

void Mixer::attach_device(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    if (device->renders()) {
        if (!worker_) worker_ = std::make_unique<ClipWorker>();
        worker_->release();
    }
    device_.reset();  // the old device's thread stops first
    device_ = std::move(device);
    std::vector<std::shared_ptr<const AudioClip>> playing;
    {
        std::lock_guard lock(game_mutex_);
        // The clips are copied out so that prepare runs without the lock.
        for (const Heard& h : heard_) playing.push_back(h.clip);
    }
    // Voices begun while there was no worker never had their clips queued, so they are asked for
    // now, before the new device starts pulling sound.
    for (const auto& clip : playing) prepare(clip, true);
    device_->start(*this);
}

void Mixer::prepare(const std::shared_ptr<const AudioClip>& clip, bool urgent) {
    if (worker_ && clip && !clip->ready()) worker_->add(std::const_pointer_cast<AudioClip>(clip), urgent);
}

void Mixer::wait_for_clips() {
    if (worker_) worker_->wait_idle();
}

void Mixer::set_source(std::uint64_t source, const SourceSettings& settings) {
    std::lock_guard lock(game_mutex_);
    send(SetSource{source, settings});
}

void Mixer::add_voice(std::uint64_t source, std::shared_ptr<const AudioClip> clip, float volume_scale, bool main) {
    prepare(clip, true);
    std::lock_guard lock(game_mutex_);
    // The same replacement that take_requests makes on the card's side.
    if (main) std::erase_if(heard_, [&](const Heard& h) { return h.source == source && h.main; });
    // Ids rise in the order voices start, so both voice lists stay sorted by id, which
    // follow_account relies on.
    const std::uint64_t id = ++last_voice_;
    // The request copies the clip pointer; the mirror moves it on the next line, so this must come
    // first.
    const std::uint64_t sent = send(Start{Voice{id, source, clip, 0.0, volume_scale, main}});
    heard_.push_back(Heard{id, source, std::move(clip), 0.0, main, sent});
}

void Mixer::play(std::uint64_t source, std::shared_ptr<const AudioClip> clip) {
    // An empty clip must not become a voice: mix takes length - 1 of an unsigned length, and step
    // divides by the length.
    if (!clip || clip->frames() == 0) return;
    add_voice(source, std::move(clip), 1.f, true);
}

void Mixer::play_one_shot(std::uint64_t source, std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (!clip || clip->frames() == 0) return;
    // Negative scales become 0, and so does NaN, since max keeps its first argument when the
    // comparison fails.
    add_voice(source, std::move(clip), std::max(0.f, volume_scale), false);
}

void Mixer::stop_source(std::uint64_t source, bool forget) {
    std::lock_guard lock(game_mutex_);
    // The mirror forgets the voices at once, so playing() is false before the card has had the
    // request.
    std::erase_if(heard_, [&](const Heard& h) { return h.source == source; });
    send(Stop{source, forget});
}

void Mixer::stop(std::uint64_t source) { stop_source(source, false); }

void Mixer::forget(std::uint64_t source) { stop_source(source, true); }

// A voice the card no longer plays, though it has had the request that started it, has ended;
// one it has not had yet stays as it was sent.
void Mixer::follow_account() const {
    account_.read([&](const Account& account) {
        // Both lists are sorted by id, so one pass merges them. Say the mirror holds voices 4, 5
        // and 6, sent as requests 9, 10 and 12, and the account has applied 10 and lists only
        // voice 4. Voice 4 takes its position, 5 has ended and is erased, and 6 is kept because 12
        // is still to come.
        auto at = account.positions.begin();
        std::erase_if(heard_, [&](Heard& h) {
            while (at != account.positions.end() && at->first < h.id) ++at;
            if (at != account.positions.end() && at->first == h.id) {
                h.position = at->second;
                return false;
            }
            return h.sent <= account.applied;
        });
    });
}

bool Mixer::playing(std::uint64_t source) const {
    std::lock_guard lock(game_mutex_);
    follow_account();
    return std::any_of(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.source == source; });
}

double Mixer::main_position(std::uint64_t source) const {
    std::lock_guard lock(game_mutex_);
    follow_account();
    for (const Heard& h : heard_)
        if (h.source == source && h.main) return h.position / h.clip->sample_rate;
    return 0;
}

size_t Mixer::voice_count() const {
    std::lock_guard lock(game_mutex_);
    follow_account();
    return heard_.size();
}

// --- the card's side ---

void Mixer::take_requests() {
    // When the lock is busy the requests stay queued, in order, for the next call.
    if (!requests_.take(inbox_)) return;
    Playback& p = playback_;
    for (Request& r : inbox_) {
        if (auto* set = std::get_if<SetSource>(&r.what)) {
            p.sources[set->source] = set->settings;
        } else if (auto* start = std::get_if<Start>(&r.what)) {
            Voice& v = start->voice;
            if (v.main) std::erase_if(p.voices, [&](const Voice& o) { return o.source == v.source && o.main; });
            p.voices.push_back(std::move(v));
        } else if (auto* stop = std::get_if<Stop>(&r.what)) {
            std::erase_if(p.voices, [&](const Voice& v) { return v.source == stop->source; });
            if (stop->forget) p.sources.erase(stop->source);
        } else if (auto* level = std::get_if<SetLevel>(&r.what)) {
            p.*(level->level) = level->value;
        }
        // Published together with the positions, so the mirror can tell an ended voice from one
        // not yet started.
        p.applied = r.serial;
    }
    // Leaves inbox_ empty, as the next take requires, but keeps its storage to be swapped back.
    inbox_.clear();
}

void Mixer::give_account() {
    // If the game side is reading, this account is skipped; the next call publishes a newer one
    // whole.
    account_.publish([&](Account& account) {
        account.applied = playback_.applied;
        account.positions.clear();
        for (const Voice& v : playback_.voices) account.positions.emplace_back(v.id, v.position);
    });
}

const Mixer::SourceSettings& Mixer::settings_of(std::uint64_t source) const {
    static const SourceSettings defaults;
    // A lookup that adds nothing: a source without settings plays at the defaults and leaves no
    // entry behind.
    auto it = playback_.sources.find(source);
    return it == playback_.sources.end() ? defaults : it->second;
}

bool Mixer::step(Voice& v, double frames, const SourceSettings& s) const {
    v.position += frames;
    const auto length = static_cast<double>(v.clip->frames());
    if (v.position < length) return true;
    if (v.main && s.loop) {
        // Keeps the overshoot so a loop stays in time: at length 1000, position 1003 becomes 3,
        // not 0.
        v.position = std::fmod(v.position, length);
        return true;
    }
    return false;
}

void Mixer::advance(double seconds) {
    take_requests();
    // A pause holds the positions only; requests are still applied and accounted for.
    if (!AudioListener::paused() && seconds > 0)
        std::erase_if(playback_.voices, [&](Voice& v) {
            const SourceSettings& s = settings_of(v.source);
            return !step(v, seconds * v.clip->sample_rate * s.pitch, s);
        });
    give_account();
}

// A streamed clip (the music) makes the blocks this buffer will read, a millisecond or two each.
void Mixer::make_streamed_blocks(int frames, int sample_rate) {
    for (const Voice& v : playback_.voices) {
        if (!v.clip->streamed() || !v.clip->ready()) continue;
        const SourceSettings& s = settings_of(v.source);
        const double span = static_cast<double>(v.clip->sample_rate) / sample_rate * s.pitch * frames;
        // The 2 extra frames cover the dropped fractions and the interpolation's neighbour. A
        // 44100 Hz clip at pitch 1 into 512 frames at 48000 spans 470.4, so 472 are made.
        const auto from = static_cast<size_t>(v.position), count = static_cast<size_t>(span) + 2;
        v.clip->make_ahead(from, count);
        // A loop reads on into its start.
        if (v.main && s.loop && from + count > v.clip->frames()) v.clip->make_ahead(0, from + count - v.clip->frames());
    }
}

void Mixer::mix(float* out, int frames, int sample_rate) {
    // Cleared before any early return, so a paused buffer is silence; the max keeps a negative
    // count from becoming a huge size.
    std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.f);
    take_requests();
    if (AudioListener::paused() || frames <= 0 || sample_rate <= 0) return give_account();
    make_streamed_blocks(frames, sample_rate);
    Playback& p = playback_;
    const float listener = AudioListener::volume();
    const float platform = p.platform, music = p.music, effects = p.effects;
    std::erase_if(p.voices, [&](Voice& v) {
        const SourceSettings& s = settings_of(v.source);
        const AudioClip& clip = *v.clip;
        const double rate_step = static_cast<double>(clip.sample_rate) / sample_rate * s.pitch;
        // The voice moves on unheard, so a clip that becomes ready midway is heard from where it
        // would have been by then.
        if (!clip.ready()) return !step(v, rate_step * frames, s);
        const float gain = s.mute ? 0.f
                                  : (s.ignore_listener_volume ? 1.f : listener) * s.volume * s.gain * v.volume_scale *
                                        (s.music ? music : effects) * platform;
        // Constant power: as loud in sum wherever it sits, both speakers at 1 in the centre.
        const float angle = (std::clamp(s.pan, -1.f, 1.f) + 1) * 0.7853982f;
        // Pan 0 gives a quarter of pi, where both sides come to 1; pan -1 gives angle 0, so the
        // left is 1.414 and the right 0.
        const float side[2] = {gain * 1.4142136f * std::cos(angle), gain * 1.4142136f * std::sin(angle)};
        const size_t length = clip.frames();
        AudioClip::Reader reader(clip);
        for (int i = 0; i < frames; ++i) {
            // Linear interpolation between neighbouring frames; a looping voice wraps.
            const auto at = std::min(static_cast<size_t>(v.position), length - 1);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            size_t next = at + 1;
            // At the last frame a voice that does not loop blends with that frame itself instead
            // of reading past the end.
            if (next >= length) next = (v.main && s.loop) ? 0 : at;
            for (int ch = 0; ch < 2; ++ch) {
                const int src_ch = clip.channels == 2 ? ch : 0;
                const float a = reader.sample(at, src_ch);
                const float b = reader.sample(next, src_ch);
                out[i * 2 + ch] += side[ch] * (a + (b - a) * frac);
            }
            // Ended within the buffer: the voice is erased and adds nothing to the remaining
            // frames.
            if (!step(v, rate_step, s)) return true;
        }
        return false;
    });
    // limiter_rate starts at 0, so the first buffer that gets here sets the rate.
    if (p.limiter_rate != sample_rate) {
        p.limiter.set_sample_rate(sample_rate);
        p.limiter_rate = sample_rate;
    }
    p.limiter.process(out, frames);
    give_account();
}

}  // namespace engine
