/*
 * Declares the component behind the overlay, reached from other code through a weak shared
 * instance.
 */
#pragma once
// The fade overlay of the gameplay scene.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/state/shared_state.h"

namespace game {

class fadeinout : public engine::Behaviour {
    ENGINE_CLASS(fadeinout)
public:
    // An alias of the slot in state, not a second pointer: first_frame fills that slot, and
    // readers must test get() for null.
    static inline engine::Weak<fadeinout>& instance = state::fade_instance;

    engine::Ref<engine::Image> ImageFade;
    engine::Ref<engine::GameObject> Image_object;

    void first_frame() override;
    void object_open();
    void object_close();
    void fade_in();
    void Fade_out();
    void comp_delay();

private:
    engine::Routine fade(float from, float to, float seconds);
};

}  // namespace game
