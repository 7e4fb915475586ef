/*
 * Loads the scene after the current one once a timer has run out.
 */
#include "game/objectives/nxtlevel.h"

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace game {

void nxtlevel::first_frame() {
    // A scale still at 0.5 would stretch the 6 seconds to 12.
    engine::Time::set_scale(1);
    invoke("NextLvl", 6.f);
}

void nxtlevel::NextLvl() {
    engine::SceneManager& scenes = engine::Engine::get().scenes();
    scenes.load(scenes.current_index() + 1);
}

ENGINE_REFLECT(nxtlevel, engine::Behaviour) { r.operation("NextLvl", &nxtlevel::NextLvl); }

}  // namespace game
