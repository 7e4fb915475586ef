/*
 * Keeps a badge active exactly while its button is not interactable, and does nothing if either is
 * unset.
 */
#include "game/frontend/lock_badge.h"

namespace game {

void LockBadge::activity_changed(bool active) {
    if (active) follow_button();
}

void LockBadge::follow_button() {
    if (button && badge) badge->set_active(!button->interactable);
}

ENGINE_REFLECT(LockBadge, engine::Behaviour) {
    r.field("button", &LockBadge::button).field("badge", &LockBadge::badge);
}

}  // namespace game
