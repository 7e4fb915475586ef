// The order of one frame, first-frame setup, and which scripts run.
#include "engine/platform/notice.h"
#include "engine/time/clock.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using engine::Routine;
using Strings = std::vector<std::string>;

// Even a wait of zero seconds suspends, so the note lands in a later frame than the one that
// started the routine. `entry` is taken by value because the coroutine keeps its own copy across
// the suspension; a reference to the caller's temporary would dangle by then.
Routine note_after_one_frame(std::string entry) {
    co_await engine::wait_seconds(0);
    note(entry);
}

TEST_F(CoreTest, OneFrameRunsItsPhasesInOrder) {
    eng.add_module<PhaseModule>();
    scene().extension<PhysicsStand>();
    Recorder& a = script("a");
    script("b");
    a.on_frame = [this](Recorder& self) {
        // Without this guard, every further frame would schedule another Ping and routine and ask
        // for the load again.
        if (engine::Time::frame() != 1) return;
        self.invoke("Ping", 0);
        self.start_routine(note_after_one_frame("a.routine"));
        eng.scenes().load(1);  // applied after the frame: b and the late steps still run
    };
    step();
    // Each phase finishes for both scripts before the next one starts. Ping has no delay, so it
    // runs in this same frame, after the last `frame` hook and before physics. "a.routine" is
    // absent because its zero wait carries it past this frame, and the load is applied between the
    // late hooks and `end_frame`.
    EXPECT_EQ(journal, (Strings{"input", "pointer", "a.scene_loaded", "b.scene_loaded", "a.first_frame",
                                "b.first_frame", "a.frame", "b.frame", "a.Ping", "physics", "a.late_frame",
                                "b.late_frame", "build Next", "end_frame"}));
    EXPECT_EQ(eng.scenes().current()->name(), "Next");
}

TEST_F(CoreTest, RoutinesResumeInTheTimerPhaseOfALaterFrame) {
    scene().extension<PhysicsStand>();
    Recorder& a = script("a");
    a.on_frame = [](Recorder& self) {
        if (engine::Time::frame() == 1) self.start_routine(note_after_one_frame("a.routine"));
    };
    step(2);
    // The routine starts in frame 1 and resumes in frame 2, after that frame's `frame` hook and
    // before physics, the same slot where calls made by `invoke` run.
    EXPECT_EQ(journal, (Strings{"a.scene_loaded", "a.first_frame", "a.frame", "physics", "a.late_frame",
                                "a.frame", "a.routine", "physics", "a.late_frame"}));
}

TEST_F(CoreTest, FirstFrameRunsOnceAndWaitsForTheFirstEnable) {
    Recorder& r = script("r");
    r.set_enabled(false);
    step(2);
    EXPECT_EQ(journal, Strings{"r.scene_loaded"});  // set-up on load runs for a disabled script

    journal.clear();
    r.set_enabled(true);
    step();
    r.set_enabled(false);
    step();
    r.set_enabled(true);
    step();
    // Three steps give only two rounds of hooks: the disabled step in the middle adds nothing, and
    // enabling the script again does not repeat `first_frame`.
    EXPECT_EQ(journal, (Strings{"r.first_frame", "r.frame", "r.late_frame", "r.frame", "r.late_frame"}));
}

TEST_F(CoreTest, HiddenObjectsAndDisabledScriptsDoNotRun) {
    Recorder& hidden = script("hidden");
    hidden.game_object().set_active(false);
    Recorder& child = script("child", &hidden.game_object());
    Recorder& off = script("off");
    off.set_enabled(false);
    step(2);
    // Hiding holds back more than disabling does: scripts on hidden objects do not even get
    // `scene_loaded`, while the disabled one does.
    EXPECT_EQ(journal, Strings{"off.scene_loaded"});

    journal.clear();
    hidden.game_object().set_active(true);  // the child shows with it
    step();
    // Set-up that was held back runs in the first frame after showing, the parent before its
    // child. "off" adds nothing, since it is still disabled and has already had its
    // `scene_loaded`.
    EXPECT_EQ(journal, (Strings{"hidden.scene_loaded", "child.scene_loaded", "hidden.first_frame",
                                "child.first_frame", "hidden.frame", "child.frame", "hidden.late_frame",
                                "child.late_frame"}));
    EXPECT_TRUE(child.active_and_enabled());
}

