#pragma once
// The surface of a lake, a thin trigger volume around the water line (its object's height). A body that falls
// in splashes (the sound and a burst of spray where it went in) and sinks slowly, its fall
// held back by the water, on to the failure volume under it. A body that comes back out (a
// continue puts the truck back on the road) gets its own drag again.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"

namespace game {

class WaterSplash : public engine::Behaviour {
    ENGINE_CLASS(WaterSplash)
public:
    engine::Ref<engine::AudioSource> sound;  // moved to where the body went in
    engine::Ref<engine::GameObject> spray;   // its children are the drops thrown up and out
    float water_drag = 20;     // a truck sinks at about half a metre a second
    float spray_seconds = 1.4f;

    void on_contact(engine::Collider& other) override;
    void frame() override;
    bool holds(const engine::Rigidbody& body) const;

private:
    void burst(const engine::Vec3& at);
    void throw_drops();

    struct Sinking {
        engine::Ref<engine::Rigidbody> body;
        float own_drag;
    };
    std::vector<Sinking> sinking_;
    float spray_age_ = -1;  // scaled seconds since the last burst; below 0 while none flies
};

}  // namespace game
