#pragma once
// The game's sound effects, rendered when first needed (mono). The loops ("engine",
// "engine_load", "tyres", "siren") meet themselves without a click.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

std::shared_ptr<AudioClip> click();       // a button press
std::shared_ptr<AudioClip> bark();        // one bark: voiced noise through two formants, falling
std::shared_ptr<AudioClip> step();        // two soft paw steps, one stride of the walk
std::shared_ptr<AudioClip> checkpoint();  // two sine partials a fifth apart
std::shared_ptr<AudioClip> tick();        // the countdown's last seconds
std::shared_ptr<AudioClip> tick_high();   // its last three
std::shared_ptr<AudioClip> complete();    // a rising arpeggio
std::shared_ptr<AudioClip> fail();        // a falling minor third
std::shared_ptr<AudioClip> wall_break();  // bricks giving way: noise under a falling low pass
std::shared_ptr<AudioClip> thud();        // a landing
std::shared_ptr<AudioClip> engine_loop(); // 45 Hz at pitch 1: saw and sub-octave, low-passed
std::shared_ptr<AudioClip> engine_load_loop();  // the same engine worked hard: brighter, rougher
std::shared_ptr<AudioClip> splash();      // a truck into the water: spray, a thump, bubbles
std::shared_ptr<AudioClip> tyres_loop();  // band-passed noise
std::shared_ptr<AudioClip> siren_loop();  // a two-tone wail between 770 and 960 Hz

}  // namespace engine::synth
