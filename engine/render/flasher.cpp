/*
 * Lights a row of renderers in turn by scaling their material colours each late frame. The lit
 * index comes from the clock alone, so no step counter is kept. Colours are worked out from the
 * saved base_, so the factors never build up from frame to frame.
 */
#include "engine/render/flasher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world_limits.h"
#include "engine/time/clock.h"

namespace engine {

// A light ten times its own colour is white already.
constexpr double kMaxColourFactor = 10;

ENGINE_REFLECT(Flasher, Behaviour) {
    r.field("lights", &Flasher::lights)
        .field("rate", &Flasher::rate)
        .range(NumberRange::up_to(limits::kRate))
        .field("bright", &Flasher::bright)
        .range(NumberRange::up_to(kMaxColourFactor))
        .field("dim", &Flasher::dim)
        .range(NumberRange::up_to(kMaxColourFactor));
}

// With 3 lights at rate 2, 1.6 seconds gives floor(3.2) = 3, which wraps to light 0.
size_t Flasher::lit_at(double seconds) const {
    if (lights.empty() || rate <= 0) return 0;
    return static_cast<size_t>(std::floor(seconds * rate)) % lights.size();
}

void Flasher::late_frame() {
    if (base_.size() != lights.size()) {
        base_.clear();
        // An empty slot still gets an entry, keeping base_ and lights in step by index.
        for (const auto& l : lights) base_.push_back(l && l->shared_material() ? l->shared_material()->color : Color{});
    }
    const size_t lit = lit_at(Time::now());
    for (size_t i = 0; i < lights.size(); ++i) {
        Renderer* r = lights[i].get();
        if (!r) continue;
        const float f = i == lit ? bright : dim;
        const Color& b = base_[i];
        r->material().color = {std::min(b.r * f, 1.f), std::min(b.g * f, 1.f), std::min(b.b * f, 1.f), b.a};
    }
}

}  // namespace engine
