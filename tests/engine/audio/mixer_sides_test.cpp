// The sound card's thread and the game's meet only through requests and accounts: the card
// never waits for the game side, and it hears the game's changes in the order they were made.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/hand_off.h"
#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"

namespace {

using namespace std::chrono_literals;

// Held inside the hand-off's lock: its move into the queue waits until released.
struct Gate {
    int n;
    std::atomic<bool>* entered = nullptr;
    std::atomic<bool>* release = nullptr;
    Gate(int n, std::atomic<bool>* entered, std::atomic<bool>* release) : n(n), entered(entered), release(release) {}
    Gate(Gate&& o) noexcept : n(o.n), entered(o.entered), release(o.release) {
        if (!entered) return;
        *entered = true;
        while (!*release) std::this_thread::yield();
    }
    Gate& operator=(Gate&&) = default;
};

TEST(HandOff, TheTakingSideDoesWithoutWhileAPushIsUnderWayAndGetsEverythingInOrderNextTime) {
    engine::HandOff<Gate> hand;
    std::atomic<bool> entered{false}, release{false};
    std::thread game([&] { hand.push(Gate(1, &entered, &release)); });
    while (!entered) std::this_thread::yield();

    std::vector<Gate> got;
    auto taken = std::async(std::launch::async, [&] { return hand.take(got); });
    const bool at_once = taken.wait_for(5s) == std::future_status::ready;
    release = true;
    game.join();
    EXPECT_TRUE(at_once);
    EXPECT_FALSE(taken.get());
    EXPECT_TRUE(got.empty());

    hand.push(Gate(2, nullptr, nullptr));
    ASSERT_TRUE(hand.take(got));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].n, 1);
    EXPECT_EQ(got[1].n, 2);
}

std::shared_ptr<engine::AudioClip> constant_clip(size_t frames, float value = 0.5f) {
    auto c = std::make_shared<engine::AudioClip>();
    c->sample_rate = 1000;
    c->set_samples(std::vector<float>(frames, value));
    return c;
}

// A card that mixes small buffers on its own thread as fast as it can, keeping each buffer's
// first sample.
class RacingCard : public engine::AudioDevice {
public:
    ~RacingCard() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    const char* name() const override { return "racing"; }
    void start(engine::Mixer& mixer) override {
        thread_ = std::thread([this, &mixer] {
            float out[2 * 16];
            while (!stop_) {
                mixer.mix(out, 16, 1000);
                std::lock_guard lock(mutex_);
                levels_.push_back(out[0] / engine::Limiter::kHeadroom);
            }
        });
    }
    void end_frame(engine::Mixer&, float) override {}

    std::vector<float> levels() {
        std::lock_guard lock(mutex_);
        return levels_;
    }
    // Waits (a while at most) until a buffer mixes at `level`.
    bool hears(float level) {
        for (int i = 0; i < 500; ++i) {
            if (auto l = levels(); !l.empty() && std::abs(l.back() - level) < 1e-4f) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<float> levels_;
    std::thread thread_;
};

TEST(MixerSides, ACardOnItsOwnThreadHearsEveryChangeInTheOrderMade) {
    auto owned = std::make_unique<RacingCard>();
    RacingCard& card = *owned;
    engine::Mixer mixer(std::move(owned));
    engine::Mixer::SourceSettings s;
    s.loop = true;
    s.gain = 0;
    mixer.set_source(1, s);
    mixer.play(1, constant_clip(100));
    EXPECT_TRUE(mixer.playing(1));  // answered by the game side at once
    for (int step = 1; step <= 200; ++step) {
        s.gain = static_cast<float>(step) / 200;
        mixer.set_source(1, s);
        if (step == 100) mixer.set_channel_volume(engine::Mixer::Channel::Effects, 0.5f);
    }
    mixer.set_channel_volume(engine::Mixer::Channel::Effects, 1);
    ASSERT_TRUE(card.hears(0.5f));
    const std::vector<float> levels = card.levels();
    // Each level the card mixed came from a later change than the one before it (or the same):
    // the half volume came in the middle of the rising gains, so it may halve the level once
    // and never after the full volume returned.
    int falls = 0;
    for (size_t i = 1; i < levels.size(); ++i) falls += levels[i] < levels[i - 1] - 1e-6f;
    EXPECT_LE(falls, 1);
    EXPECT_GE(mixer.main_position(1), 0);

    mixer.stop(1);
    EXPECT_FALSE(mixer.playing(1));
    EXPECT_TRUE(card.hears(0));
    EXPECT_EQ(mixer.voice_count(), 0u);
}

// A stream whose teardown mixes a buffer on another thread and waits for it. The game side lets
// go of a clip that has ended while it follows the card's account, inside its own lock (and
// inside the account's): the card mixes all the same.
class TeardownStream : public engine::ClipStream {
public:
    TeardownStream(engine::Mixer& mixer, bool& mixed) : mixer_(mixer), mixed_(mixed) {}
    ~TeardownStream() override {
        std::atomic<bool> done{false};
        std::thread card([&] {
            float out[2 * 8];
            mixer_.mix(out, 8, 1000);
            done = true;
        });
        for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(10ms);
        mixed_ = done;
        card.join();
    }
    void prepare() override {}
    void fill(size_t, size_t count, std::int16_t* out) override { std::fill(out, out + count, 0); }

private:
    engine::Mixer& mixer_;
    bool& mixed_;
};

TEST(MixerSides, TheCardMixesWhileTheGameSideHoldsItsLocks) {
    engine::Mixer mixer;
    bool mixed = false;
    auto clip = engine::AudioClip::streamed("tail", 1000, 1, 4, std::make_unique<TeardownStream>(mixer, mixed));
    mixer.play(1, std::move(clip));
    float out[2 * 8];
    mixer.mix(out, 8, 1000);  // the card plays it to its end and lets go of it
    EXPECT_FALSE(mixer.playing(1));  // the game side's mirror lets go of the last hold
    EXPECT_TRUE(mixed);
}

}  // namespace
