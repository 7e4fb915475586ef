// The dog's share of a level: the opening dogs, the meeting point, the dog goal and the spawn.
#include <gtest/gtest.h>

#include "game/objectives/dogcamoff.h"
#include "game/objectives/dogtrigger.h"
#include "objectives_fixture.h"

namespace objectives_test {
namespace {

class DogTriggerTest : public ObjectivesTest {
protected:
    // The walking dog: a body with the dog trigger, far from every volume.
    GameObject& walking_dog() {
        // Created in the current scene, so call this after loading a level; the next load destroys
        // the dog.
        GameObject& dog = scene().create_object("Dog");
        dog.transform().set_position({0, 0, -200});
        // The body has no gravity, so the dog stays where a test puts it.
        body(dog, {0.5f, 0.5f, 1});
        dog.add_component<game::dogtrigger>();
        return dog;
    }
};

TEST_F(DogTriggerTest, MeetingTheTruckStartsTheDrivingPartEachTime) {
    // Loaded without start_driving(), since that would begin the very phase the meeting is meant
    // to start.
    load_level(1);
    GameObject& dog = walking_dog();
    GameObject& meet = volume("kutta", spot());
    step();
    ASSERT_FALSE(gc->starttime);
    // The flag is static and could carry over from an earlier test, so its starting value is
    // checked before the meeting.
    ASSERT_FALSE(game::dogtrigger::isgamestart);

    enter(dog, meet);
    EXPECT_TRUE(game::dogtrigger::isgamestart);
    EXPECT_TRUE(game::state::isgamestart);
    EXPECT_TRUE(gc->starttime);
    EXPECT_TRUE(hud->active_self());
    EXPECT_TRUE(truck->active_self());
    EXPECT_FALSE(dogcanvas->active_self());
    EXPECT_TRUE(spawner->enabled());

    // Another meeting runs START_game again: the truck goes back to the level's start.
    truck->transform().set_position({0, 0, 100});
    leave(dog);
    enter(dog, meet);
    EXPECT_NEAR(glm::distance(truck->transform().position(), start_marker->transform().position()), 0, 1e-3f);
}

TEST_F(DogTriggerTest, DogGoalHidesTheControlsAtOnceAndCompletesAfterEightTenths) {
    start_driving(2);
    GameObject& dog = walking_dog();
    GameObject& goal = volume("completeDog", spot());
    // Shown by hand, as the driving part leaves no dog controls for the goal to hide.
    dogcanvas->set_active(true);
    step();

    enter(dog, goal);
    EXPECT_FALSE(gc->starttime);
    EXPECT_FALSE(hud->active_self());
    EXPECT_FALSE(dogcanvas->active_self());
    EXPECT_FLOAT_EQ(engine::Time::scale(), 0.5f);
    EXPECT_EQ(coins(), 0);

    const double real_start = engine::Time::unscaled_now();
    EXPECT_NEAR(scaled_until([&] { return coins() == 200; }), 0.8, kFrame);
    // At the goal's scale of 0.5, 0.8 scaled seconds last 0.8 / 0.5 = 1.6 real ones.
    EXPECT_NEAR(engine::Time::unscaled_now() - real_start, 1.6, 2 * kFrame);
    const auto events = services::analytics::events();
    // ASSERT rather than EXPECT, because the lines below index the first event. The count also
    // shows that nothing else was reported on the way.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_complete");
    EXPECT_EQ(events[0].values["level_index"], 2);
    // Even at half speed this is 0.15 s scaled, more than the 0.1 s that the truck's goal takes to
    // show the panel.
    run(0.3f);
    EXPECT_TRUE(complete_panel->active_self());
    EXPECT_FALSE(kinematic()) << "the dog's goal does not stop the truck";
}

TEST_F(DogTriggerTest, SpawnedDogSitsAtTheSpawnPointAndMovesWithItsParent) {
    // Chosen before the scene loads, so that the spawner finds it when the driving part switches
    // it on.
    game::Menucontroller::Current_dog = 1;
    start_driving(3);
    GameObject* copy = spawner->spawned();
    ASSERT_NE(copy, nullptr);
    // The name is the same as the template's, so only the address tells a copy from the template
    // itself.
    EXPECT_NE(copy, dog_templates[1]);
    EXPECT_EQ(copy->name, dog_templates[1]->name);
    EXPECT_EQ(copy->parent(), dog_holder);
    // The templates sit under an inactive parent; the copy becomes visible because it hangs under
    // the active holder.
    EXPECT_TRUE(copy->active_in_hierarchy());
    const GameObject& point = spawner->game_object();
    EXPECT_NEAR(glm::distance(copy->transform().position(), point.transform().position()), 0, 1e-4f);
    EXPECT_NEAR(engine::yaw_of(copy->transform().rotation()), 90, 1e-2f);

    // The holder moves from the origin by 10 along z, so the dog goes from (5, 0, 5) to (5, 0,
    // 15).
    dog_holder->transform().set_position({0, 0, 10});
    EXPECT_NEAR(glm::distance(copy->transform().position(), Vec3(5, 0, 15)), 0, 1e-4f);

    // One dog per scene, however often the driving part starts.
    gc->START_game();
    // Switching the component off and on repeats the way the driving part wakes it.
    spawner->set_enabled(false);
    spawner->set_enabled(true);
    step();
    EXPECT_EQ(dog_holder->child_count(), 1u);
}

// The opening dogs of levels 1 and 2, handed to the player by DoGCam.
TEST_F(DogTriggerTest, DogCamByLevel) {
    struct Case {
        int level;
        bool player_dog;   // the level controller's dog entry of the chosen dog
        bool walking_dog;  // child 1 of the opening dog
        bool controls;
    };
    const Case cases[] = {
        {1, true, false, true},
        {2, false, true, true},
        {3, true, false, false},  // nothing changes
    };
    // Dog 1 is chosen, so entry 1 of both lists is the one that must change while opening dog 0
    // stays hidden.
    game::Menucontroller::Current_dog = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        game::dogcamoff* cam = nullptr;
        GameObject* opening = nullptr;
        // The builder runs inside load_level, so cam and opening are set when it returns. It
        // refers to locals of this pass and stays in the build list, so the scene must not be
        // reloaded after the pass ends.
        load_level(c.level, [&](engine::Scene& s) {
            GameObject& holder = s.create_object("OpeningDogs");
            for (int i = 0; i < 2; ++i) {
                GameObject& d = s.create_object("Opening" + std::to_string(i), &holder);
                // Both opening dogs start hidden, so the visible one was switched on by the
                // script.
                d.set_active(false);
                s.create_object("Cam", &d);
                s.create_object("Walker", &d).set_active(false);
                if (i == 1) opening = &d;
            }
            cam = &holder.add_component<game::dogcamoff>();
            cam->dogs = {engine::weak(holder.child(0)), engine::weak(holder.child(1))};
        });
        EXPECT_TRUE(opening->active_self()) << "the chosen opening dog is shown from the first frame";
        EXPECT_FALSE(opening->parent()->child(0)->active_self());
        // Level 1 starts with the dog off and must turn it on, level 2 starts with it on and must
        // turn it off, and level 3 must leave it on.
        player_dogs[1]->set_active(c.level != 1);  // as the level's setup leaves it
        EXPECT_FALSE(dogcanvas->active_self());

        EXPECT_EQ(engine::call_operation(*cam, "DoGCam"), "");
        EXPECT_EQ(player_dogs[1]->active_self(), c.player_dog);
        EXPECT_EQ(opening->child(1)->active_self(), c.walking_dog);
        EXPECT_EQ(dogcanvas->active_self(), c.controls);
    }
}

}  // namespace
}  // namespace objectives_test
