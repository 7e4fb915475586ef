/*
 * Runs the objective scripts inside a real engine, so that tests act by moving bodies and watching
 * the results instead of calling trigger handlers. Loading a level registers the scene builder,
 * loads it at once and steps one frame; the builder creates the objects, wires them into the
 * scripts by weak handles and keeps raw pointers for the tests. Tests then place volumes, move a
 * body into them and measure waits on the scaled or the real clock. The helpers need a loaded
 * scene, and each load replaces the objects behind the pointers.
 */
#pragma once
// A small gameplay scene built in code: the level controller with its panels, the truck
// (rigid body, box collider, tag "Player", mission trigger), its cameras, and helpers that put
// tagged trigger volumes in the scene and move things into them. Stepped in fixed frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/fadeinout.h"
#include "game/gameplay/game_controller.h"
#include "game/motion/camera_rigs.h"
#include "game/objectives/col_scrpt.h"
#include "game/objectives/dogspawn.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace objectives_test {

using engine::GameObject;
using engine::Vec3;

// Real length of a frame in seconds, also used as the tolerance for timing checks. The scaled
// clock moves by this times the time scale, so at 0.25 a frame is 1/240 s.
inline constexpr float kFrame = 1.f / 60;
// Number of levels, start markers and destinations. Level n uses index n - 1.
inline constexpr int kLevels = 10;

// GoogleTest makes a new object, and so a new engine, for each test. Static game state such as the
// chosen level and dog lives outside it and can carry over.
class ObjectivesTest : public ::testing::Test {
protected:
    ObjectivesTest() {
        // Added before any scene loads, since the scene's truck carries an audio source.
        engine_.add_module<engine::Mixer>();
    }

    // Loads the gameplay scene for `level` and runs its first frame (setup, first frames).
    // `extra` adds the objects a test needs before the scene starts.
    void load_level(int level, std::function<void(engine::Scene&)> extra = {}) {
        // Set before the load, because the level's setup runs during the load and its first frame.
        game::Menucontroller::Current_level = level;
        // The builder stays in the build list with its own copy of extra, so a restart from within
        // the game builds the same scene again, test objects included.
        engine_.scenes().set_build_list({{"GamePlay", [this, extra](engine::Scene& s) {
                                              build(s);
                                              if (extra) extra(s);
                                              return std::string();
                                          }}});
        engine_.scenes().load_now(0);
        step();
    }

    // A level of the driving kind, with the driving phase begun.
    void start_driving(int level = 3, std::function<void(engine::Scene&)> extra = {}) {
        load_level(level, std::move(extra));
        // Begins the driving phase directly, without the dog's meeting that starts it in play.
        gc->START_game();
        step();
    }

    void step(int frames = 1) {
        // The frame length is real time; slow motion changes how far the scaled clock moves, not
        // the number of frames per second.
        for (int i = 0; i < frames; ++i) engine_.run_frame(kFrame);
    }
    // Takes real seconds. Adding 0.5 rounds to the nearest frame, because a float quotient just
    // under a whole number would otherwise lose one: 29.999 becomes 30, not 29.
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Steps until `done` holds (at most `max_real` seconds); returns the scaled seconds that
    // passed, or -1 when it never held.
    double scaled_until(const std::function<bool()>& done, float max_real = 60) {
        const double start = engine::Time::now();
        // The limit counts real frames (60 s is about 3600), so a wait still ends when the time
        // scale is 0 and the scaled clock stands still.
        for (int i = 0, n = static_cast<int>(max_real / kFrame); i < n; ++i) {
            // Steps before it tests, so a condition that already holds still costs one frame.
            step();
            if (done()) return engine::Time::now() - start;
        }
        return -1;
    }

    // Needs a loaded scene. The reference goes stale with the next load.
    engine::Scene& scene() { return *engine_.scenes().current(); }

    // Takes the scene as a parameter because the builder uses it while the load is still under
    // way.
    static GameObject& object(engine::Scene& s, const std::string& name, GameObject* parent = nullptr,
                              bool active = true) {
        GameObject& o = s.create_object(name, parent);
        o.set_active(active);
        return o;
    }

    // A box-shaped trigger volume with a tag, well away from everything else.
    GameObject& volume(const std::string& tag, const Vec3& at, const std::string& name = "") {
        GameObject& v = scene().create_object(name.empty() ? tag : name);
        v.tag = tag;
        v.transform().set_position(at);
        auto& box = v.add_component<engine::BoxCollider>();
        // Reaches 2 units to each side of its centre, far less than the 40 units between spots, so
        // neighbouring volumes do not overlap.
        box.size = {4, 4, 4};
        // Bodies pass through a trigger and are reported, where a solid box would push them out.
        box.is_trigger = true;
        return v;
    }
    // The next free spot for a volume.
    Vec3 spot() { return {40.f * static_cast<float>(++spots_), 0, 0}; }

