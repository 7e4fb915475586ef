// Zone and hazard scripts: failure watcher, drift and normal zones, markers, the brake drag,
// the next-scene timer and the button scripts.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/objectives/brake_scrpt.h"
#include "game/objectives/change_mar.h"
#include "game/objectives/level_failed.h"
#include "game/objectives/nxtlevel.h"
#include "game/objectives/panel_buttons.h"
#include "game/gameplay/truck_handling.h"
#include "game/objectives/speed_zones.h"
#include "game/objectives/zone_caption.h"
#include "objectives_fixture.h"

namespace objectives_test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, while the
// brake tests below derive separately because they need their own SetUp.
class ZoneTest : public ObjectivesTest {};

// Two things happen on entering a failing volume, and they repeat differently: the object's body
// is frozen on every entry, while the level's failure runs on the first one only. "Failed" is
// tried before "Fail" to show that a word which merely begins the same way does not count.
TEST_F(ZoneTest, FailWatcherFailsOnceAndFreezesItsObjectEachTime) {
    start_driving();
    GameObject& hazard = scene().create_object("Trailer");
    hazard.transform().set_position({0, 0, -200});
    engine::Rigidbody& rb = body(hazard);
    hazard.add_component<game::Levelfailed>();
    GameObject& fail = volume("Fail", spot());
    GameObject& other = volume("Failed", spot());
    step();

    enter(hazard, other);
    EXPECT_FALSE(rewarded_panel->active_self());
    EXPECT_FALSE(rb.is_kinematic());

    enter(hazard, fail);
    EXPECT_TRUE(rewarded_panel->active_self());
    EXPECT_FALSE(gc->starttime);
    EXPECT_TRUE(rb.is_kinematic());

    // Undoes the freeze by hand, so that a kinematic body after the second entry can only come
    // from that entry. The rewarded panel still up and the fail panel still hidden show that the
    // failure did not move on.
    rb.set_kinematic(false);
    leave(hazard);
    enter(hazard, fail);
    EXPECT_TRUE(rb.is_kinematic());
    EXPECT_TRUE(rewarded_panel->active_self());
    EXPECT_FALSE(fail_panel->active_self());
}

TEST_F(ZoneTest, DriftZoneThenNormalZone) {
    start_driving();
    auto& vehicle = truck->add_component<engine::VehicleController>();
    // Truck turned to face +x: a world-axis torque about z is then about its own x axis.
    truck->transform().set_rotation(engine::euler({0, 90, 0}));
    GameObject& drift = volume("Drift", spot());
    drift.tag = "Untagged";
    drift.transform().set_rotation(engine::euler({0, 90, 0}));  // pushes along +x
    drift.add_component<game::driftrotation>();
    GameObject& normal = volume("Normal", spot());
    normal.tag = "Untagged";
    normal.add_component<game::playernormal>();
    step();

    // Something other than the truck changes nothing.
    GameObject& crate = scene().create_object("Crate");
    crate.transform().set_position({0, 0, -300});
    engine::Rigidbody& crate_body = body(crate);
    // The crate's mass of 1 and the time scale of 1 are the values from before the entry; the
    // truck's entry below turns them into 30 and 1.5.
    enter(crate, drift);
    EXPECT_FLOAT_EQ(crate_body.mass(), 1);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);

    // Mass, speed and time scale change with the entry itself, but velocity and spin can only be
    // read after one more step, when physics has applied the push.
    enter(*truck, drift);
    EXPECT_FLOAT_EQ(truck_body->mass(), 30);
    EXPECT_FLOAT_EQ(vehicle.speed, 400);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.5f);
    step();  // the push acts over the next physics step
    const Vec3 v = truck_body->velocity();
    // With the truck turned 90 degrees its own z axis lies along the world's x. A torque applied
    // in the truck's frame would therefore show up in w.x and leave w.z near zero. The limits for
    // x and y scale with w.z, so they hold however strong the spin is.
    const Vec3 w = truck_body->angular_velocity();
    EXPECT_GT(v.x, 0) << "pushed along the zone's forward";
    EXPECT_NEAR(v.z, 0, 1e-3f);
    EXPECT_GT(w.z, 0.1f) << "spun about the world's z axis";
    EXPECT_NEAR(w.x, 0, 1e-3f * w.z);
    EXPECT_NEAR(w.y, 0, 1e-3f * w.z);

    run(3);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.5f) << "the drift lasts until something resets time";
    EXPECT_FLOAT_EQ(truck_body->mass(), 30);

    truck_body->set_angular_velocity({0, 0, 0});
    enter(*truck, normal);
    // This truck has no TruckHandling, so the normal zone falls back on 1400 and 250.
    EXPECT_FLOAT_EQ(truck_body->mass(), 1400);
    EXPECT_FLOAT_EQ(vehicle.speed, 250);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    EXPECT_EQ(log_count("normal"), 1);
}

