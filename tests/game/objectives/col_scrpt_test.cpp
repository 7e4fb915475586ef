// The truck's mission trigger, driven by real contacts with tagged volumes.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "game/objectives/fail_cause.h"
#include "game/objectives/level_failed.h"
#include "game/objectives/wallsetup.h"
#include "objectives_fixture.h"

namespace objectives_test {
namespace {

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own.
class TruckTriggerTest : public ObjectivesTest {};

// The fixture builds all three body-camera views active, so views 1 and 2 can read inactive here
// only if loading the level or starting to drive switched them off.
TEST_F(TruckTriggerTest, ExtraViewsStartHidden) {
    start_driving();
    EXPECT_TRUE(body_cam->child(0)->active_self());
    EXPECT_FALSE(body_cam->child(1)->active_self());
    EXPECT_FALSE(body_cam->child(2)->active_self());
}

// The two camera shows: a view comes on in slow motion and the driving camera comes back when
// the ending call runs, after its delay in scaled time.
TEST_F(TruckTriggerTest, CameraShowsRunTheirDelayInScaledTime) {
    struct Case {
        const char* tag;
        bool helicopter;  // the helicopter view, or the body camera's
        float scale;
        // Seconds on the scaled clock between the contact and the ending call. The real wait is
        // this divided by scale: 2 / 0.25 = 8 s for camChange and 2 / 0.5 = 4 s for Heli.
        double scaled_delay;
    };
    const Case cases[] = {
        {"camChange", false, 0.25f, 2.0},
        {"Heli", true, 0.5f, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each pass loads a new scene, which resets the time scale's surroundings and replaces the
        // fixture's pointers. The view must therefore be looked up after this call, not carried
        // over from the last pass.
        start_driving();
        GameObject& show = volume(c.tag, spot());
        enter(*truck, show);
        GameObject* view = c.helicopter ? heli->child(0) : body_cam->child(1);
        EXPECT_FALSE(main_cam->active_self());
        EXPECT_TRUE(view->active_self());
        EXPECT_FLOAT_EQ(engine::Time::scale(), c.scale);
        EXPECT_EQ(heli_look->enabled(), c.helicopter);
        EXPECT_TRUE(gc->starttime) << "a show does not stop the countdown";

        // Read after enter() has returned, because the contact happens inside it and the show is
        // already running in slow motion.
        const double real_start = engine::Time::unscaled_now();
        const double scaled = scaled_until([&] { return main_cam->active_self(); });
        EXPECT_NEAR(scaled, c.scaled_delay, kFrame);
        EXPECT_NEAR(engine::Time::unscaled_now() - real_start, c.scaled_delay / c.scale, 2 * kFrame);
        EXPECT_FALSE(view->active_self());
        EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
        EXPECT_FALSE(heli_look->enabled());
    }
}

// The rig is raised 20 units above the origin while the truck sits on the x axis, so facing the
// truck means pitching down as well as turning.
TEST_F(TruckTriggerTest, HelicopterRigFacesTheTruckDuringItsShow) {
    start_driving();
    heli->transform().set_position({0, 20, 0});
    GameObject& show = volume("Heli", spot());
    enter(*truck, show);
    // One more frame lets the look script, enabled by the contact, turn the rig before it is
    // measured.
    step();
    const Vec3 to_truck = glm::normalize(truck->transform().position() - heli->transform().position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(glm::dot(heli->transform().forward(), to_truck), 0.999f);
}

// Level 4 uses final_dest[3], since levels count from 1 and the list from 0.
TEST_F(TruckTriggerTest, FinalApproachFreezesTheTruckThenShowsTheLevelsDestination) {
    start_driving(4);
    GameObject& approach = volume("compCam", spot());
    enter(*truck, approach);
    EXPECT_FALSE(main_cam->active_self());
    EXPECT_TRUE(body_cam->child(2)->active_self());
    EXPECT_FALSE(gc->starttime);
    EXPECT_FALSE(hud->active_self());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.1f);

    const double real_start = engine::Time::unscaled_now();
    // At scale 0.1 a frame moves the scaled clock by 1/600 s, so the stop at 1.1 s takes about 660
    // frames, or 11 real seconds.
    EXPECT_NEAR(scaled_until([&] { return kinematic(); }), 1.1, kFrame);
    EXPECT_NEAR(engine::Time::unscaled_now() - real_start, 11.0, 2 * kFrame);
    EXPECT_FALSE(final_dest[3]->active_self()) << "the destination comes 0.2 s after the stop";

    // This count starts where the previous one ended, so 0.2 s here puts the destination at 1.3 s
    // after the contact.
    EXPECT_NEAR(scaled_until([&] { return final_dest[3]->active_self(); }), 0.2, kFrame);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    EXPECT_FALSE(main_cam->active_self());
    EXPECT_TRUE(body_cam->child(2)->active_self()) << "the approach view stays";
    for (int i = 0; i < kLevels; ++i) {
        if (i != 3) {
            EXPECT_FALSE(final_dest[i]->active_self()) << i;
        }
    }
}

// A repeated contact does not cancel or restart the calls already waiting. The default level is 3,
// hence final_dest[2].
TEST_F(TruckTriggerTest, SecondApproachContactRunsASecondPair) {
    start_driving();
    GameObject& approach = volume("compCam", spot());
    enter(*truck, approach);
    const double first = engine::Time::now();
    run(5);  // 0.5 s scaled into the approach
    // The truck has to leave first, or moving it to the same place would bring no new contact.
    leave(*truck);
    enter(*truck, approach);
    const double second = engine::Time::now();
    // Both pairs run, each timed from its own contact: the destination switch 1.3 s after it.
    ASSERT_GT(scaled_until([&] { return final_dest[2]->active_self(); }), 0);
    EXPECT_NEAR(engine::Time::now() - first, 1.3, kFrame);
    // Undo what the first pair did, so that the second pair's effects can be seen; otherwise the
    // next wait would end after a single frame. The second contact came at least 0.5 s after the
    // first, so its stop is due no earlier than 0.5 + 1.1 = 1.6 s, well after this point at 1.3 s.
    final_dest[2]->set_active(false);
    truck_body->set_kinematic(false);
    ASSERT_GT(scaled_until([&] { return final_dest[2]->active_self(); }, 5), 0);
    EXPECT_NEAR(engine::Time::now() - second, 1.3, kFrame);
    // The truck was released by hand above, so this stop belongs to the second contact.
    EXPECT_TRUE(kinematic());
}

TEST_F(TruckTriggerTest, DogGoalReachedByTheTruckCompletesAfterEightTenths) {
    start_driving();
    // Switched off by hand so that the contact's switching it on can be seen.
    main_cam->set_active(false);
    GameObject& goal = volume("completeDog", spot());
    enter(*truck, goal);
    EXPECT_TRUE(main_cam->active_self());
    EXPECT_FALSE(gc->starttime);
    EXPECT_FALSE(hud->active_self());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.5f);
    EXPECT_EQ(coins(), 0);

    EXPECT_NEAR(scaled_until([&] { return coins() == 200; }), 0.8, kFrame);
    // The complete panel stops time 0.1 s later, before the truck's stop is due at 1.1 s.
    EXPECT_NEAR(scaled_until([&] { return complete_panel->active_self(); }), 0.1, kFrame);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.f);
    // Twenty real seconds pass while the scaled clock stands still, so the stop due at 1.1 s stays
    // pending.
    run(20);
    EXPECT_FALSE(kinematic());
    // Only when time runs again does the pending stop freeze the truck.
    engine::Time::set_scale(1);
    // The clock stood at 0.8 + 0.1 = 0.9 s when time stopped, which leaves 1.1 - 0.9 = 0.2 s. The
    // second argument gives up after one real second.
    EXPECT_NEAR(scaled_until([&] { return kinematic(); }, 1), 0.2, kFrame);
    EXPECT_EQ(coins(), 200);
}

TEST_F(TruckTriggerTest, PlainGoalCompletesAtOnceWithoutSlowMotionOrFreezing) {
    start_driving();
    GameObject& goal = volume("Complete", spot());
    enter(*truck, goal);
    // The reward is already there when enter() returns, unlike the 0.8 s wait of the dog goal.
    EXPECT_EQ(coins(), 200);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    EXPECT_TRUE(main_cam->active_self());
    // Long enough for the 0.1 s between the reward and the panel that the dog goal test measures.
    run(0.2f);
    EXPECT_TRUE(complete_panel->active_self());
    EXPECT_FALSE(kinematic());
}

TEST_F(TruckTriggerTest, FailZoneOffersTheContinueAndFreezesTheTruck) {
    start_driving();
    GameObject& fail = volume("Fail", spot());
    enter(*truck, fail);
    EXPECT_TRUE(rewarded_panel->active_self());
    EXPECT_FALSE(gc->starttime);
    EXPECT_FALSE(hud->active_self());
    // The freeze comes with the contact itself, at normal speed and with no delay to wait out.
    EXPECT_TRUE(kinematic());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
}

// The clock runs out a second before the truck rolls into the goal: the level is lost, and
// the goal pays nothing and shows no complete panel over the offer, nor over the fail panel
// that follows. Once a continue has closed the offer, the goal wins again.
TEST_F(TruckTriggerTest, AGoalReachedAfterTheClockRanOutWinsNothing) {
    start_driving();
    GameObject& goal = volume("Complete", spot());
    gc->Game_timing = 1;
    run(1.05f);
    ASSERT_TRUE(rewarded_panel->active_self());
    enter(*truck, goal);
    run(0.2f);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(complete_panel->active_self());
    EXPECT_TRUE(rewarded_panel->active_self());

    gc->Rewarded_close();
    run(0.2f);
    ASSERT_TRUE(fail_panel->active_self());
    leave(*truck);
    enter(*truck, goal);
    run(0.2f);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(complete_panel->active_self());

    gc->RewardedContinue();
    leave(*truck);
    enter(*truck, goal);
    run(0.2f);
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(complete_panel->active_self());
}

// A barrel falls in while the dog goal's slow motion runs its 0.8 s: the offer is the only end
// panel, and the goal's wait pays nothing when it ends.
TEST_F(TruckTriggerTest, ALevelLostDuringTheDogGoalsWaitShowsNoCompletePanel) {
    start_driving();
    GameObject& goal = volume("completeDog", spot());
    enter(*truck, goal);
    run(0.2f);
    gc->Fail_lvl();
    ASSERT_TRUE(rewarded_panel->active_self());
    run(2.f);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(complete_panel->active_self());
    EXPECT_TRUE(rewarded_panel->active_self());
}

// The offer and the fail panel name what lost the level: the volume's line for the truck or for
// a hazard, or the clock. The first reason of a failure stays; the next failure has its own.
TEST_F(TruckTriggerTest, TheOfferNamesTheFirstReasonOfEachFailure) {
    start_driving();
    GameObject& line_obj = scene().create_object("Reason");
    engine::Text& line = line_obj.add_component<engine::Text>();
    gc->fail_reason_texts = {engine::weak(line)};
    GameObject& lake = volume("Fail", spot(), "Lake");
    auto& cause = lake.add_component<game::FailCause>();
    cause.truck = "You fell into the lake";
    cause.hazard = "Hazard: toxic barrel in the water";
    GameObject& plain = volume("Fail", spot(), "Plain");
    GameObject& barrel = scene().create_object("Barrel");
    barrel.transform().set_position({0, 0, -200});
    body(barrel);
    barrel.add_component<game::Levelfailed>();
    const auto fail_again = [&] {
        gc->RewardedContinue();
        truck_body->set_kinematic(false);
        barrel.get_component<engine::Rigidbody>()->set_kinematic(false);
        leave(*truck);
        leave(barrel);
    };

    enter(barrel, lake);
    EXPECT_EQ(line.text, "Hazard: toxic barrel in the water");
    enter(*truck, lake);  // sinking after it: the barrel stays the reason
    EXPECT_EQ(line.text, "Hazard: toxic barrel in the water");

    fail_again();
    enter(*truck, lake);
    EXPECT_EQ(line.text, "You fell into the lake");

    fail_again();
    gc->Game_timing = 0.5f;
    run(0.6f);
    EXPECT_EQ(line.text, "Time's up");

    fail_again();
    enter(*truck, plain);  // a volume that gives no reason says none
    EXPECT_TRUE(rewarded_panel->active_self());
    EXPECT_EQ(line.text, "");
}

// Two shows at once: each ending call switches its own view off; the first one back sets the
// time scale to 1.
TEST_F(TruckTriggerTest, OverlappingShowsEachEndTheirOwnView) {
    start_driving();
    GameObject& heli_zone = volume("Heli", spot());
    GameObject& body_zone = volume("camChange", spot());
    enter(*truck, heli_zone);
    run(1);  // 0.5 s scaled into the helicopter show
    // The truck goes straight from one volume to the other, and the later contact's scale of 0.25
    // replaces the helicopter's 0.5.
    enter(*truck, body_zone);
    EXPECT_TRUE(heli->child(0)->active_self());
    EXPECT_TRUE(body_cam->child(1)->active_self());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.25f);

