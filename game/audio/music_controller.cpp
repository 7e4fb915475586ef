/*
 * Switches the object's own audio source on or off from a stored preference, which is read again
 * on attaching, on the first frame and on every later one, so a changed setting takes hold without
 * any notification.
 */
#include "game/audio/music_controller.h"

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game {

void MusicController::attached() {
    Music = engine::weak(game_object().get_component<engine::AudioSource>());
    apply();
}

void MusicController::first_frame() { apply(); }

void MusicController::frame() { apply(); }

void MusicController::apply() {
    engine::AudioSource* source = Music.get();
    if (!source) return;
    const std::string value = engine::prefs::get_string(keys::MusicStatus);
    if (value == keys::ON) source->set_enabled(true);
    else if (value == keys::OFF) source->set_enabled(false);
}

ENGINE_REFLECT(MusicController, engine::Behaviour) {}

}  // namespace game
