/*
 * Each late frame reduces the object's direction from the active camera to one pan and gives it to
 * every audio source on the object; without an active camera the pan is 0.
 */
#include "game/audio/stereo_pan.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

// `right` must have length 1. With width 0.8, a point 3 units straight to the right pans 3 / 3 *
// 0.8 = 0.8, but one at 0.75 only 0.75 / 1.5 * 0.8 = 0.4.
float stereo_pan(const engine::Vec3& eye, const engine::Vec3& right, const engine::Vec3& point, float width) {
    const engine::Vec3 to = point - eye;
    const float d = glm::length(to);
    if (d < 1e-3f) return 0;
    // Within a metre or so the sound is around the ear, not beside it.
    return std::clamp(glm::dot(to, right) / std::max(d, 1.5f), -1.f, 1.f) * width;
}

void StereoPan::late_frame() {
    const engine::Camera* camera = engine::Camera::active(engine::Engine::get().scenes());
    float pan = 0;
    if (camera) {
        const engine::Transform& view = camera->transform();
        pan = stereo_pan(view.position(), view.right(), transform().position(), width);
    }
    for (engine::AudioSource* source : game_object().get_components<engine::AudioSource>()) source->set_pan(pan);
}

ENGINE_REFLECT(StereoPan, engine::Behaviour) {
    r.field("width", &StereoPan::width).range(engine::NumberRange::from(0, 1));
}

}  // namespace game