    // The helicopter show had used 0.5 of its 2 s, so 1.5 s remain, now passing at 0.25 (6 real
    // seconds). The wider tolerance covers the frames spent inside enter().
    EXPECT_NEAR(scaled_until([&] { return !heli->child(0)->active_self(); }), 1.5, 2 * kFrame);
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    EXPECT_TRUE(main_cam->active_self());
    EXPECT_TRUE(body_cam->child(1)->active_self()) << "the body-camera show has not ended yet";

    // The body-camera show began 1.5 s ago on the scaled clock, so 2 - 1.5 = 0.5 s remain.
    EXPECT_NEAR(scaled_until([&] { return !body_cam->child(1)->active_self(); }), 0.5, 2 * kFrame);
    EXPECT_TRUE(main_cam->active_self());
}

TEST_F(TruckTriggerTest, PauseAndResumeDuringAShow) {
    start_driving();
    GameObject& show = volume("camChange", spot());
    enter(*truck, show);
    run(4);  // 1 s scaled of the 2
    gc->game_Buttons("Pause");
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.f);
    run(30);
    EXPECT_TRUE(body_cam->child(1)->active_self()) << "nothing runs while paused";
    EXPECT_FALSE(main_cam->active_self());

    gc->game_Buttons("Resume");
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f) << "resume runs time at full speed at once";
    // The rest of the show passes at full speed, and its ending call still switches back.
    const double real_start = engine::Time::unscaled_now();
    // One of the two scaled seconds is left. At full speed it takes one real second, where the
    // show's own scale of 0.25 would have taken four.
    EXPECT_NEAR(scaled_until([&] { return main_cam->active_self(); }), 1.0, 2 * kFrame);
    EXPECT_NEAR(engine::Time::unscaled_now() - real_start, 1.0, 2 * kFrame);
    EXPECT_FALSE(body_cam->child(1)->active_self());
}

