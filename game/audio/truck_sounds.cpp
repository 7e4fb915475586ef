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
// A frozen truck (held at a checkpoint, on the offer panel) makes no drive sounds.
bool frozen(const engine::Component& truck) {
    const auto* body = truck.game_object().get_component<engine::Rigidbody>();
    return body && body->is_kinematic();
}

constexpr float kShiftGap = 0.12f;    // real seconds the pull eases off while a gear changes
constexpr float kDownShift = 0.85f;   // a gear is dropped this far under the end of the one below
}  // namespace

float glide(float value, float target, float rate) {
    // Exponential easing that does not depend on the frame rate: at rate 6 a 0.1 s frame covers 1
    // - e^-0.6, about 45 percent of the gap. k cannot exceed 1, so a long frame does not
    // overshoot.
    const float k = 1 - std::exp(-rate * engine::Time::unscaled_delta());
    return value + (target - value) * k;
}

// Both start silent and rise to their level: no burst of a full-gain loop in the first frames.
void EngineSound::attached() {
    source_ = own_source(*this);
    if (engine::AudioSource* source = source_.get()) source->set_gain(0);
}

float EngineSound::revs(float share) const {
    const float end = gears.empty() ? 1.f : gears[static_cast<size_t>(gear_)];
    return std::clamp(share / std::max(end, 0.01f), 0.f, 1.f);
}

void EngineSound::frame() {
    engine::AudioSource* source = source_.get();
    engine::VehicleController* truck = vehicle.get();
    if (!source || !truck) return;
    const bool still = frozen(*truck);
    const float share = still ? 0.f : std::abs(truck->forward_speed()) / std::max(truck->top_speed(), 1.f);

    const int last = std::max(static_cast<int>(gears.size()) - 1, 0);
    gear_ = std::clamp(gear_, 0, last);
    if (gear_ < last && share > gears[static_cast<size_t>(gear_)]) {
        ++gear_;
        shift_dip_ = kShiftGap;
    } else if (gear_ > 0 && share < gears[static_cast<size_t>(gear_ - 1)] * kDownShift) {
        --gear_;
    }
    shift_dip_ = std::max(0.f, shift_dip_ - engine::Time::unscaled_delta());

    // Pressing on is load; braking while rolling forward is none.
    const engine::DrivingActions& in = truck->last_actions();
    const bool braking = in.throttle < 0 && truck->forward_speed() > 0.5f;
    const float pressing = still || braking || shift_dip_ > 0 ? 0.f : std::min(std::abs(in.throttle), 1.f);
    load_ = glide(load_, pressing, 8);

    // At a standstill the clutch slips: the throttle alone revs it up a little.
    float r = std::max(revs(share), 0.3f * load_ * static_cast<float>(gear_ == 0));
    r = std::min(r + 0.06f * load_, 1.f) * time_flow();  // a slow show drops it to a rumble
    source->set_pitch(glide(source->pitch(), idle_pitch + (top_pitch - idle_pitch) * r, 14));
    const float mix = level * (0.45f + 0.35f * r + 0.2f * load_) * (shift_dip_ > 0 ? 0.7f : 1.f) * (0.4f + 0.6f * time_flow());
    engine::AudioSource* layer = load_layer.get();
    const float worked = layer ? load_ * r : 0.f;  // the hard layer's share of the sound
    source->set_gain(glide(source->gain(), mix * (1 - 0.7f * worked), 12));
    if (layer) {
        if (!layer_started_) layer->set_gain(0);
        layer_started_ = true;
        layer->set_pitch(source->pitch());
        layer->set_gain(glide(layer->gain(), mix * worked, 12));
    }
}

void TyreSound::attached() {
    source_ = own_source(*this);
    if (engine::AudioSource* source = source_.get()) source->set_gain(0);
}

float TyreSound::wheel_slide() const {
    const engine::VehicleController* truck = vehicle.get();
    const engine::Rigidbody* rb = body.get();
    if (!truck || !rb || frozen(*truck)) return 0;
    const engine::Vec3 v = rb->velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    if (speed < 1) return 0;  // a tyre at rest has nothing to slide on
    float slide = 0;
    for (int i = 0; i < engine::VehicleController::kWheelCount; ++i) {
        const engine::WheelState w = truck->wheel_state(i);
        if (w.skidding) slide = std::max(slide, std::clamp((0.95f - w.grip) / 0.5f, 0.f, 1.f));
    }
    // The handbrake drags the rear tyres along the road.
    const bool rear_down = truck->wheel_state(2).grounded || truck->wheel_state(3).grounded;
    if (truck->last_actions().handbrake && rear_down) slide = std::max(slide, std::clamp((speed - 3) / 10, 0.f, 0.8f));
    return slide;
}

void TyreSound::frame() {
    engine::AudioSource* source = source_.get();
    engine::Rigidbody* rb = body.get();
    if (!source || !rb) return;
    const engine::Vec3 right = rb->transform().right();
    const engine::Vec3 v = rb->velocity();
    const float slip = rb->is_kinematic() ? 0.f : std::abs(v.x * right.x + v.y * right.y + v.z * right.z);
    const float sideways = std::clamp((slip - slip_start) / (slip_full - slip_start), 0.f, 1.f);
    const float level = std::max(sideways, wheel_slide()) * time_flow();
    source->set_gain(glide(source->gain(), level, 10));
    source->set_pitch(0.9f + 0.25f * level);
}

void SirenSound::attached() {
    source_ = own_source(*this);
    // Starts silent; otherwise the source's own gain would be heard while the first frames glide
    // it down.
    if (engine::AudioSource* source = source_.get()) source->set_gain(0);
}

void SirenSound::frame() {
    engine::AudioSource* source = source_.get();
    if (!source) return;
    const float scale = engine::Time::scale();
    // A full pause is not a show, so the siren fades out there as it does at normal speed.
    const bool show = scale > 0 && scale < 1;
    source->set_gain(glide(source->gain(), show ? 1.f : 0.f, 3));
}

ENGINE_REFLECT(EngineSound, engine::Behaviour) {
    r.field("vehicle", &EngineSound::vehicle)
        .required()
        .field("load_layer", &EngineSound::load_layer)
        .field("idle_pitch", &EngineSound::idle_pitch)
        .range(engine::NumberRange::from(0.05, 4))
        .field("top_pitch", &EngineSound::top_pitch)
        .range(engine::NumberRange::from(0.05, 4))
        .field("level", &EngineSound::level)
        .range(engine::NumberRange::from(0, 1))
        .field("gears", &EngineSound::gears)
        .range(engine::NumberRange::from(0.01, 1));
}

ENGINE_REFLECT(TyreSound, engine::Behaviour) {
    r.field("body", &TyreSound::body)
        .required()
        .field("vehicle", &TyreSound::vehicle)
        .field("slip_start", &TyreSound::slip_start)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("slip_full", &TyreSound::slip_full)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed));
}

ENGINE_REFLECT(SirenSound, engine::Behaviour) {}

}  // namespace game
