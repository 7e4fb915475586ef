#include "game/gameplay/keys_hint.h"

#include "engine/core/world_limits.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"

namespace game {

// Decided at the first frame in view, not as the group is shown: a level's setup shows and
// hides its groups within one frame, and that is not the player seeing them.
void KeysHint::activity_changed(bool active) { in_view_ = active; }

void KeysHint::frame() {
    if (in_view_) {
        in_view_ = false;
        if (hint && !seen_key.empty() && engine::prefs::get_int(seen_key) == 0) {
            engine::prefs::set_int(seen_key, 1);
            left_ = seconds;
            hint->set_active(true);
        }
    }
    if (left_ <= 0) return;
    left_ -= engine::Time::delta();
    if (left_ <= 0 && hint) hint->set_active(false);
}

ENGINE_REFLECT(KeysHint, engine::Behaviour) {
    r.field("seen_key", &KeysHint::seen_key).field("hint", &KeysHint::hint).field("seconds", &KeysHint::seconds)
        .range(engine::NumberRange::positive(engine::limits::kSeconds));
}

}  // namespace game