// The second tag shows that the name may stand anywhere inside the tag, and the last case that a
// gate without a Wallsetup is left alone.
TEST_F(TruckTriggerTest, WallTriggerReleasesBricksWhenItsTagHoldsTheName) {
    struct Case {
        const char* tag;
        bool with_wall;
        bool falls;
    };
    const Case cases[] = {
        {"Walltrigger", true, true},
        {"leftWalltrigger2", true, true},
        {"walltrigger", true, false},  // letter case counts
        {"Walltrigger", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.with_wall ? " with a wall" : " without a wall"));
        start_driving();
        const Vec3 at = spot();
        GameObject& gate = volume(c.tag, at);
        std::vector<engine::Rigidbody*> bricks;
        for (int i = 0; i < 3; ++i) {
            GameObject& brick = scene().create_object("Brick");
            // The bricks hang at x offsets -2, 0 and 2, ten units up and ten to the side, clear of
            // the gate and the truck.
            brick.transform().set_position(at + Vec3{-2.f + 2.f * float(i), 10, 10});
            brick.add_component<engine::BoxCollider>();
            auto& rb = brick.add_component<engine::Rigidbody>();
            // Kinematic bodies ignore gravity, so the bricks stay up until something releases
            // them.
            rb.set_kinematic(true);
            bricks.push_back(&rb);
        }
        if (c.with_wall) {
            auto& wall = gate.add_component<game::Wallsetup>();
            for (auto* b : bricks) wall.Allbricks.push_back(engine::weak(b));
        }
        step();
        enter(*truck, gate);
        // Free fall at 9.8 covers 0.5 * 9.8 * 0.25, about 1.2 units, in this time. That takes a
        // brick from 10 to below the limit of 9 used here; a much shorter run would not.
        run(0.5f);
        for (auto* b : bricks) {
            EXPECT_EQ(b->is_kinematic(), !c.falls);
            // Compared with the flag in both directions: released bricks must have dropped, and
            // the others must still hang.
            EXPECT_EQ(b->transform().position().y < 9.f, c.falls);
        }
        EXPECT_FALSE(kinematic());
    }
}

