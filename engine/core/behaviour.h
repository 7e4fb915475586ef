#pragma once
// A script: a component with the lifecycle hooks the frame loop calls.
#include <string_view>

#include "engine/core/component.h"
#include "engine/time/routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    static const ClassInfo& static_class();
    const ClassInfo& class_info() const override { return static_class(); }
    bool moves_object() const override { return true; }

    // Hooks, in frame order. scene_loaded runs once when the object is first active (when its
    // scene loads, or when a copy is made); first_frame once, before the first frame() or when
    // the script is first enabled. A hidden object's or disabled script's hooks do not run.
    virtual void scene_loaded() {}
    virtual void first_frame() {}
    virtual void frame() {}
    virtual void late_frame() {}
    // Another collider entered a trigger volume together with this object.
    virtual void on_contact(Collider& /*other*/) {}
    // This object's rigid body started touching another collider.
    virtual void on_collision(const Collision& /*collision*/) {}

    // Runs the named operation of this script after `seconds` of scaled game time. An unknown
    // name, or one that takes an argument, is reported in the log at once and nothing runs.
    void invoke(std::string_view operation, float seconds);
    // Starts a timed routine owned by this script; it runs until its first wait at once.
    void start_routine(Routine routine);
    void stop_routines();

    bool loaded() const { return loaded_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    bool loaded_ = false;
    bool started_ = false;
};

}  // namespace engine
