/*
 * Counts overlapping entries so that only the last pending hide takes the caption down: on_contact
 * adds one and schedules hide_caption, which takes one off.
 */
#include "game/objectives/zone_caption.h"

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/physics/collider.h"

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void ZoneCaption::on_contact(engine::Collider& other) {
    if (other.game_object().tag != kPlayerTag || !caption) return;
    caption->set_active(true);
    ++shown_;
    invoke("hide_caption", seconds);
}

void ZoneCaption::hide_caption() {
    // With 1.5 seconds, entries at 0 and 1 schedule hides at 1.5 and 2.5; the first leaves one.
    if (--shown_ > 0 || !caption) return;
    shown_ = 0;
    caption->set_active(false);
}

ENGINE_REFLECT(ZoneCaption, engine::Behaviour) {
    r.field("caption", &ZoneCaption::caption)
        .field("seconds", &ZoneCaption::seconds)
        .range(engine::NumberRange::positive(engine::limits::kSeconds))
        .operation("hide_caption", &ZoneCaption::hide_caption);
}

}  // namespace game
