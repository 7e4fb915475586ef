#pragma once
// Shows the line of the level being played in the text on its object: the briefing of the
// intro, the level's number on the HUD.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class LevelText : public engine::Behaviour {
    ENGINE_CLASS(LevelText)
public:
    // Entry level - 1; a missing entry keeps the text the scene gave.
    std::vector<std::string> lines;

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