TEST_F(TruckTriggerTest, CheckpointCountsOnceAndIsWhereTheContinueGoesBack) {
    start_driving();
    GameObject& first = volume("CheckPoints", spot(), "Checkpoint1");
    // Turned by 45 degrees so that the continue can be seen to restore the heading as well as the
    // position.
    first.transform().set_rotation(engine::euler({0, 45, 0}));
    enter(*truck, first);
    EXPECT_EQ(game::colScrpt::LastCheckpoint.get(), &first.transform());
    // The volume is switched off, not destroyed, so LastCheckpoint can still point at its
    // transform.
    EXPECT_FALSE(first.active_self());
    EXPECT_TRUE(checkpoint_sound->is_playing());

    // Driving through the place again counts nothing: the checkpoint is gone.
    checkpoint_sound->stop();
    leave(*truck);
    enter(*truck, first);
    EXPECT_FALSE(checkpoint_sound->is_playing());
    EXPECT_EQ(game::colScrpt::LastCheckpoint.get(), &first.transform());

    GameObject& fail = volume("Fail", spot());
    enter(*truck, fail);
    // The fail zone froze the truck and left it at another spot; the continue has to move it back
    // and also release it.
    gc->RewardedContinue();
    EXPECT_NEAR(glm::distance(truck->transform().position(), first.transform().position()), 0, 1e-3f);
    EXPECT_NEAR(engine::yaw_of(truck->transform().rotation()), 45, 1e-2f);
    EXPECT_FALSE(kinematic());

    GameObject& second = volume("CheckPoints", spot(), "Checkpoint2");
    enter(*truck, second);
    // The newest checkpoint replaces the earlier one.
    EXPECT_EQ(game::colScrpt::LastCheckpoint.get(), &second.transform());
}