// The truck's own 1900 and 300 differ from the 1400 and 250 given to a truck without
// TruckHandling, so the fallback cannot pass here by chance. The drift zone ignores the component
// and still sets the mass to 30.
TEST_F(ZoneTest, NormalZoneGivesATruckOfTheGarageItsOwnHandlingBack) {
    start_driving();
    auto& vehicle = truck->add_component<engine::VehicleController>();
    auto& own = truck->add_component<game::TruckHandling>();
    own.mass = 1900;
    own.speed = 300;
    GameObject& drift = volume("Drift", spot());
    drift.add_component<game::driftrotation>();
    GameObject& normal = volume("Normal", spot());
    normal.add_component<game::playernormal>();
    step();
    enter(*truck, drift);
    EXPECT_FLOAT_EQ(truck_body->mass(), 30);
    enter(*truck, normal);
    EXPECT_FLOAT_EQ(truck_body->mass(), 1900);
    EXPECT_FLOAT_EQ(vehicle.speed, 300);
}

// The word on the screen as the truck enters a zone: shown on the truck's entry only, gone the
// zone's seconds later (game time), and kept up from a second entry while it shows.
TEST_F(ZoneTest, ZoneCaptionShowsTheWordAsTheTruckEntersForAMoment) {
    start_driving();
    GameObject& caption = scene().create_object("Caption");
    caption.set_active(false);
    GameObject& drift = volume("Untagged", spot(), "Drift");
    auto& words = drift.add_component<game::ZoneCaption>();
    words.caption = engine::weak(&caption);
    words.seconds = 1.5f;
    step();

    GameObject& crate = scene().create_object("Crate");
    body(crate);
    enter(crate, drift);
    EXPECT_FALSE(caption.active_self()) << "only the truck's entry shows it";

    enter(*truck, drift);
    EXPECT_TRUE(caption.active_self());
    run(1);
    leave(*truck);
    enter(*truck, drift);  // again, while it shows
    // The first entry's 1.5 seconds run out halfway through this second run, about 2 seconds after
    // that entry. Counted from the second entry about 0.5 seconds are left, which the 0.7 below
    // uses up.
    run(1);
    EXPECT_TRUE(caption.active_self()) << "the first entry's time is up, the second's is not";
    run(0.7);
    EXPECT_FALSE(caption.active_self());
}

TEST_F(ZoneTest, MarkerTakesItsPassedLookOnceAndKeepsIt) {
    auto before = engine::Material::make("marker-before", {1, 0, 0, 1});
    auto after = engine::Material::make("marker-after", {0, 1, 0, 1});
    start_driving();
    GameObject& marker = volume("Untagged", spot(), "Marker");
    auto& renderer = marker.add_component<engine::Renderer>();
    // Starts switched off, so that finding it enabled after the first step proves the script did
    // it. The test never assigns rend either: the script finds the renderer on its own object and
    // gives it the first of the two materials.
    renderer.set_enabled(false);
    auto& change = marker.add_component<game::ChangeMar>();
    change.mat = {before, after};
    step();
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(change.rend.get(), &renderer);
    EXPECT_EQ(renderer.shared_material(), before);

    GameObject& crate = scene().create_object("Crate");
    crate.transform().set_position({0, 0, -300});
    body(crate);
    enter(crate, marker);
    EXPECT_EQ(renderer.shared_material(), before) << "only the truck changes it";

    // The second pass would catch a marker that switched back and forth between its two looks.
    for (int pass = 0; pass < 2; ++pass) {
        enter(*truck, marker);
        leave(*truck);
        EXPECT_EQ(renderer.shared_material(), after) << "pass " << pass;
        EXPECT_FALSE(renderer.has_own_material()) << "the shared asset, not a copy";
    }
}

class BrakeTest : public ObjectivesTest {
protected:
    // The starting drag of 0.5 differs from both the braking 2 and the 0.05 left afterwards, so
    // each of the three states can be told apart by drag alone.
    void SetUp() override {
        start_driving();
        GameObject& pedal = scene().create_object("Brake");
        button = &pedal.add_component<engine::BrakeButton>();
        brake = &truck->add_component<game::brakeScrpt>();
        brake->brake = engine::weak(pedal);
        truck_body->set_drag(0.5f);
        step();
    }
    float drag() const { return truck_body->drag(); }

    engine::BrakeButton* button = nullptr;
    game::brakeScrpt* brake = nullptr;
};

// The flag ispressed does not follow the button: it is true while the brake is armed or braking,
// and false once a press is spent. Here the button goes up after half a second, yet braking lasts
// until 1 second after the press.
TEST_F(BrakeTest, HalfSecondPress) {
    run(0.5f);
    EXPECT_FLOAT_EQ(drag(), 0.5f) << "armed: unchanged";
    button->pointer_down(1);
    step();
    EXPECT_FLOAT_EQ(drag(), 2.f);
    run(0.5f);
    button->pointer_up(1);
    step();
    EXPECT_FLOAT_EQ(drag(), 2.f);
    EXPECT_TRUE(brake->ispressed);
    run(0.4f);
    EXPECT_FLOAT_EQ(drag(), 2.f) << "still braking just before 1 s";
    run(0.1f);
    EXPECT_FLOAT_EQ(drag(), 0.05f) << "spent 1 s after the press, button up or not";

    // Each braking frame queued a call due 1 second later, so the last of them falls about 1.5
    // seconds after the press. By now about 1.6 have passed and the queue is empty. Being armed
    // again does not bring the first drag of 0.5 back.
    run(0.6f);
    EXPECT_EQ(scene().scheduler().pending_calls(), 0u);
    EXPECT_TRUE(brake->ispressed) << "armed again";
    EXPECT_FLOAT_EQ(drag(), 0.05f);
}

