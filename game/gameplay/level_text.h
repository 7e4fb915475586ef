#pragma once
// Shows the line of the level being played in the text on its object: the briefing of the
// intro, the level's number on the HUD. A backing behind the text shows only while the level
// has a line (the intro's warning, which needs one to read on every sky).
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

class LevelText : public engine::Behaviour {
    ENGINE_CLASS(LevelText)
public:
    // Entry level - 1; a missing entry keeps the text the scene gave.
    std::vector<std::string> lines;
    engine::Ref<engine::GameObject> backing;

    // When first shown: the HUD and the overlay are hidden while the scene loads.
    void first_frame() override;

protected:
    // The line is written the moment the object shows, so the frame drawn next already has
    // it: a first frame() would come a frame after the overlay first appears.
    void activity_changed(bool active) override;

private:
    void write_line();
};

}  // namespace game
