#include "game/dog/onclick_canves.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/dog/player_movement.h"

namespace game {

namespace {
constexpr const char* kDogTag = "Dog";
constexpr const char* kCarDogTag = "CarDog";

void jump_with(const engine::Ref<engine::GameObject>& dog) {
    if (!dog) return;
    if (PlayerMovement* movement = dog->get_component<PlayerMovement>()) movement->jump();
}
}  // namespace

void onclickCanves::first_frame() { find_dogs(); }

// The dogs of this moment: the controls may first show before the walker does (a pause and
// resume during the opening's camera move), and the dog with the truck comes and goes.
void onclickCanves::find_dogs() {
    player = engine::weak(scene().find_with_tag(kDogTag));
    player2 = engine::weak(scene().find_with_tag(kCarDogTag));
}

void onclickCanves::frame() {
    // The desktop's jump (J, the pad's A), beside the space bar's jump of the dog itself.
    if (engine::Input::get().pressed(engine::Action::Jump)) jump();
}

void onclickCanves::jump() {
    find_dogs();
    jump_with(player);
    jump_with(player2);
}

ENGINE_REFLECT(onclickCanves, engine::Behaviour) {
    r.field("player", &onclickCanves::player).field("player2", &onclickCanves::player2).operation("jump", &onclickCanves::jump);
}

}  // namespace game
