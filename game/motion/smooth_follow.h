#pragma once
// The chase camera: holds a fixed world height behind the followed object, with its heading
// damped towards the object's heading, and aims at the object's ground point. It rises over
// low things that would come between it and the object (a railing) and pulls in in front of
// the rest (a wall, a gate, a banner).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace game {

class SmoothFollow : public engine::Behaviour {
    ENGINE_CLASS(SmoothFollow)
public:
    int a = 0;                  // which entry of target is followed
    float distance = 32;        // horizontal distance behind it
    float height = 14;          // world height, not an offset above the target
    float rotationDamping = 5;  // per second
    float heightDamping = 3;    // kept for the scenes; the height is not damped
    float routationX = 0;       // extra pitch after aiming; positive raises the view

    // Runs after every frame step, so it sees where the target ended up this frame.
    void late_frame() override;
    // Switches between the close and the far preset.
    void ChangeCamera();
    void firstView() {}
    size_t target_count() const { return target.size(); }

private:
    // `wanted`, higher or nearer the target where something stands in the way.
    engine::Vec3 clear_view(const engine::Transform& followed, const engine::Vec3& wanted) const;

    int currentCamera = 1;
    std::vector<engine::Ref<engine::Transform>> target;
    engine::Ref<SmoothFollow> cam;
};

}  // namespace game