// LastCheckpoint is static and outlives the scene, but its handle must not keep pointing at a
// destroyed transform. Both the script's name for it and the shared state's are checked.
TEST_F(TruckTriggerTest, LastCheckpointReadsEmptyOnceItsSceneIsGone) {
    start_driving();
    GameObject& checkpoint = volume("CheckPoints", spot());
    enter(*truck, checkpoint);
    ASSERT_FALSE(game::colScrpt::LastCheckpoint.empty());
    // The restart goes through the fixture's build list, so gc and the other pointers belong to
    // the new scene afterwards and the checkpoint reference must not be used.
    gc->game_Buttons("Restart");
    step();
    EXPECT_TRUE(game::colScrpt::LastCheckpoint.empty());
    EXPECT_TRUE(game::state::LastCheckpoint.empty());
}

TEST_F(TruckTriggerTest, OtherTagsAndOtherBodiesChangeNothing) {
    start_driving();
    GameObject& plain = volume("Untagged", spot());
    // Differs from the goal tag "Complete" by letter case alone.
    GameObject& near_miss = volume("complete", spot());
    enter(*truck, plain);
    enter(*truck, near_miss);
    EXPECT_TRUE(gc->starttime);
    EXPECT_TRUE(main_cam->active_self());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
    EXPECT_EQ(coins(), 0);
    // An empty scheduler shows that no delayed effect is waiting either, which the checks above
    // could not reveal.
    EXPECT_EQ(scene().scheduler().pending_calls(), 0u);
}

TEST_F(TruckTriggerTest, SceneEventOperationsRunByName) {
    start_driving();
    // An empty string from call_operation means that the operation was found and run.
    EXPECT_EQ(engine::call_operation(*trigger, "btn_sound"), "");
    EXPECT_TRUE(checkpoint_sound->is_playing());
    EXPECT_EQ(engine::call_operation(*trigger, "comp_delay"), "");
    // The fixture gives the trigger no handle to the fade object, so the operation has to reach it
    // by its own means.
    EXPECT_TRUE(fade_image->active_self());
    // Slowed down first, because at scale 1 the reset by back2lvl would not show.
    engine::Time::set_scale(0.25f);
    EXPECT_EQ(engine::call_operation(*trigger, "back2lvl"), "");
    EXPECT_FLOAT_EQ(engine::Time::scale(), 1.f);
}

}  // namespace
}  // namespace objectives_test
