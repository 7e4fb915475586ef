#pragma once
// The animation controller of a model: named bool and float parameters that the model's
// animation reads, and a playback speed. Its clock runs on scaled game time times the speed,
// so a time scale of 0 freezes it, and only while the animator is enabled and active.
#include <map>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_CLASS(Animator)
public:
    float speed = 1;
    std::string controller;  // which set of animations the model plays (scene content)

    // A parameter never set reads false or 0.
    void set_bool(const std::string& name, bool value) { bools_[name] = value; }
    bool get_bool(const std::string& name) const;
    void set_float(const std::string& name, float value) { floats_[name] = value; }
    float get_float(const std::string& name) const;

    // Seconds of animation played so far.
    double time() const { return time_; }

    void frame() override;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    double time_ = 0;
};

}  // namespace engine
