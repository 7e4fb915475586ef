// Delayed calls and timed routines: scaled time, order, and their end with script and scene.
#include <memory>

#include "engine/time/clock.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using engine::Routine;
using engine::Time;
using Strings = std::vector<std::string>;

// Sets a flag when destroyed, so a test sees a coroutine frame being freed.
// The flag is shared: a routine may outlive the test body and end with the engine.
using Flag = std::shared_ptr<bool>;
Flag flag() { return std::make_shared<bool>(false); }
struct Sentinel {
    Flag freed;
    ~Sentinel() { *freed = true; }
};

Routine wait_then_note(float seconds, std::string entry, Flag freed) {
    Sentinel s{freed};
    co_await engine::wait_seconds(seconds);
    note(entry);
}

Routine note_each_frame(std::string entry, int times) {
    for (int i = 0; i < times; ++i) {
        co_await engine::next_frame();
        note(entry);
    }
}

// The delayed-call entries of the journal, in order.
Strings calls_made() {
    Strings out;
    for (auto& e : journal)
        if (e.ends_with(".Ping") || e.ends_with(".Again")) out.push_back(e);
    return out;
}

// Frames of 0.1 s until a delay of one second of scaled time is reached.
struct ScaleCase {
    float scale;
    int frames;  // -1: never within 200 frames
};

class DelayUnderTimeScale : public CoreTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(DelayUnderTimeScale, CallsAndRoutinesFollowScaledTime) {
    const ScaleCase c = GetParam();
    Recorder& r = script("r");
    step();
    Time::set_scale(c.scale);
    step();  // the new scale is seen from this frame on
    Flag freed = flag();
    r.invoke("Ping", 1.f);
    r.start_routine(wait_then_note(1.f, "r.routine", freed));
    int fired_call = -1, fired_routine = -1;
    for (int f = 1; f <= 200 && (fired_call < 0 || fired_routine < 0); ++f) {
        journal.clear();
        step();
        if (!only("r.Ping").empty()) fired_call = f;
        if (!only("r.routine").empty()) fired_routine = f;
    }
    EXPECT_EQ(fired_call, c.frames);
    EXPECT_EQ(fired_routine, c.frames);
    EXPECT_EQ(*freed, c.frames > 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayUnderTimeScale,
                         testing::Values(ScaleCase{0.f, -1}, ScaleCase{0.1f, 100}, ScaleCase{1.f, 10},
                                         ScaleCase{1.5f, 7}));

TEST_F(CoreTest, WaitingAFrameGoesOnAtTimeScaleZero) {
    Recorder& r = script("r");
    Time::set_scale(0);
    r.start_routine(note_each_frame("tick", 3));
    step(5);
    EXPECT_EQ(only("tick").size(), 3u);
}

TEST_F(CoreTest, DueCallsRunInDueOrderAndTiesInTheOrderMade) {
    Recorder& r = script("r");
    Recorder& s = script("s");
    s.invoke("Ping", 0.5f);
    r.invoke("Ping", 0.3f);
    r.invoke("Again", 0.3f);
    s.invoke("Again", 0.3f);
    step(3);  // all due in frame 3, at 0.3 s
    EXPECT_EQ(calls_made(), (Strings{"r.Ping", "r.Again", "s.Again"}));
    journal.clear();
    step(2);  // 0.5 s: s.Ping; and each Again once per frame, never looping within one
    EXPECT_EQ(calls_made(), (Strings{"r.Again", "s.Again", "r.Again", "s.Again", "s.Ping"}));
}

TEST_F(CoreTest, AZeroSecondWaitResumesInTheNextFrame) {
    Recorder& r = script("r");
    Flag freed = flag();
    r.on_frame = [freed](Recorder& self) {
        if (Time::frame() == 1) self.start_routine(wait_then_note(0, "resumed", freed));
    };
    step();
    EXPECT_TRUE(only("resumed").empty());
    step();
    EXPECT_EQ(only("resumed").size(), 1u);
    EXPECT_TRUE(*freed);
}

TEST_F(CoreTest, LeavingTheSceneDropsItsCallsAndRoutines) {
    Recorder& r = script("r");
    Flag freed = flag();
    r.invoke("Ping", 0.5f);
    r.start_routine(wait_then_note(0.5f, "r.routine", freed));
    eng.scenes().load(1);
    step();
    EXPECT_TRUE(*freed);  // the coroutine frame is gone with the scene
    step(10);
    EXPECT_TRUE(only("r.Ping").empty());
    EXPECT_TRUE(only("r.routine").empty());
    EXPECT_EQ(scene().scheduler().pending_calls(), 0u);
}

TEST_F(CoreTest, ARoutineEndsMidWaitWhenItsScriptIsDestroyedOrItsObjectHidden) {
    const std::pair<const char*, std::function<void(Recorder&)>> endings[] = {
        {"destroyed", [](Recorder& r) { engine::GameObject::destroy(r); }},
        {"hidden", [](Recorder& r) { r.game_object().set_active(false); }},
    };
    for (const auto& [how, end] : endings) {
        journal.clear();
        Recorder& r = script(how);
        auto handle = r.weak_self<Recorder>();
        Flag freed = flag();
        r.start_routine(wait_then_note(0.5f, "routine", freed));
        step(2);
        end(r);
        step();
        EXPECT_TRUE(*freed) << how;  // its coroutine frame is freed
        if (handle) handle->game_object().set_active(true);  // shown again: it does not come back
        step(10);
        EXPECT_TRUE(only("routine").empty()) << how;
        EXPECT_EQ(scene().scheduler().running_routines(), 0u) << how;
    }
}

TEST_F(CoreTest, StopRoutinesEndsOnlyThatScriptsRoutines) {
    Recorder& r = script("r");
    Recorder& s = script("s");
    Flag freed_r = flag(), freed_s = flag();
    r.start_routine(wait_then_note(0.2f, "r.routine", freed_r));
    s.start_routine(wait_then_note(0.2f, "s.routine", freed_s));
    r.stop_routines();
    step(3);
    EXPECT_TRUE(only("r.routine").empty());
    EXPECT_EQ(only("s.routine").size(), 1u);
    EXPECT_TRUE(*freed_r);
}

TEST_F(CoreTest, CallsByUnknownNameOrNeedingAnArgumentAreRefusedAtOnce) {
    Recorder& r = script("r");
    r.invoke("Pong", 0.1f);
    r.invoke("SetCount", 0.1f);
    EXPECT_EQ(scene().scheduler().pending_calls(), 0u);
    EXPECT_TRUE(engine::log::contains("Recorder: no operation named 'Pong' to call later"));
    EXPECT_TRUE(engine::log::contains("Recorder: operation 'SetCount' needs an argument and cannot be called later"));
}

TEST_F(CoreTest, ARoutineThatThrowsEndsAndIsLogged) {
    Recorder& r = script("r");
    r.start_routine([]() -> Routine {
        co_await engine::next_frame();
        throw std::runtime_error("flat tyre");
    }());
    step(2);
    EXPECT_TRUE(engine::log::contains("A routine failed: flat tyre"));
    EXPECT_EQ(scene().scheduler().running_routines(), 0u);
}

}  // namespace
}  // namespace coretest
