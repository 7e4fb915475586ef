#pragma once
// Lights that take turns: each listed renderer glows and dims in its turn, `rate` times a
// second in all, in game time (slow motion slows them too). The truck's light bar.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

namespace engine {

class Flasher : public Behaviour {
    ENGINE_CLASS(Flasher)
public:
    std::vector<Ref<Renderer>> lights;
    float rate = 2;      // turns a second
    float bright = 1.5f;  // colour factors of the light whose turn it is, and of the others
    float dim = 0.35f;

    void late_frame() override;
    // Whose turn it is at a time in seconds.
    size_t lit_at(double seconds) const;

private:
    std::vector<Color> base_;  // each light's colour before the first turn
};

}  // namespace engine
