/*
 * Compares a stage number with one of two stored counters: un_lock at 20 opens stage 15 but not
 * 16, which reads load_3.
 */
#include "game/stagemenu/stage_locks.h"

#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game::stagemenu {

const char* unlock_counter(int stage) {
    const bool second_counter = (stage >= 16 && stage <= 20) || stage >= 26;
    return second_counter ? keys::load_3 : keys::un_lock;
}

bool stage_unlocked(int stage) { return engine::prefs::get_int(unlock_counter(stage)) >= stage; }

}  // namespace game::stagemenu
