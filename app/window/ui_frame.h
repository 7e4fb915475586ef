#pragma once
// What the UI draws in a frame: the canvases' graphics in order, after the last one that hides
// the whole window (a flat, opaque image over all of it) when there is one; then the 3D view is
// hidden too, and that cover is drawn as a clear of its colour. On a software renderer every
// layer costs its pixels, seen or not, and a clear costs a fraction of a quad over the window.
#include <optional>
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
    std::optional<engine::Color> cover;
    bool hides_view() const { return cover.has_value(); }
};

UiFrame ui_frame(engine::SceneManager& scenes, int width, int height);

// An image's colour as drawn: its own, tinted by its sprite's, in its control's look.
engine::Color image_color(const engine::Image& image, const ControlLook& look);

}  // namespace app
