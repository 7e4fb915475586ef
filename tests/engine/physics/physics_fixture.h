/*
 * Gives physics tests an engine with one loaded, empty scene and short ways to fill it. A test
 * places boxes and balls, adds a Recorder where it wants to see touches, then calls run() to step
 * whole engine frames. Nothing moves between those calls, so set-up done before run() is seen by
 * its first frame.
 */
#pragma once
// A running engine with one empty scene, and helpers to put physics objects in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using engine::GameObject;
using engine::Vec3;

// Writes down every contact and collision its object gets, by the other object's name.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> contacts;
    std::vector<std::string> collisions;
    // Filled together with collisions, so the same index in both means the same hit.
    std::vector<engine::Collision> collision_data;
    void on_contact(engine::Collider& other) override { contacts.push_back(other.game_object().name); }
    void on_collision(const engine::Collision& c) override {
        collisions.push_back(c.game_object().name);
        collision_data.push_back(c);
    }
};

class PhysicsTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    PhysicsTest() {
        // The list comes first, since load_now(0) picks its scene by index from it.
        engine_.scenes().set_build_list({{"Physics", {}}});
        engine_.scenes().load_now(0);
    }

    // Looked up on each call, because a scene load can replace the current scene; don't keep the
    // reference across one.
    engine::Scene& scene() { return *engine_.scenes().current(); }

    void run(float seconds, float frame = kFrame) {
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 29.999 would
        // be cut to 29 frames, and run(kFrame) might run none.
        const int frames = int(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine_.run_frame(frame);
    }

    GameObject& object(const std::string& name, const Vec3& at, GameObject* parent = nullptr) {
        GameObject& o = scene().create_object(name, parent);
        // Sets the world position, so for a child the point given is not relative to its parent.
        o.transform().set_position(at);
        return o;
    }

    GameObject& box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject& o = object(name, at);
        auto& c = o.add_component<engine::BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }

    // A floor whose top face is at y = 0.
    GameObject& ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    // The radius is 0.5, so a ball at rest on the ground has its centre at y = 0.5, the height
    // many tests look for.
    engine::Rigidbody& ball(const std::string& name, const Vec3& at, float mass = 1, bool gravity = true) {
        GameObject& o = object(name, at);
        o.add_component<engine::SphereCollider>().radius = 0.5f;
        auto& rb = o.add_component<engine::Rigidbody>();
        rb.set_mass(mass);
        rb.set_use_gravity(gravity);
        return rb;
    }

    engine::Engine engine_;
};

}  // namespace physics_test
