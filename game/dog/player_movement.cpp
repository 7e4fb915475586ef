/*
 * Moves the dog by its transform each frame from the joystick's direction, then plays the
 * animation and sound that match. frame() stores the forward input in movement, which
 * playAnimations() reads, and raises the dog last. A jump rests on two flags: nextjump is the
 * permission, given back by on_collision(), and jumping is the rise, which ends above maxjump or
 * on a contact. bombdefuse() zeroes two speeds and backToPlay() restores them, so a value written
 * to either speed during a pause is lost.
 */
#include "game/dog/player_movement.h"

#include "engine/core/world_limits.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace game {

namespace {
constexpr const char* kSpeed = "speed";
constexpr const char* kJump = "jump";
constexpr const char* kDefuse = "defuse";
constexpr const char* kSpaceLog = "Space key was pressed.";
// Once the dog has walked, its animations play at this speed.
constexpr float kWalkPlayback = 2;
constexpr float kDefuseSeconds = 0.51f;
}  // namespace

void PlayerMovement::first_frame() {
    _animation = engine::weak(animationObject ? animationObject->get_component<engine::Animator>() : nullptr);
    AudioSource = engine::weak(game_object().get_component<engine::AudioSource>());
}

void PlayerMovement::frame() {
    // Without a joystick the input reads as rest, and the Space key still jumps.
    const engine::Vec3 input = joystick ? joystick->InputDirection : engine::Vec3(0);
    const float dt = engine::Time::delta();
    engine::Transform& t = transform();

    movement = input.z;
    // movement carries the sign and both speeds are positive: input.z -0.5 with Backspeed 10 gives
    // -5 units a second. The step comes before the turn below, so it follows the heading of the
    // last frame.
    t.translate_local({0, 0, movement * (input.z < 0 ? Backspeed : Forwordspeed) * dt});

    if (engine::Input::get().key_down(engine::Key::Space)) {
        // Goes past jump(), so a jump by key makes no bark.
        if (nextjump) start_jump();
        engine::log::debug(kSpaceLog);
    }

    t.rotate_local(input.x * routationSpeed * dt, engine::kWorldUp);
    playAnimations();

    // The height is tested before the step, so the rise can pass maxjump by part of a step. With
    // maxjump 10 and a step of 0.2, a dog at 9.9 goes to 10.1, and the next line ends the rise in
    // the same frame.
    if (t.position().y < maxjump && jumping) t.translate_local({0, jumpSpeed * dt, 0});
    if (t.position().y > maxjump) jumping = false;
}

void PlayerMovement::playAnimations() {
    engine::AudioSource* source = AudioSource.get();
    if (source) {
        // Waits for silence, or the step sound would start anew in every frame of the walk.
        if (movement != 0 && !source->is_playing()) source->play_one_shot(walk_sound);
        // Stops only while a jump is allowed, so a bark begun by jump() is not cut off in the air.
        if (movement == 0 && nextjump) source->stop();
    }
    engine::Animator* anim = _animation.get();
    if (!anim) return;
    if (!nextjump) {
        anim->set_bool(kJump, true);
        return;
    }
    anim->set_bool(kJump, false);
    anim->set_float(kSpeed, movement);
    if (movement != 0) anim->speed = kWalkPlayback;
}

// Callers check nextjump first; a second start in the air would measure maxjump from the higher
// place. From a ledge at 3 with jumpHeight 10, the rise ends just above 13.
void PlayerMovement::start_jump() {
    maxjump = transform().position().y + jumpHeight;
    jumping = true;
    nextjump = false;
}

void PlayerMovement::jump() {
    if (!nextjump) return;  // no jumping in the air
    start_jump();
    if (engine::AudioSource* source = AudioSource.get()) {
        source->play();
        source->play_one_shot(bark_sound);
    }
}

// Every contact counts here, whatever was touched: the argument is not looked at.
void PlayerMovement::on_collision(const engine::Collision&) {
    jumping = false;
    nextjump = true;
}

void PlayerMovement::bombdefuse() {
    // A defuse during another keeps the speeds the first one put aside: the held speeds are
    // zero, and handing those back would leave the dog unable to walk on.
    if (defuses_pending_++ == 0) {
        held_forward_ = Forwordspeed;
        held_turning_ = routationSpeed;
    }
    routationSpeed = 0;
    Forwordspeed = 0;
    if (engine::Animator* anim = _animation.get()) anim->set_bool(kDefuse, true);
    start_routine(backToPlay());
}

// The defusing pause: the dog gets its walk and its turn back when the last pause is over,
// rather than staying unable to walk on for the rest of the level.
engine::Routine PlayerMovement::backToPlay() {
    co_await engine::wait_seconds(kDefuseSeconds);
    // Only the last pause restores. With pauses begun at 0 and 0.3 seconds the count is 2, falls
    // to 1 at about 0.51, and the speeds return at about 0.81.
    if (--defuses_pending_ > 0) co_return;
    Forwordspeed = held_forward_;
    routationSpeed = held_turning_;
    if (engine::Animator* anim = _animation.get()) anim->set_bool(kDefuse, false);
}

ENGINE_REFLECT(PlayerMovement, engine::Behaviour) {
    r.field("joystick", &PlayerMovement::joystick)
        .field("Forwordspeed", &PlayerMovement::Forwordspeed)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("Backspeed", &PlayerMovement::Backspeed)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("routationSpeed", &PlayerMovement::routationSpeed)
        .range(engine::NumberRange::up_to(engine::limits::kTurnRate))
        .field("jumpSpeed", &PlayerMovement::jumpSpeed)
        .range(engine::NumberRange::up_to(engine::limits::kSpeed))
        .field("jumpHeight", &PlayerMovement::jumpHeight)
        .range(engine::NumberRange::up_to(engine::limits::kDistance))
        .field("jumping", &PlayerMovement::jumping)
        .field("movement", &PlayerMovement::movement)
        .range(engine::NumberRange::within(engine::limits::kSpeed))
        .field("bark_sound", &PlayerMovement::bark_sound)
        .field("walk_sound", &PlayerMovement::walk_sound)
        .field("animationObject", &PlayerMovement::animationObject)
        .field("maxjump", &PlayerMovement::maxjump)
        .range(engine::NumberRange::within(engine::limits::kDistance))
        .field("nextjump", &PlayerMovement::nextjump);
    r.operation("jump", &PlayerMovement::jump)
        .operation("bombdefuse", &PlayerMovement::bombdefuse)
        .operation("playAnimations", &PlayerMovement::playAnimations);
}

}  // namespace game
