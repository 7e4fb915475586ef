// Lookups, template copies, parents, objects kept across loads, weak handles, shutdown.
#include <glm/gtc/epsilon.hpp>

#include "engine/time/clock.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Compares each component with an absolute tolerance of 0.0001, because positions that went
// through rotation and scale are rarely exact in floats.
bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(CoreTest, LookupsByTagAndNameSkipHiddenObjects) {
    // The hidden Dog is created first and shares its name and tag with the shown one, so a lookup
    // that ignored visibility could return the wrong object.
    GameObject& hidden = scene().create_object("Dog");
    hidden.tag = "Player";
    hidden.set_active(false);
    GameObject& shown = scene().create_object("Dog");
    shown.tag = "Player";
    GameObject& folder = scene().create_object("Folder");
    folder.set_active(false);
    GameObject& inside = scene().create_object("Inside", &folder);
    inside.tag = "Finish";

    EXPECT_EQ(scene().find("Dog"), &shown);
    EXPECT_EQ(scene().find_with_tag("Player"), &shown);
    EXPECT_EQ(scene().find("Inside"), nullptr);  // active itself, but under a hidden parent
    EXPECT_EQ(scene().find_with_tag("Finish"), nullptr);
    EXPECT_EQ(scene().find_path("Folder/Inside"), &inside);  // paths find hidden objects too
    shown.set_active(false);
    EXPECT_EQ(eng.scenes().find("Dog"), nullptr);
}

