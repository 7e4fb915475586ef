// The jump button makes both tagged dogs jump, each only from the ground, and still works
// when one of them is missing.
#include "dog_fixture.h"

namespace dog_test {
namespace {

TEST_F(DogTest, TheJumpButtonJumpsBothDogsEachFromTheGround) {
    game::PlayerMovement& car_dog = make_dog("CarDog", "CarDog", {5, 0.5f, 0});
    run(0.5f);
    car_dog.jump();  // already in the air
    const float car_dog_peak = car_dog.transform().position().y;
    run(0.1f);
    ASSERT_FALSE(car_dog.can_jump());
    jump_button->game_object().get_component<engine::Button>()->click();
    EXPECT_FALSE(dog->can_jump());
    EXPECT_TRUE(dog->jumping);
    EXPECT_GT(car_dog.transform().position().y, car_dog_peak) << "the dog in the air went on rising as before";
    EXPECT_EQ(jump_button->player.get(), &dog->game_object());
    EXPECT_EQ(jump_button->player2.get(), &car_dog.game_object());
}

TEST_F(DogTest, TheJumpButtonAndKeyWorkWithOnlyOneOfTheDogs) {
    struct Case {
        const char* tag;
        bool by_key;
    };
    for (const Case c : {Case{"Dog", false}, Case{"CarDog", false}, Case{"CarDog", true}}) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.by_key ? " by key" : " by button"));
        dog->game_object().tag = c.tag;
        jump_button->first_frame();  // looks the dogs up again
        run(1.5f);
        ASSERT_TRUE(dog->can_jump());
        if (c.by_key) {
            input->inject_key_down(engine::Key::J);
            step();
            input->inject_key_up(engine::Key::J);
        } else {
            jump_button->jump();
        }
        EXPECT_FALSE(dog->can_jump());
        run(3);
    }
}

}  // namespace
}  // namespace dog_test
