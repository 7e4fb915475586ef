#pragma once
// The camera move of a dog level's opening: from where its camera starts to the view behind
// the chosen dog, eased in and out over `seconds` of scaled game time. At its end it runs its
// bindings (the opening's DoGCam) and hides what the opening leaves behind (its own view and
// the dog that stood for the walker).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/button_binding.h"

namespace game {

class OpeningShot : public engine::Behaviour {
    ENGINE_CLASS(OpeningShot)
public:
    engine::Ref<engine::Transform> to;  // where the move ends, position and rotation
    // Faced all the way when set (the dog; `to` should face it too); else the rotation turns
    // evenly from the start's to the end's.
    engine::Ref<engine::Transform> look;
    float seconds = 4;
    std::vector<engine::ButtonBinding> on_end;
    std::vector<engine::Ref<engine::GameObject>> hide_at_end;

    void first_frame() override;
    void frame() override;

    bool finished() const { return finished_; }

private:
    void finish();

    engine::Vec3 from_position_{0};
    engine::Quat from_rotation_{1, 0, 0, 0};
    float elapsed_ = 0;
    bool finished_ = false;
};

// Hides its object once the driving part has started: the walking dog and the parked truck of
// the city opening, which the truck and its crew take over from there.
class HideWhenDriving : public engine::Behaviour {
    ENGINE_CLASS(HideWhenDriving)
public:
    void frame() override;
};

}  // namespace game
