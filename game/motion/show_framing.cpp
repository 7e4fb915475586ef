/*
 * Works out a camera pose from the truck model's mesh bounds, in the truck's own axes, and then
 * carries it into the world. place runs at the first frame and again on each activation, and
 * leaves the camera where it is when the model or its mesh is absent.
 */
#include "game/motion/show_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world_limits.h"
#include "engine/render/mesh.h"

namespace game {

void ShowFraming::activity_changed(bool active) {
    engine::Behaviour::activity_changed(active);
    if (active) place();
}

void ShowFraming::place() {
    const engine::Renderer* model = body.get();
    if (!model || !model->mesh) return;
    const engine::Mesh::Box& size = model->mesh->bounds();
    const engine::Transform& truck = model->transform();
    // The wider flank counts, so a model that is off centre is still cleared on both sides.
    const float half_width = std::max(std::abs(size.lo.x), std::abs(size.hi.x));
    // With a half width of 1.2, a roof at 3 and a tail at -4, the defaults put the eye at (2.7,
    // 5.2, -12).
    const engine::Vec3 eye{side * (half_width + out), size.hi.y + above, size.lo.z - behind};
    const engine::Vec3 aim{0, aim_height, size.hi.z + ahead};
    transform().set_position(truck.position() + truck.rotation() * eye);
    // The aim is taken from the new position, so the move has to come first.
    transform().look_at(truck.position() + truck.rotation() * aim);
}

ENGINE_REFLECT(ShowFraming, engine::Behaviour) {
    r.field("body", &ShowFraming::body)
        .required()
        .field("side", &ShowFraming::side)
        .range(engine::NumberRange::from(-1, 1))
        .field("out", &ShowFraming::out)
        .range(engine::NumberRange::up_to(engine::limits::kDistance))
        .field("behind", &ShowFraming::behind)
        .range(engine::NumberRange::within(engine::limits::kDistance))
        .field("above", &ShowFraming::above)
        .range(engine::NumberRange::within(engine::limits::kDistance))
        .field("ahead", &ShowFraming::ahead)
        .range(engine::NumberRange::within(engine::limits::kDistance))
        .field("aim_height", &ShowFraming::aim_height)
        .range(engine::NumberRange::within(engine::limits::kDistance));
}

}  // namespace game
