#pragma once
// The music and sound switches: each button's picture follows its stored setting, and a press
// flips the setting that the picture shows.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"

namespace game {

class audiomanager : public engine::Behaviour {
    ENGINE_CLASS(audiomanager)
public:
    engine::Ref<engine::Button> music;
    engine::Ref<engine::Button> sound;
    std::shared_ptr<engine::Sprite> musicon, musicoff, soundon, soundoff;

    void frame() override;
    void musicchange();
    void soundchange();
};

}  // namespace game
