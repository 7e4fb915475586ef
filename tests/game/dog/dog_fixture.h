#pragma once
// A level's worth of the dog on foot: flat ground, the dog (collider, rigid body, audio
// source, movement) with its model and animator, and the dog controls on a canvas: a joystick
// background of 200 x 200 whose corner sits at the pivot, with its knob, and a jump button.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth/effects.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "game/dog/onclick_canves.h"
#include "game/dog/player_movement.h"
#include "game/dog/virtual_joystick.h"
#include "game/state/shared_state.h"
#include "tests/engine/ui/ui_fixture.h"

namespace dog_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

inline constexpr float kFrame = 1.f / 60;

class DogTest : public test_support::UiFixture {
protected:
    DogTest() {
        GameObject& ground = scene().create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<engine::BoxCollider>().size = {400, 1, 400};
        stick_object = &panel("Joystick", {-400, -160}, {200, 200});
        stick_object->get_component<engine::RectTransform>()->pivot = {0, 0};
        panel("Knob", {0, 0}, {80, 80}, stick_object);
        stick = &stick_object->add_component<game::VirtualJoystick>();
        GameObject& button = panel("Jump", {450, -160}, {160, 160});
        jump_button = &button.add_component<game::onclickCanves>();
        engine::ButtonBinding press;
        press.target = engine::weak(button);
        press.component = &game::onclickCanves::static_class();
        press.operation = press.component->find_operation("jump");
        auto& jump = button.add_component<engine::Button>();
        jump.on_click = {press};
        jump.navigable = false;  // as in the scene: the keys walk the dog
        dog = &make_dog("Dog", "Dog", {0, 0.5f, 0});
    }

    // A dog standing at `at` (its feet half a unit below), with its own model and animator.
    game::PlayerMovement& make_dog(const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject& root = scene().create_object(name);
        root.tag = tag;
        root.transform().set_position(at);
        root.add_component<engine::BoxCollider>().size = {0.6f, 1, 1.2f};
        root.add_component<engine::Rigidbody>().set_freeze_rotation(true);
        root.add_component<engine::AudioSource>().clip = engine::synth::bark();
        GameObject& model = scene().create_object("Model", &root);
        model.add_component<engine::Animator>();
        auto& move = root.add_component<game::PlayerMovement>();
        move.joystick = engine::weak(stick);
        move.animationObject = engine::weak(model);
        move.walk_sound = engine::synth::step();
        move.bark_sound = engine::synth::bark();
        return move;
    }

    engine::Animator& animator(game::PlayerMovement& m) const {
        return *m.animationObject->get_component<engine::Animator>();
    }

    // Screen pixels of a point of the joystick background, in its own fractions (0..1).
    Vec2 on_stick(float fx, float fy) const {
        Vec2 lo, hi;
        stick_object->get_component<engine::RectTransform>()->screen_bounds(lo, hi);
        return lo + (hi - lo) * Vec2(fx, fy);
    }
    Vec2 jump_point() const {
        Vec2 lo, hi;
        jump_button->game_object().get_component<engine::RectTransform>()->screen_bounds(lo, hi);
        return (lo + hi) * 0.5f;
    }
    Vec2 knob() const { return stick->jsImg->rect()->anchored_position; }

    void touch(int finger, Vec2 at, engine::PointerPhase phase) {
        input->inject_pointer(finger, at, phase);
        step();
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    GameObject* stick_object = nullptr;
    game::VirtualJoystick* stick = nullptr;
    game::onclickCanves* jump_button = nullptr;
    game::PlayerMovement* dog = nullptr;
};

inline int log_count(std::string_view text) {
    int n = 0;
    for (const auto& line : engine::log::lines()) n += line.text == text;
    return n;
}

}  // namespace dog_test
