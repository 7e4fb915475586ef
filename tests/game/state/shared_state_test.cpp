// The run's shared fields: start values, reset, and surviving scene loads.
#include "game/state/shared_state.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"

namespace {

class SharedStateTest : public testing::Test {
protected:
    // The build list makes newsp scene 0 and GamePlay scene 1. Loading GamePlay at once gives each
    // test a current scene to create objects in before any frame has run.
    SharedStateTest() {
        eng.scenes().set_build_list({{"newsp", {}}, {"GamePlay", {}}});
        eng.scenes().load_now(1);
    }
    engine::Engine eng;
};

void expect_start_values() {
    EXPECT_EQ(game::Menucontroller::Current_level, 3);
    EXPECT_EQ(game::Menucontroller::Current_car, 0);
    EXPECT_EQ(game::Menucontroller::Current_dog, 0);
    EXPECT_EQ(game::Menucontroller::colorno, 0);
    EXPECT_TRUE(game::GameController::gc.empty());
    EXPECT_FALSE(game::GameController::isNext);
    EXPECT_FALSE(game::state::isgamestart);
    EXPECT_TRUE(game::state::LastCheckpoint.empty());
    EXPECT_TRUE(game::state::fade_instance.empty());
}

TEST_F(SharedStateTest, ResetRestoresTheApplicationStartValues) {
    // The same checks run before anything is changed and again after the reset, so the reset is
    // held to the values the program really starts with.
    expect_start_values();
    // Hidden, so the controller's own setup leaves the shared flags alone.
    auto& manager = eng.scenes().current()->create_object("GameManager");
    manager.set_active(false);
    auto& controller = manager.add_component<game::GameController>();
    auto& checkpoint = eng.scenes().current()->create_object("Checkpoint");
    game::Menucontroller::Current_level = 8;
    game::Menucontroller::Current_car = 2;
    game::Menucontroller::Current_dog = 1;
    game::Menucontroller::colorno = 4;
    game::GameController::gc = controller.weak_self();
    game::GameController::isNext = true;
    game::state::isgamestart = true;
    game::state::LastCheckpoint = engine::weak(checkpoint.transform());
    // The controller and the checkpoint are still alive here, so their handles can read as empty
    // afterwards only because the reset cleared them.
    game::state::reset();
    expect_start_values();
}

TEST_F(SharedStateTest, StaticsKeepTheirValuesAcrossSceneLoads) {
    auto& checkpoint = eng.scenes().current()->create_object("Checkpoint");
    // Hidden, so the controller's own setup leaves the shared flags alone.
    auto& manager = eng.scenes().current()->create_object("GameManager");
    manager.set_active(false);
    auto& controller = manager.add_component<game::GameController>();
    // These values differ from the start values, level 6 against 3 for instance, so a scene load
    // that reset them would show.
    game::Menucontroller::Current_level = 6;
    game::Menucontroller::Current_car = 3;
    game::GameController::isNext = true;
    game::state::isgamestart = true;
    game::GameController::gc = controller.weak_self();
    game::state::LastCheckpoint = engine::weak(checkpoint.transform());

    // The load is requested here and has taken place once the next frame has run. Index 0 then
    // confirms that GamePlay, and the objects created in it, were replaced.
    eng.scenes().load("newsp");
    eng.run_frame(0.1f);
    EXPECT_EQ(eng.scenes().current_index(), 0);
    // Written through Menucontroller and GameController but read through game::state: both names
    // must reach the same storage.
    EXPECT_EQ(game::state::Current_level, 6);
    EXPECT_EQ(game::state::Current_car, 3);
    EXPECT_TRUE(game::state::isNext);
    EXPECT_TRUE(game::state::isgamestart);
    // The references outlive their scene safely: they read as empty, never dangle.
    EXPECT_TRUE(game::GameController::gc.empty());
    EXPECT_TRUE(game::state::LastCheckpoint.empty());
}

}  // namespace
