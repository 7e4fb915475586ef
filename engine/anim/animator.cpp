/*
 * Looks up named animation parameters, falling back to false or 0, and advances the playback clock
 * that time() reports.
 */
#include "engine/anim/animator.h"

#include "engine/time/clock.h"

namespace engine {

constexpr double kMaxPlaybackSpeed = 100;  // times the clip's own speed

ENGINE_REFLECT(Animator, Behaviour) {
    r.field("speed", &Animator::speed)
        .range(NumberRange::up_to(kMaxPlaybackSpeed))
        .field("controller", &Animator::controller);
}

bool Animator::get_bool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::get_float(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

// Speed is applied as each step is added, so changing it later leaves the time already played
// alone.
void Animator::frame() { time_ += static_cast<double>(Time::delta()) * speed; }

}  // namespace engine
