/*
 * Filters contacts by the other object's tag and, with once set, lets a single one play the sound.
 */
#include "game/audio/play_on_contact.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void PlayOnContact::on_contact(engine::Collider& other) {
    if (other.game_object().tag != tag || (once && played_)) return;
    engine::AudioSource* source = game_object().get_component<engine::AudioSource>();
    if (!source) return;
    // Set after the source check, so a contact without a source does not use up the single play.
    played_ = true;
    source->play();
}

ENGINE_REFLECT(PlayOnContact, engine::Behaviour) {
    r.field("tag", &PlayOnContact::tag).field("once", &PlayOnContact::once);
}

}  // namespace game
