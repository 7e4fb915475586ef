/*
 * Poses a dog model from code instead of from clips. Each late frame picks a state from the
 * animator's parameters, works out the pose that state aims for, moves the shown pose part of the
 * way there and writes it to the parts' local transforms. The shown pose, the walk cycle and the
 * last clock reading carry over between frames, so a change of state starts from whatever pose is
 * on screen.
 */
#include "game/dog/dog_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/world_limits.h"
#include "engine/render/dog_models.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kStridesPerSecond = 1.6f;  // at full input and playback speed 1
constexpr float kLegSwing = 32;
constexpr float kBlendSeconds = 0.07f;  // time constant: most of a change is over in 0.2 s

float mix(float a, float b, float t) { return a + (b - a) * t; }

DogPose blend(const DogPose& a, const DogPose& b, float t) {
    DogPose out;
    out.body_lift = mix(a.body_lift, b.body_lift, t);
    out.body_pitch = mix(a.body_pitch, b.body_pitch, t);
    out.head_pitch = mix(a.head_pitch, b.head_pitch, t);
    out.tail_yaw = mix(a.tail_yaw, b.tail_yaw, t);
    out.tail_pitch = mix(a.tail_pitch, b.tail_pitch, t);
    for (size_t i = 0; i < out.legs.size(); ++i) out.legs[i] = mix(a.legs[i], b.legs[i], t);
    return out;
}
}  // namespace

// Defusing wins over jumping, and jumping over walking, when several parameters are set. Without
// an animator the dog counts as standing.
DogAnimation::State DogAnimation::state() const {
    const engine::Animator* anim = game_object().get_component<engine::Animator>();
    if (!anim) return State::Standing;
    if (anim->get_bool("defuse")) return State::Defusing;
    if (anim->get_bool("jump")) return State::Jumping;
    return anim->get_float("speed") != 0 ? State::Walking : State::Standing;
}

// Depends on its arguments alone. Fields a state leaves unset stay 0, so blending towards it also
// brings those parts back to rest.
DogPose DogAnimation::target(State state, float cycle, float stride, double clock) {
    const float t = static_cast<float>(clock);
    DogPose p;
    switch (state) {
        case State::Standing:
            p.body_lift = 0.006f * std::sin(t * 2.5f);
            p.tail_yaw = 12 * std::sin(t * 2 * kPi * 1.2f);
            break;
        // The swing grows with the input: a stride of 0.2 gives 32 * 0.6 = 19.2 degrees, and from
        // about 0.47 up it is the full 32.
        case State::Walking: {
            // A trot: diagonal pairs swing together.
            const float swing = kLegSwing * std::min(1.f, std::abs(stride) * 1.5f + 0.3f);
            const float s = std::sin(cycle);
            p.legs = {swing * s, -swing * s, -swing * s, swing * s};
            // Highest when the legs pass each other (cycle 0 or pi), so the body bobs twice in
            // each cycle.
            p.body_lift = 0.03f * std::abs(std::cos(cycle));
            p.head_pitch = 4 * std::sin(2 * cycle);
            p.tail_yaw = 18 * std::sin(cycle);
            p.tail_pitch = 5;
            break;
        }
        case State::Jumping:
            p.legs = {-55, -50, 50, 55};
            p.body_pitch = -12;
            p.head_pitch = -15;
            p.tail_pitch = 25;
            p.body_lift = 0.05f;
            break;
        case State::Defusing:
            p.legs = {-28, -28, 12, 12};
            p.body_lift = -0.09f;
            p.body_pitch = 8;
            p.head_pitch = 42;
            p.tail_yaw = 25 * std::sin(t * 2 * kPi * 4);
            break;
    }
    return p;
}

void DogAnimation::late_frame() {
    const engine::Animator* anim = game_object().get_component<engine::Animator>();
    if (!anim) return;
    const double clock = anim->time();
    const float dt = static_cast<float>(clock - last_clock_);
    last_clock_ = clock;
    const State now = state();
    const float stride = anim->get_float("speed");
    // A negative stride runs the cycle backwards; fmod keeps the sign, so the cycle stays between
    // -2 pi and 2 pi. Other states leave it where it stopped.
    if (now == State::Walking) cycle_ = std::fmod(cycle_ + dt * kStridesPerSecond * 2 * kPi * stride, 2 * kPi);
    // A negative step would also make the blend factor below negative and push the pose away from
    // its target.
    if (dt <= 0) return;  // frozen
    // The exponential keeps the blend's pace independent of the frame rate: a step of 0.016 s
    // closes about 20% of the gap.
    shown_ = blend(shown_, target(now, cycle_, stride, clock), 1 - std::exp(-dt / kBlendSeconds));
    place_parts();
}

void DogAnimation::place_parts() {
    const engine::DogJoints j = engine::dog_joints(breed);
    const engine::Vec3 x_axis{1, 0, 0};
    const engine::Quat body_turn = engine::angle_axis(shown_.body_pitch, x_axis);
    const engine::Vec3 lift{0, shown_.body_lift, 0};
    // Head and tail ride on the body: they follow its pitch and lift.
    auto on_body = [&](const engine::Vec3& joint) { return j.body + lift + body_turn * (joint - j.body); };
    auto place = [](const engine::Ref<engine::GameObject>& part, const engine::Vec3& at, const engine::Quat& turn) {
        if (!part) return;
        part->transform().set_local_position(at);
        part->transform().set_local_rotation(turn);
    };
    place(body, j.body + lift, body_turn);
    place(head, on_body(j.head), body_turn * engine::angle_axis(shown_.head_pitch, x_axis));
    // The rightmost turn applies first: the tail pitches, then swings about the up axis, then
    // tilts with the body.
    place(tail, on_body(j.tail),
          body_turn * engine::angle_axis(shown_.tail_yaw, engine::kWorldUp) * engine::angle_axis(shown_.tail_pitch, x_axis));
    // Legs take half the lift and none of the body's pitch. The shorter of the two lists ends the
    // loop, so a model with fewer legs is fine.
    for (size_t i = 0; i < legs.size() && i < j.legs.size(); ++i)
        place(legs[i], j.legs[i] + lift * 0.5f, engine::angle_axis(shown_.legs[i], x_axis));
}

ENGINE_REFLECT(DogAnimation, engine::Behaviour) {
    r.field("breed", &DogAnimation::breed)
        .range(engine::NumberRange::from(0, engine::limits::kCount))
        .field("body", &DogAnimation::body)
        .field("head", &DogAnimation::head)
        .field("tail", &DogAnimation::tail)
        .field("legs", &DogAnimation::legs);
}

}  // namespace game