TEST_F(CoreTest, AScriptDestroyedByAnEarlierOneDoesNotRunAndIsGoneAfterTheFrame) {
    Recorder& a = script("a");
    Recorder& b = script("b");
    // The handle must be taken now, because `b` is a dangling reference once the step has freed
    // the script.
    auto handle = b.weak_self<Recorder>();
    a.on_frame = [&b](Recorder&) { engine::GameObject::destroy(b.game_object()); };
    step();
    // Both set-up phases finish for all scripts before a's `frame` hook destroys b, so b has those
    // two entries but neither `frame` nor `late_frame`.
    EXPECT_EQ(only("b."), (Strings{"b.scene_loaded", "b.first_frame"}));
    EXPECT_TRUE(handle.empty());
    EXPECT_EQ(scene().find("b"), nullptr);
}

TEST_F(CoreTest, AScriptHiddenByAnEarlierOneSkipsThePhaseAndOneShownJoinsTheNextPhase) {
    Recorder& a = script("a");
    Recorder& b = script("b");
    Recorder& c = script("c");
    step();  // all three started
    journal.clear();
    // c is active again when its turn comes, yet it still misses the `frame` phase: having been
    // hidden during a phase costs a script the rest of that phase.
    a.on_frame = [&](Recorder&) {
        b.game_object().set_active(false);
        c.game_object().set_active(false);
        c.game_object().set_active(true);
    };
    step();
    EXPECT_TRUE(only("b.").empty());
    EXPECT_EQ(only("c."), (Strings{"c.late_frame"}));  // back before the late phase began
    // Left in place, the callback would hide b again in the next step, before b's turn.
    a.on_frame = nullptr;
    b.game_object().set_active(true);
    step();
    EXPECT_EQ(only("b."), (Strings{"b.frame", "b.late_frame"}));
}

TEST_F(CoreTest, ScriptsAddedDuringAFrameStartInTheNextOne) {
    Recorder& a = script("a");
    a.on_frame = [this](Recorder&) {
        // The frame check keeps this to one new object; otherwise the second step would add
        // another "late" script.
        if (engine::Time::frame() == 1) script("late");
    };
    step();
    EXPECT_TRUE(only("late.").empty());
    step();
    EXPECT_EQ(only("late."), (Strings{"late.scene_loaded", "late.first_frame", "late.frame", "late.late_frame"}));
}

TEST_F(CoreTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Throwers first, between and last, one of them not a std::exception.
    Recorder& a = script("a");
    script("b");
    Recorder& c = script("c");
    script("d");
    Recorder& e = script("e");
    a.on_frame = [](Recorder&) { throw std::runtime_error("wheel fell off"); };
    // An int carries no message, so for c the test looks only for the script and object names in
    // the log.
    c.on_frame = [](Recorder&) { throw 7; };
    e.on_frame = [](Recorder&) { throw std::runtime_error("out of fuel"); };
    step();
    EXPECT_EQ(only("b.frame"), Strings{"b.frame"});
    EXPECT_EQ(only("d.frame"), Strings{"d.frame"});
    // The recorder writes "a.frame" before it calls the callback, so the throw cuts short only the
    // rest of that hook, and a still gets its late phase.
    EXPECT_EQ(only("a.late_frame"), Strings{"a.late_frame"});
    EXPECT_TRUE(engine::log::contains("Recorder on 'a' failed: wheel fell off"));
    EXPECT_TRUE(engine::log::contains("Recorder on 'c' failed"));
    EXPECT_TRUE(engine::log::contains("Recorder on 'e' failed: out of fuel"));
    step();  // and again the next frame
    // The journal is not cleared between the steps, so two entries mean one run of d in each
    // frame.
    EXPECT_EQ(only("d.frame"), (Strings{"d.frame", "d.frame"}));
}

