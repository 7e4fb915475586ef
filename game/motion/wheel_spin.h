#pragma once
// Turns a car's drawn wheels as far as its object rolled along its nose since the last frame:
// for cars that move without a vehicle under them (traffic on its loop, a suspect on the run).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class WheelSpin : public engine::Behaviour {
    ENGINE_CLASS(WheelSpin)
public:
    std::vector<engine::Ref<engine::GameObject>> wheels;
    float radius = 0.35f;  // of the tyres

    void first_frame() override;
    void late_frame() override;

private:
    engine::Vec3 last_{0, 0, 0};
    float turned_ = 0;  // radians, about the wheels' own x axle
};

}  // namespace game
