#pragma once
// The truck level's guidance on the HUD: the level number, the checkpoints passed of all of
// the level's checkpoints, the truck's speed, and an arrow that turns towards the next
// checkpoint (the goal once every checkpoint is passed).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class HudGuidance : public engine::Behaviour {
    ENGINE_CLASS(HudGuidance)
public:
    engine::Ref<engine::Text> level_text, checkpoint_text, speed_text;
    engine::Ref<engine::GameObject> arrow;  // turned about the screen's axis
    float speed_factor = 3.6f;               // world units a second to the shown unit

    void late_frame() override;

    // Where the next target lies, in degrees from the truck's heading (positive: to the right).
    static float bearing(const engine::Transform& truck, const engine::Vec3& target);
};

}  // namespace game
