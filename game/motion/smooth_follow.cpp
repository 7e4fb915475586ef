#include "game/motion/smooth_follow.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace game {

void SmoothFollow::late_frame() {
    if (a < 0 || a >= static_cast<int>(target.size())) return;
    engine::Transform* followed = target[a].get();
    if (!followed) return;

    engine::Transform& self = transform();
    const float wanted = engine::yaw_of(followed->rotation());
    const float current = engine::yaw_of(self.rotation());
    const float heading = glm::radians(engine::lerp_angle(current, wanted, rotationDamping * engine::Time::delta()));

    const engine::Vec3 at = followed->position();
    self.set_position({at.x - std::sin(heading) * distance, height, at.z - std::cos(heading) * distance});
    self.look_at({at.x, 0, at.z});
    self.rotate_local(-routationX, engine::kRight);
}

void SmoothFollow::ChangeCamera() {
    if (currentCamera == 1) {
        distance = 10;
        height = 2.7f;
        currentCamera = 2;
        engine::log::debug("Camera");
    } else if (currentCamera == 2) {
        distance = 7;
        height = 2.75f;
        currentCamera = 1;
    }
}

ENGINE_REFLECT(SmoothFollow, engine::Behaviour) {
    r.field("currentCamera", &SmoothFollow::currentCamera)
        .field("a", &SmoothFollow::a)
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("cam", &SmoothFollow::cam)
        .field("routationX", &SmoothFollow::routationX)
        .operation("ChangeCamera", &SmoothFollow::ChangeCamera)
        .operation("firstView", &SmoothFollow::firstView);
}

}  // namespace game