TEST_F(CoreTest, ALoadAskedForMidFrameHappensAfterIt) {
    Recorder& a = script("a");
    script("b");
    a.on_frame = [this](Recorder&) { eng.scenes().load("Next"); };
    step();
    // b still ran its frame and both their late steps ran in the old scene.
    EXPECT_EQ(only("b."), (Strings{"b.scene_loaded", "b.first_frame", "b.frame", "b.late_frame"}));
    // This test adds no PhaseModule, so no "end_frame" entry follows the build.
    EXPECT_EQ(journal.back(), "build Next");
    EXPECT_EQ(eng.scenes().current_index(), 1);
}

TEST_F(CoreTest, AnImmediateLoadAskedForMidFrameAlsoWaitsForTheEnd) {
    Recorder& a = script("a");
    script("b");
    // Between frames `load_now` switches at once, as the fixture's constructor relies on. Inside a
    // frame it has to wait, or a and b would be freed while their hooks are still being run.
    a.on_frame = [this](Recorder&) { eng.scenes().load_now(1); };
    step();
    EXPECT_EQ(only("b.").back(), "b.late_frame");
    EXPECT_EQ(eng.scenes().current_index(), 1);
}

TEST_F(CoreTest, BackgroundLoadReportsDoneWhenTheNewSceneIsIn) {
    auto state = eng.scenes().load_async("Next");
    EXPECT_FALSE(state->done);
    EXPECT_EQ(eng.scenes().current_index(), 0);
    step();
    EXPECT_TRUE(state->done);
    EXPECT_FLOAT_EQ(state->progress, 1.f);
    EXPECT_EQ(eng.scenes().current_index(), 1);
}

TEST_F(CoreTest, UnknownScenesAreLoggedAndNothingChanges) {
    eng.scenes().load("Nowhere");
    // The build list holds indices 0 and 1, so 7 is out of range.
    eng.scenes().load(7);
    step();
    EXPECT_EQ(eng.scenes().current_index(), 0);
    EXPECT_TRUE(engine::log::contains("Scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(engine::log::contains("Scene with build index 7 is not in the build list"));
}

TEST_F(CoreTest, ASceneThatCannotBeBuiltLeavesTheCurrentOneRunning) {
    const std::string reason = "scenes/broken.json: /objects/1/name: expected a string";
    eng.scenes().set_build_list({{"Main", {}}, {"Broken", [&](engine::Scene& s) {
                                                    // Half is created before the builder reports
                                                    // failure, so the test can check that a partly built
                                                    // scene leaves nothing behind.
                                                    s.create_object("Half");
                                                    return reason;
                                                }}});
    Recorder& a = script("a");
    // The scene name alone could not tell a surviving Main from a freshly loaded one; a handle to
    // a script in it can.
    const engine::Weak<Recorder> handle = a.weak_self();
    a.on_frame = [this](Recorder&) { eng.scenes().load("Broken"); };
    step();
    ASSERT_FALSE(handle.empty());
    EXPECT_EQ(eng.scenes().current()->name(), "Main");
    EXPECT_EQ(eng.scenes().find("Half"), nullptr);
    EXPECT_TRUE(engine::log::contains("Scene 'Broken' cannot be loaded; 'Main' stays: " + reason));
    EXPECT_EQ(engine::notice::take(), "The scene Broken cannot be loaded: " + reason);
    a.on_frame = nullptr;
    step();
    EXPECT_EQ(only("a.frame").size(), 2u);  // still running

    // At once, between frames: the reason comes back to the caller.
    EXPECT_EQ(eng.scenes().load_now(1), reason);
    EXPECT_FALSE(handle.empty());
}

}  // namespace
}  // namespace coretest
