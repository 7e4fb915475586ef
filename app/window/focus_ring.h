#pragma once
// The key focus, drawn plainly on any background: a dark frame with a bright one inside it,
// just outside the focused button.
#include <vector>

#include "app/window/ui_renderer.h"

namespace engine {
class Engine;
}

namespace app {

void add_focus_ring(engine::Engine& engine, std::vector<OverlayRect>& overlays);

}  // namespace app
