// The built-in clips by name.
#include "engine/audio/synth/clips.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/dsp.h"
#include "engine/audio/synth/effects.h"
#include "engine/audio/synth/music.h"
#include "engine/core/assets.h"

namespace engine {

namespace synth {
void normalise(std::vector<float>& samples, float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::abs(s));
    if (m > 0)
        for (float& s : samples) s *= peak / m;
}

const std::vector<std::string>& clip_names() {
    // In the order the window renders them ahead of need: what the menu plays first, then the
    // level's sounds, the long driving theme last.
    static const std::vector<std::string> names = {
        "click", "menu_music", "engine", "engine_load", "tyres", "siren", "checkpoint", "tick", "tick_high", "complete", "fail",
        "wall_break", "splash", "thud", "bark", "step", "drive_music"};
    return names;
}
}  // namespace synth

void ensure_builtin_clips(Assets& assets) {
    if (assets.find<AudioClip>("click")) return;
    using namespace synth;
    for (auto clip : {click(), bark(), step(), checkpoint(), tick(), tick_high(), complete(), fail(), wall_break(),
                      thud(), splash(), engine_loop(), engine_load_loop(), tyres_loop(), siren_loop(), menu_music(), drive_music()})
        assets.add<AudioClip>(clip->name, clip);
}

}  // namespace engine
