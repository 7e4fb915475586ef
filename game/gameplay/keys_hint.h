#pragma once
// The keys of a level's controls, shown for a few seconds the first time they come into view
// (the drive's HUD, the dog's walk controls), and never again once seen: the preference store
// keeps that it was.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class KeysHint : public engine::Behaviour {
    ENGINE_CLASS(KeysHint)
public:
    std::string seen_key;                  // the store's key: 1 once the hint has shown
    engine::Ref<engine::GameObject> hint;  // hidden until then
    float seconds = 5;                     // of play (a pause holds it)

    void frame() override;

protected:
    void activity_changed(bool active) override;

private:
    bool in_view_ = false;  // just shown: the first frame decides
    float left_ = 0;
};

}  // namespace game
