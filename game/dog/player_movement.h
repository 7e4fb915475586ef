#pragma once
// The police dog on foot. Every frame it walks the dog forward or back and turns it from the
// joystick, runs a scripted jump, and drives the model's animation and the step sound. The
// dog moves by its transform in its own axes; gravity and contacts come from its rigid body,
// which also brings it down again after a jump.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/dog/virtual_joystick.h"

namespace game {

class PlayerMovement : public engine::Behaviour {
    ENGINE_CLASS(PlayerMovement)
public:
    engine::Ref<VirtualJoystick> joystick;
    float Forwordspeed = 15;    // units a second at full deflection
    float Backspeed = 10;
    float routationSpeed = 150;  // degrees a second
    float jumpSpeed = 10;        // rising speed, units a second
    float jumpHeight = 10;       // how far above the take-off a jump may rise
    bool jumping = false;        // rising
    std::shared_ptr<engine::AudioClip> bark_sound;
    std::shared_ptr<engine::AudioClip> walk_sound;
    engine::Ref<engine::GameObject> animationObject;

    void first_frame() override;
    void frame() override;
    void on_collision(const engine::Collision& collision) override;

    void playAnimations();
    void jump();
    void bombdefuse();

    bool can_jump() const { return nextjump; }
    float forward_input() const { return movement; }

private:
    void start_jump();
    engine::Routine backToPlay();

    float movement = 0;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::Animator> _animation;
    float maxjump = 0;
    bool nextjump = true;
    // The speeds of before the defusing, while a pause runs, and how many pauses still run.
    float held_forward_ = 0, held_turning_ = 0;
    int defuses_pending_ = 0;
};

}  // namespace game
