/*
 * Builds one binding that plays this object's audio source and puts it ahead of the existing
 * bindings of each button found on the first frame; buttons added to the scene later are not
 * covered.
 */
#include "game/audio/ui_clicks.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace game {

void UiClicks::first_frame() {
    engine::ButtonBinding click;
    click.target = engine::weak(game_object());
    click.component = &engine::AudioSource::static_class();
    click.operation = click.component->find_operation("play");
    scene().for_each_object([&](engine::GameObject& obj) {
        for (engine::Button* b : obj.get_components<engine::Button>()) b->on_click.insert(b->on_click.begin(), click);
    });
}

ENGINE_REFLECT(UiClicks, engine::Behaviour) {}

}  // namespace game
