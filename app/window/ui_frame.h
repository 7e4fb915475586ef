#pragma once
// What the UI draws in a frame: the canvases' graphics in order, from the last one that hides the
// whole window (a flat, opaque image over all of it) when there is one; then the 3D view is
// hidden too. On a software renderer every layer costs its pixels, seen or not.
#include <vector>

#include "app/window/control_look.h"
#include "engine/core/math.h"

namespace engine {
class Graphic;
class Image;
class SceneManager;
}  // namespace engine

namespace app {

struct UiFrame {
    std::vector<engine::Graphic*> graphics;
    bool hides_view = false;
};

UiFrame ui_frame(engine::SceneManager& scenes, int width, int height);

// An image's colour as drawn: its own, tinted by its sprite's, in its control's look.
engine::Color image_color(const engine::Image& image, const ControlLook& look);

}  // namespace app