TEST_F(CoreTest, ACopyCarriesFieldsAndPointsInsideItself) {
    GameObject& outside = scene().create_object("Outside");
    GameObject& tmpl = scene().create_object("Truck");
    tmpl.tag = "Player";
    tmpl.transform().set_local_position({1, 2, 3});
    GameObject& wheel = scene().create_object("Wheel", &tmpl);
    GameObject& spare = scene().create_object("Spare", &tmpl);
    spare.set_active(false);
    Recorder& root_script = tmpl.add_component<Recorder>();
    Recorder& wheel_script = wheel.add_component<Recorder>();
    root_script.label = "truck";
    root_script.count = 7;
    root_script.speed = 2.5f;
    root_script.other = engine::weak(wheel);       // inside the template
    root_script.peer = engine::weak(wheel_script);  // a script further down the template
    root_script.place = engine::weak(outside.transform());
    wheel_script.set_enabled(false);

    // The pose passed here replaces the template's own position of (1, 2, 3).
    GameObject& copy = scene().instantiate(tmpl, Vec3(10, 0, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_EQ(copy.child_count(), 2u);
    auto* copied = copy.get_component<Recorder>();
    auto* copied_wheel = copy.child(0)->get_component<Recorder>();
    ASSERT_TRUE(copied && copied_wheel);
    EXPECT_EQ(copy.tag, "Player");
    EXPECT_TRUE(near(copy.transform().position(), {10, 0, 0}));
    EXPECT_EQ(copied->label, "truck");
    EXPECT_EQ(copied->count, 7);
    EXPECT_FLOAT_EQ(copied->speed, 2.5f);
    // References into the template are redirected to the matching object in the copy; otherwise a
    // copied script would act on the template's wheel. Children keep their order, so Wheel is
    // child 0 and Spare is child 1.
    EXPECT_EQ(copied->other.get(), copy.child(0));
    EXPECT_EQ(copied->peer.get(), copied_wheel);
    EXPECT_EQ(copied->place.get(), &outside.transform());  // outside the template: unchanged
    EXPECT_FALSE(copied_wheel->enabled());
    EXPECT_FALSE(copy.child(1)->active_self());
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(CoreTest, ACopyOfAHiddenTemplateStaysHiddenAndItsScriptsWait) {
    GameObject& tmpl = scene().create_object("Cone");
    tmpl.add_component<Recorder>().label = "cone";
    // Hidden before the first step, so the template's own script never gets its set-up and adds
    // nothing to the journal.
    tmpl.set_active(false);
    step();
    GameObject& copy = scene().instantiate(tmpl);
    step();
    EXPECT_TRUE(journal.empty());
    copy.set_active(true);
    step();
    // A single set of entries shows that only the copy woke up; the template has the same label
    // and would have doubled them.
    EXPECT_EQ(journal, (Strings{"cone.scene_loaded", "cone.first_frame", "cone.frame", "cone.late_frame"}));
}

TEST_F(CoreTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& parent = scene().create_object("Parent");
    parent.transform().set_position({5, 0, 0});
    parent.transform().set_rotation(engine::euler({0, 90, 0}));
    parent.transform().set_local_scale({2, 2, 2});
    GameObject& a = scene().create_object("A");
    a.transform().set_position({1, 2, 3});
    a.transform().set_rotation(engine::euler({0, 30, 0}));
    const Vec3 forward = a.transform().forward();

    // By default the world pose is kept, so the local position and rotation are recalculated
    // against the moved, turned and scaled parent.
    a.set_parent(&parent);
    EXPECT_TRUE(near(a.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(near(a.transform().forward(), forward));
    EXPECT_EQ(parent.child(0), &a);

    GameObject& b = scene().create_object("B");
    b.transform().set_position({1, 0, 0});
    // With `false` the local numbers stay and the world pose changes: (1, 0, 0) is scaled to (2,
    // 0, 0), turned 90 degrees about y to (0, 0, -2), then moved by (5, 0, 0) to (5, 0, -2).
    b.set_parent(&parent, false);
    EXPECT_TRUE(near(b.transform().local_position(), {1, 0, 0}));
    EXPECT_TRUE(near(b.transform().position(), {5, 0, -2}));  // turned to -z, twice as far

    parent.set_parent(&a);  // would make a loop: refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(CoreTest, KeptObjectsKeepRunningWithTheirCallsAndRoutines) {
    Recorder& keeper = script("keeper");
    Recorder& after = script("after");
    keeper.on_loaded = [this](Recorder& self) {
        eng.scenes().keep_across_loads(self.game_object());  // during the set-up phase
        // Half a second is five steps of 0.1, while the load is applied at the end of the second
        // step, so both the call and the routine are still pending when the old scene goes.
        self.invoke("Ping", 0.5f);
        // The lambda must stay without captures: it is a temporary that is gone before the routine
        // resumes, and captures would be read from it after that.
        self.start_routine([]() -> engine::Routine {
            co_await engine::wait_seconds(0.5f);
            note("kept.routine");
        }());
    };
    auto gone = after.weak_self<Recorder>();
    step();
    EXPECT_EQ(only("after.scene_loaded").size(), 1u);  // the script after it was not skipped
    eng.scenes().load(1);
    step(6);
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(only("keeper.Ping").size(), 1u);
    EXPECT_EQ(only("kept.routine").size(), 1u);
    // One step before the load was asked for and six after it: the switch costs the kept script no
    // frame.
    EXPECT_EQ(only("keeper.frame").size(), 7u);
    EXPECT_EQ(eng.scenes().find("keeper"), &keeper.game_object());
}

TEST_F(CoreTest, PuttingAnObjectUnderAKeptParentMovesItsScriptsAcross) {
    GameObject& kept = scene().create_object("Kept");
    eng.scenes().keep_across_loads(kept);
    Recorder& r = script("r");
    // Scheduled before the move, so the pending call has to follow the script into the persistent
    // scene to fire after the load.
    r.invoke("Ping", 0.3f);
    r.game_object().set_parent(&kept);
    ASSERT_EQ(&r.scene(), &eng.scenes().persistent());
    EXPECT_EQ(r.scene().name(), "Persistent");
    eng.scenes().load(1);
    step(4);
    EXPECT_EQ(only("r.Ping").size(), 1u);
    EXPECT_EQ(only("r.frame").size(), 4u);
}

TEST_F(CoreTest, WeakHandlesReadEmptyOnceTheirObjectIsGone) {
    GameObject& obj = scene().create_object("Checkpoint");
    engine::Weak<GameObject> object = engine::weak(obj);
    engine::Weak<engine::Transform> place = engine::weak(obj.transform());
    GameObject::destroy(obj);
    // Reading `obj` is still valid here because destroying only marks it; the memory goes during
    // the next step, after which only the handles may be used.
    EXPECT_TRUE(obj.destroyed());
    step();
    EXPECT_TRUE(object.empty());
    EXPECT_TRUE(place.empty());
    EXPECT_EQ(place.get(), nullptr);

    Recorder& r = script("r");
    engine::Weak<Recorder> script_handle = r.weak_self();
    engine::Weak<engine::Component> as_base = script_handle;
    // Here the script goes because its scene is replaced, not through `destroy`, and the handle
    // converted to the base type must notice as well.
    eng.scenes().load(1);
    step();
    EXPECT_TRUE(script_handle.empty());
    EXPECT_TRUE(as_base.empty());
}

// A plain TEST that owns its engine through a pointer, so that the shutdown happens at a chosen
// point with the counter still alive.
TEST(EngineShutdown, FreesScriptsWhileTheEngineStillAnswers) {
    auto eng = std::make_unique<engine::Engine>();
    eng->scenes().set_build_list({{"Main", {}}});
    eng->scenes().load_now(0);
    Recorder& r = eng->scenes().current()->create_object("r").add_component<Recorder>();
    GameObject& kept = eng->scenes().current()->create_object("Kept");
    eng->scenes().keep_across_loads(kept);
    Recorder& k = kept.add_component<Recorder>();
    int asked = 0;
    auto ask = [&asked] {
        // Goes through `Engine::get()` because `eng` is already null while `reset` runs the
        // destructor.
        auto& scenes = engine::Engine::get().scenes();
        (void)scenes.find("Kept");
        (void)scenes.current_index();
        ++asked;
    };
    r.on_detaching = ask;
    k.on_detaching = ask;
    eng->run_frame(0.1f);
    eng.reset();
    // One call comes from the script in the current scene and one from the script in the
    // persistent scene, so both are detached while lookups still work.
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace coretest
