#include "game/motion/smooth_follow.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/render/render_query.h"
#include "engine/time/clock.h"

namespace game {

void SmoothFollow::late_frame() {
    // An index outside the list or an empty entry leaves the camera where it was.
    if (a < 0 || a >= static_cast<int>(target.size())) return;
    engine::Transform* followed = target[a].get();
    if (!followed) return;

    engine::Transform& self = transform();
    const float wanted = engine::yaw_of(followed->rotation());
    const float current = engine::yaw_of(self.rotation());
    // The yaws are in degrees, while sin and cos below need radians. With rotationDamping 5 and a
    // frame of 0.02 s the blend factor is 0.1.
    const float heading = glm::radians(engine::lerp_angle(current, wanted, rotationDamping * engine::Time::delta()));

    const engine::Vec3 at = followed->position();
    // A target at the origin with heading 0, distance 7 and height 2.75 gives (0, 2.75, -7).
    const engine::Vec3 wanted_at{at.x - std::sin(heading) * distance, height, at.z - std::cos(heading) * distance};
    self.set_position(clear_view(*followed, wanted_at));
    // Aim after moving, since the direction depends on where clear_view put the camera.
    self.look_at({at.x, 0, at.z});
    self.rotate_local(-routationX, engine::kRight);
}

engine::Vec3 SmoothFollow::clear_view(const engine::Transform& followed, const engine::Vec3& wanted) const {
    // Seen from above the truck's roof line: nothing between there and the camera may hide it,
    // and the camera never sits inside a wall, a gate or a banner. Over something low (a
    // railing, a parked car, the causeway's edge over a truck in the water) it rises until it
    // sees the truck again; anything else it pulls in in front of, keeping a margin for the
    // near plane.
    constexpr float kPivotHeight = 1.6f, kMargin = 0.6f, kClosest = 0.5f;
    constexpr float kLow = 0.6f;  // a hit this far up the line of sight, or less, is low
    constexpr float kRises[] = {1.5f, 3, 5, 8};
    const engine::Vec3 pivot = followed.position() + engine::Vec3(0, kPivotHeight, 0);
    const float span = glm::distance(pivot, wanted);
    if (span < 1e-3f) return wanted;
    auto& scenes = engine::Engine::get().scenes();
    const auto hit = engine::first_renderer_hit(scenes, pivot, wanted, &followed.game_object());
    if (!hit) return wanted;
    const float hit_height = pivot.y + (wanted.y - pivot.y) * (hit->distance / span);
    if (wanted.y > pivot.y && hit_height - pivot.y < kLow * (wanted.y - pivot.y))
        for (float rise : kRises) {
            const engine::Vec3 over = wanted + engine::Vec3(0, rise, 0);
            if (!engine::first_renderer_hit(scenes, pivot, over, &followed.game_object())) return over;
        }
    const float keep = std::max(hit->distance - kMargin, kClosest);
    return pivot + (wanted - pivot) * (keep / span);
}

// From currentCamera 1 the first call goes to 10 and 2.7, replacing whatever distance and height
// the scene set. A value other than 1 or 2 changes nothing.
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
        .range(engine::NumberRange::from(0, engine::limits::kCount))
        .field("a", &SmoothFollow::a)
        .range(engine::NumberRange::from(0, engine::limits::kCount))
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .range(engine::NumberRange::up_to(engine::limits::kDistance))
        .field("height", &SmoothFollow::height)
        .range(engine::NumberRange::within(engine::limits::kDistance))
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .range(engine::NumberRange::up_to(engine::limits::kRate))
        .field("heightDamping", &SmoothFollow::heightDamping)
        .range(engine::NumberRange::up_to(engine::limits::kRate))
        .field("cam", &SmoothFollow::cam)
        .field("routationX", &SmoothFollow::routationX)
        .range(engine::NumberRange::within(engine::limits::kAngle))
        .operation("ChangeCamera", &SmoothFollow::ChangeCamera)
        .operation("firstView", &SmoothFollow::firstView);
}

}  // namespace game