    // A weightless body with a box collider, for things that walk into volumes.
    static engine::Rigidbody& body(GameObject& o, const Vec3& size = {1, 1, 1}) {
        o.add_component<engine::BoxCollider>().size = size;
        auto& rb = o.add_component<engine::Rigidbody>();
        // Without gravity a body stays at the height it was placed at and does not drop out of a
        // volume between steps.
        rb.set_use_gravity(false);
        return rb;
    }

    // Moves an object into a volume (as a script or the wheels would) and steps until the
    // physics has looked at it.
    void enter(GameObject& mover, const GameObject& into) {
        mover.transform().set_position(into.transform().position());
        // Contacts are found by the physics, so moving the body is not enough; one substep has to
        // run before the script can react.
        run_substeps(1);
    }
    // Far away from every volume, long enough for its contacts to end.
    void leave(GameObject& mover) {
        // Volumes from spot() lie along the x axis at z 0, so this place is clear of them all.
        mover.transform().set_position({0, 0, -500});
        run_substeps(10);
    }
    // Frames until the physics has run `count` substeps (few frames in slow motion, many).
    void run_substeps(int count) {
        auto* world = scene().find_extension<engine::PhysicsWorld>();
        // The frame limit ends the loop when time is stopped and no substep ever runs.
        for (int frames = 0; count > 0 && frames < 10000; ++frames) {
            step();
            // A slow-motion frame may run no substep and a longer one several, so the count can
            // end below zero. Without a physics world each frame counts as one.
            count -= world ? world->substeps_last_frame() : 1;
        }
    }

    // Reads the saved preference, so it sees the reward as stored.
    int coins() const { return engine::prefs::get_int("gamecoins"); }
    bool kinematic() const { return truck_body->is_kinematic(); }

    // Owns the scenes. The raw pointers below refer to objects in the current one and own nothing.
    engine::Engine engine_;

    // The scene's parts, set while it is built.
    game::GameController* gc = nullptr;
    GameObject* truck = nullptr;
    engine::Rigidbody* truck_body = nullptr;
    game::colScrpt* trigger = nullptr;
    engine::AudioSource* checkpoint_sound = nullptr;
    GameObject* main_cam = nullptr;
    GameObject* body_cam = nullptr;
    GameObject* heli = nullptr;
    game::lootatcar* heli_look = nullptr;
    // Indexed by level number minus one.
    std::vector<GameObject*> final_dest;
    GameObject *hud = nullptr, *dogcanvas = nullptr, *pause_panel = nullptr, *fail_panel = nullptr;
    GameObject *complete_panel = nullptr, *rewarded_panel = nullptr, *fade_image = nullptr;
    std::vector<GameObject*> player_dogs;
    game::dogspawn* spawner = nullptr;
    GameObject* dog_holder = nullptr;
    std::vector<GameObject*> dog_templates;
    GameObject* start_marker = nullptr;

private:
    void build(engine::Scene& s) {
        // A new scene has no volumes, so the spots start over.
        spots_ = 0;
        GameObject& manager = object(s, "GameManager");
        gc = &manager.add_component<game::GameController>();
        gc->Game_timing = 120;
        // The scripts get weak handles, while the fixture keeps plain pointers to the same
        // objects.
        const auto ref = [](GameObject* o) { return engine::weak(o); };
        const auto panel = [&](const char* name, bool active) { return &object(s, name, nullptr, active); };
        pause_panel = panel("Pause_panel", false);
        fail_panel = panel("Fail_panel", true);
        complete_panel = panel("Complete_panel", false);
        rewarded_panel = panel("rewarded_panel", false);
        hud = panel("HUD", true);
        // Starts visible, so a test that finds it hidden after loading has seen the level's setup
        // at work.
        dogcanvas = panel("Dogcanvas", true);
        gc->Pause_panel = ref(pause_panel);
        gc->Fail_panel = ref(fail_panel);
        gc->Complete_panel = ref(complete_panel);
        gc->rewarded_panel = ref(rewarded_panel);
        gc->nointernetconnection = ref(panel("nointernetconnection", false));
        gc->canvas3 = ref(panel("canvas3", true));
        gc->HUD = ref(hud);
        gc->Dogcanvas = ref(dogcanvas);
        gc->nextbutton = ref(panel("nextbutton", true));

        GameObject& levels = object(s, "Levels");
        GameObject& positions = object(s, "positions");
        for (int i = 0; i < kLevels; ++i) {
            object(s, "Level" + std::to_string(i + 1), &levels, false);
            // The markers share one position, which is also where the truck is built.
            object(s, "Start" + std::to_string(i + 1), &positions).transform().set_position({0, 0, -30});
        }
        // The marker of level 1.
        start_marker = positions.child(0);
        gc->Levels = ref(&levels);
        gc->positions = ref(&positions);
        GameObject& wait = object(s, "StartPos");
        // Kept apart from the start markers at z -30, so the two places can be told apart.
        wait.transform().set_position({0, 0, -60});
        gc->StartPos = ref(&wait);

        main_cam = &object(s, "Main_cam");
        gc->main_cam = ref(main_cam);
        gc->dog_cam = ref(&object(s, "dog_cam"));
        gc->dummyCar = ref(&object(s, "dummyCar"));
        gc->police_envoirn = ref(&object(s, "police_envoirn"));
        gc->city = ref(&object(s, "city"));
        // The builder runs again on every load while this list lives in the fixture, so old
        // pointers must go first.
        player_dogs.clear();
        for (int i = 0; i < 2; ++i) {
            GameObject& dog = object(s, "PlayerDog" + std::to_string(i));
            object(s, "Cam", &dog);
            object(s, "Body", &dog);
            player_dogs.push_back(&dog);
            gc->playerDog.push_back(ref(&dog));
        }
        for (int i = 0; i < 3; ++i) gc->monsterdog.push_back(ref(&object(s, "Monsterdog" + std::to_string(i))));

        // Has to come before the next line, which takes its handle from the pointer set in here.
        // The dog spawner below follows the same order.
        build_truck(s);
        gc->player.push_back(ref(truck));
        build_dog_spawner(s);
        gc->dog_spawner = engine::weak(spawner);

        GameObject& fade = object(s, "Fade");
        fade_image = &object(s, "FadeImage", &fade, false);
        fade.add_component<game::fadeinout>().Image_object = ref(fade_image);
    }

