// The dog standing in a level is the kennel's chosen breed, whatever the scene showed; a choice
// another version of the game stored past the breeds shows the first.
#include "game/dog/kennel_dog.h"

#include "dog_fixture.h"
#include "game/frontend/menucontroller.h"

namespace dog_test {
namespace {

TEST_F(DogTest, OnlyTheChosenBreedShows) {
    for (const auto& [chosen, shown] : {std::pair{3, 3}, {0, 0}, {9, 0}, {-1, 0}}) {
        SCOPED_TRACE(chosen);
        game::Menucontroller::Current_dog = chosen;
        GameObject& rider = scene().create_object("Rider");
        rider.set_active(false);
        auto& kennel = rider.add_component<game::KennelDog>();
        std::vector<GameObject*> breeds;
        for (int b = 0; b < 5; ++b) {
            breeds.push_back(&scene().create_object("Breed" + std::to_string(b), &rider));
            breeds.back()->set_active(b == 1);  // whatever the scene showed
            kennel.breeds.push_back(engine::weak(breeds.back()));
        }
        rider.set_active(true);  // the level controller shows it
        run(kFrame);
        for (int b = 0; b < 5; ++b) EXPECT_EQ(breeds[size_t(b)]->active_self(), b == shown) << b;
        GameObject::destroy(rider);
    }
}

}  // namespace
}  // namespace dog_test
