#pragma once
// The dog's mission trigger: "kutta" is the meeting point with the truck (the walk ends and
// the driving part begins), "completeDog" the goal of a dog mission.
#include "engine/core/behaviour.h"
#include "game/state/shared_state.h"

namespace game {

class dogtrigger : public engine::Behaviour {
    ENGINE_CLASS(dogtrigger)
public:
    // Set once the dog has met the truck; the resume command hides the dog controls then.
    static inline bool& isgamestart = state::isgamestart;

    void on_contact(engine::Collider& other) override;
    void complete_func();
};

}  // namespace game
