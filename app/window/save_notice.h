#pragma once
// The one line the player sees when progress stops being saved ("Progress can't be saved: the
// disk is full"), taken once from the preference store, or another notice of the run (a scene
// that cannot be loaded): shown for a few seconds across the top of the screen, over everything.
#include <string>
#include <vector>

#include "app/window/ui_renderer.h"

namespace app {

class SaveNotice {
public:
    // Real seconds, not game time: the notice goes away on a paused screen too.
    void update(float seconds);
    void add_to(std::vector<OverlayRect>& overlays, int width, int height) const;

private:
    std::string text_;
    float left_ = 0;
};

}  // namespace app
