#include "game/audio/truck_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world_limits.h"
#include "engine/time/clock.h"

namespace game {

namespace {
engine::Ref<engine::AudioSource> own_source(engine::Component& c) {
    return engine::weak(c.game_object().get_component<engine::AudioSource>());
}
// 0 while paused, 1 at normal speed and above.
float time_flow() { return std::clamp(engine::Time::scale(), 0.f, 1.f); }
}  // namespace

float glide(float value, float target, float rate) {
    const float k = 1 - std::exp(-rate * engine::Time::unscaled_delta());
    return value + (target - value) * k;
}

void EngineSound::attached() { source_ = own_source(*this); }

void EngineSound::frame() {
    engine::AudioSource* source = source_.get();
    engine::VehicleController* truck = vehicle.get();
    if (!source || !truck) return;
    const float top = std::max(truck->top_speed(), 1.f);
    float load = std::clamp(std::abs(truck->forward_speed()) / top, 0.f, 1.f);
    const engine::Rigidbody* body = truck->game_object().get_component<engine::Rigidbody>();
    if (body && body->is_kinematic()) load = 0;  // held at a checkpoint or on the offer panel
    load *= time_flow();                         // a slow show drops the engine to a rumble
    const float pitch = idle_pitch + (top_pitch - idle_pitch) * std::pow(load, 0.8f);
    source->set_pitch(glide(source->pitch(), pitch, 6));
    source->set_gain(glide(source->gain(), 0.55f + 0.45f * load, 6));
}

void TyreSound::attached() { source_ = own_source(*this); }

void TyreSound::frame() {
    engine::AudioSource* source = source_.get();
    engine::Rigidbody* rb = body.get();
    if (!source || !rb) return;
    const engine::Vec3 right = rb->transform().right();
    const engine::Vec3 v = rb->velocity();
    const float slip = std::abs(v.x * right.x + v.y * right.y + v.z * right.z);
    const float level = std::clamp((slip - slip_start) / (slip_full - slip_start), 0.f, 1.f) * time_flow();
    source->set_gain(glide(source->gain(), level, 10));
    source->set_pitch(0.9f + 0.25f * level);
}

void SirenSound::attached() {
    source_ = own_source(*this);
    if (engine::AudioSource* source = source_.get()) source->set_gain(0);
}

void SirenSound::frame() {
    engine::AudioSource* source = source_.get();
    if (!source) return;
    const float scale = engine::Time::scale();
    const bool show = scale > 0 && scale < 1;
    source->set_gain(glide(source->gain(), show ? 1.f : 0.f, 3));
}

ENGINE_REFLECT(EngineSound, engine::Behaviour) {
    r.field("vehicle", &EngineSound::vehicle)
        .required()
        .field("idle_pitch", &EngineSound::idle_pitch)
        .range(engine::NumberRange::from(0.05, 4))
        .field("top_pitch", &EngineSound::top_pitch)
        .range(engine::NumberRange::from(0.05, 4));
}

ENGINE_REFLECT(TyreSound, engine::Behaviour) {
    r.field("body", &TyreSound::body)
        .required()
        .field("slip_start", &TyreSound::slip_start)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("slip_full", &TyreSound::slip_full)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed));
}

ENGINE_REFLECT(SirenSound, engine::Behaviour) {}

}  // namespace game