// Calls are not cancelled when the button goes up. The tap's call is due at 1 second and the new
// press starts at about 0.5, so that press gets only half its time.
TEST_F(BrakeTest, NewPressIsCutShortByThePreviousPressesCall) {
    button->pointer_down(1);
    step();  // a tap: one braking frame, one call due 1 s later
    button->pointer_up(1);
    run(0.5f);
    button->pointer_down(1);
    step();
    EXPECT_FLOAT_EQ(drag(), 2.f) << "armed again after the button was up";
    run(0.45f);
    EXPECT_FLOAT_EQ(drag(), 2.f);
    run(0.1f);
    EXPECT_FLOAT_EQ(drag(), 0.05f) << "the tap's call ends this press after half a second";
    EXPECT_FALSE(brake->ispressed);
}

TEST_F(BrakeTest, HeldPress) {
    button->pointer_down(1);
    step();
    EXPECT_FLOAT_EQ(drag(), 2.f);
    run(0.95f);
    EXPECT_FLOAT_EQ(drag(), 2.f);
    run(0.1f);
    EXPECT_FLOAT_EQ(drag(), 0.05f);
    EXPECT_FALSE(brake->ispressed);
    // Held on: spent, and about one pending call per braking frame runs out during the
    // second second.
    EXPECT_GT(scene().scheduler().pending_calls(), 50u);
    // Two seconds outlast the remaining calls. None of them arms the brake again while the button
    // is held.
    run(2);
    EXPECT_FLOAT_EQ(drag(), 0.05f);
    EXPECT_FALSE(brake->ispressed);
    EXPECT_EQ(scene().scheduler().pending_calls(), 0u);

    // The script needs a step with the button up to arm itself; without the step between release
    // and press, the next press would not be shown to brake from an armed state.
    button->pointer_up(1);
    step();
    EXPECT_TRUE(brake->ispressed) << "armed again once the button was up";
    button->pointer_down(1);
    step();
    EXPECT_FLOAT_EQ(drag(), 2.f);
}

TEST_F(ZoneTest, NextLevelTimerLoadsTheFollowingSceneAfterSixSeconds) {
    const auto empty = [](engine::Scene&) { return std::string(); };
    engine_.scenes().set_build_list({{"First", empty},
                                     {"Credits", [](engine::Scene& s) {
                                          // Only the middle scene holds the timer, so the move
                                          // from index 1 to 2 is its doing.
                                          s.create_object("Timer").add_component<game::nxtlevel>();
                                          return std::string();
                                      }},
                                     {"Last", empty}});
    engine_.scenes().load_now(1);
    // The timer's script has to set the scale back to 1 in its first step.
    engine::Time::set_scale(0);  // as a complete panel leaves it
    step();
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    // 5.9 and then 0.2 seconds put the six-second mark between the two checks; the 7 seconds after
    // that are longer than another full wait.
    run(5.9f);
    EXPECT_EQ(engine_.scenes().current_index(), 1);
    run(0.2f);
    EXPECT_EQ(engine_.scenes().current_index(), 2);
    run(7);
    EXPECT_EQ(engine_.scenes().current_index(), 2) << "once per scene start";
}

TEST_F(ZoneTest, ButtonScripts) {
    start_driving();
    GameObject& planes = scene().create_object("Planes");
    planes.set_active(false);
    GameObject& buttons = scene().create_object("Buttons");
    auto& setting = buttons.add_component<game::planessetting>();
    setting.planes = engine::weak(planes);
    auto& close = buttons.add_component<game::closeRewarded>();
    step();

    // The operations are called by name through reflection, so the strings must match the
    // registered names exactly, capitals and underscore included.
    EXPECT_EQ(engine::call_operation(setting, "openPlanes"), "");
    EXPECT_TRUE(planes.active_self());
    EXPECT_EQ(engine::call_operation(setting, "close"), "");
    EXPECT_FALSE(planes.active_self());

    // Closing needs a rewarded panel that is up, so the truck is first sent into a failing volume.
    // The fail panel taking its place is checked 0.2 seconds after the call.
    enter(*truck, volume("Fail", spot()));
    ASSERT_TRUE(rewarded_panel->active_self());
    EXPECT_EQ(engine::call_operation(close, "Close_panel"), "");
    run(0.2f);
    EXPECT_TRUE(fail_panel->active_self());
    EXPECT_FALSE(rewarded_panel->active_self());
}

}  // namespace
}  // namespace objectives_test