    void build_truck(engine::Scene& s) {
        truck = &object(s, "Truck");
        truck->tag = "Player";
        truck->transform().set_position({0, 0, -30});
        truck_body = &body(*truck, {2, 1, 4});
        truck_body->set_mass(1400);
        checkpoint_sound = &truck->add_component<engine::AudioSource>();
        checkpoint_sound->clip = engine::synth::checkpoint();

        body_cam = &object(s, "BodyCam");
        // Child 0 is the ordinary view, child 1 belongs to camChange and child 2 to compCam. All
        // start active, so hiding the extra two is left to the game.
        for (int i = 0; i < 3; ++i) object(s, "View" + std::to_string(i), body_cam);
        heli = &object(s, "Heli");
        heli_look = &heli->add_component<game::lootatcar>();
        // Off from the start, so that the helicopter show is what enables it.
        heli_look->set_enabled(false);
        object(s, "HeliView", heli, false);
        final_dest.clear();
        for (int i = 0; i < kLevels; ++i) final_dest.push_back(&object(s, "Dest" + std::to_string(i + 1), nullptr, false));

        // Sits on the same object as the truck's collider and rigid body, whose contacts it
        // handles.
        trigger = &truck->add_component<game::colScrpt>();
        trigger->Main_cam = engine::weak(main_cam);
        trigger->BodyCam = engine::weak(body_cam);
        trigger->Checkpoint_Sound = engine::weak(checkpoint_sound);
        trigger->heli = engine::weak(heli);
        for (GameObject* d : final_dest) trigger->final_dest.push_back(engine::weak(d));
    }

    void build_dog_spawner(engine::Scene& s) {
        // The inactive parent hides the templates although each one is active itself, so a copy
        // placed elsewhere shows at once.
        GameObject& templates = object(s, "DogTemplates", nullptr, false);
        dog_templates.clear();
        for (int i = 0; i < 2; ++i) dog_templates.push_back(&object(s, "DogTemplate" + std::to_string(i), &templates));
        dog_holder = &object(s, "Dogstartpositions");
        GameObject& point = object(s, "DogSpawn");
        point.transform().set_position({5, 0, 5});
        // The yaw of 90 degrees lets a test see that a spawned dog takes the point's rotation and
        // not just its position.
        point.transform().set_rotation(engine::euler({0, 90, 0}));
        spawner = &point.add_component<game::dogspawn>();
        for (GameObject* t : dog_templates) spawner->DogsPlayers.push_back(engine::weak(t));
        spawner->Dogstartpositions = engine::weak(dog_holder);
        // Disabled until the driving phase enables it; that switch is what brings the dog in.
        spawner->set_enabled(false);
    }

    // Count of spots handed out. It is raised before use, so the first volume lands at x 40 and
    // the second at 80, and the origin stays free.
    int spots_ = 0;
};

// Log lines equal to `text`.
inline int log_count(const std::string& text) {
    int n = 0;
    // Adds 1 for a line whose whole text matches; a line that merely contains the text does not
    // count.
    for (const auto& line : engine::log::lines()) n += line.text == text;
    return n;
}

}  // namespace objectives_test
