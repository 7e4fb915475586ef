#pragma once
// Plays the audio source of its object once when a collider with the given tag enters its
// trigger volume (the truck breaking through a wall).
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class PlayOnContact : public engine::Behaviour {
    ENGINE_CLASS(PlayOnContact)
public:
    std::string tag = "Player";
    bool once = true;

    void on_contact(engine::Collider& other) override;

private:
    bool played_ = false;
};

}  // namespace game
