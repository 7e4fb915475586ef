/*
 * Copies a stored sound setting to the volume of the object's audio source, on attaching, on
 * becoming active and on every frame. The setting acts through the volume and not the enabled
 * state, so muting does not switch the source off.
 */
#include "game/audio/sound_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
constexpr const char* kGameplayScene = "GamePlay";
}

void SoundController::attached() {
    AudioS = engine::weak(game_object().get_component<engine::AudioSource>());
    apply();
}

void SoundController::activity_changed(bool active) {
    if (active) apply();
}

void SoundController::frame() { apply(); }

void SoundController::apply() {
    engine::AudioSource* source = AudioS.get();
    if (!source) return;
    const std::string value = engine::prefs::get_string(keys::SoundStatus);
    if (value == keys::ON) source->set_volume(1);
    else if (value == keys::OFF) source->set_volume(0);
}

// Reflected below as an operation, so that a button binding can call it.
void SoundController::testscene() { engine::Engine::get().scenes().load(kGameplayScene); }

ENGINE_REFLECT(SoundController, engine::Behaviour) {
    r.field("AudioS", &SoundController::AudioS).operation("testscene", &SoundController::testscene);
}

}  // namespace game
