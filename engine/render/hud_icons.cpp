/*
 * Paints small pictures on a square VectorCanvas and registers each as a texture under a fixed
 * name. The drawing functions share one signature, so a table can pair a name with a function and
 * a pixel size. Registering only stores a lambda for each row; the canvas is made, drawn on and
 * turned into a texture when that lambda runs. Coordinates are fractions of the canvas with y
 * upwards, so one function serves several sizes, and later shapes are laid over or cut from
 * earlier ones.
 */
#include "engine/render/hud_icons.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/render/vector_canvas.h"

namespace engine {

namespace {
const Color kInk{1, 1, 1, 1};
constexpr int kIcon = 128;

using Draw = void (*)(VectorCanvas&);

void pause(VectorCanvas& v) {
    v.rounded_rect({0.27f, 0.2f}, {0.43f, 0.8f}, 0.05f, kInk);
    v.rounded_rect({0.57f, 0.2f}, {0.73f, 0.8f}, 0.05f, kInk);
}

void camera(VectorCanvas& v) {
    v.rounded_rect({0.36f, 0.62f}, {0.56f, 0.74f}, 0.03f, kInk);  // viewfinder
    v.rounded_rect({0.14f, 0.26f}, {0.86f, 0.68f}, 0.09f, kInk);
    // The order matters: the hole must be cut after the body is filled and before the lens is
    // drawn, which leaves a clear ring from radius 0.11 to 0.17.
    v.erase_circle({0.5f, 0.47f}, 0.17f);
    v.circle({0.5f, 0.47f}, 0.11f, kInk);
    v.erase_circle({0.74f, 0.59f}, 0.035f);
}

// A wheel with three spokes: the hub low, so a turn of it shows at a glance.
void wheel_shape(VectorCanvas& v, float width) {
    const Vec2 c{0.5f, 0.5f};
    v.arc(c, 0.4f, width, 0, 360, kInk);
    v.circle(c, 0.11f, kInk);
    // Spokes at 210, 330 and 270 degrees: two slope down to the sides and one points straight
    // down.
    for (float deg : {90.f + 120, 90.f + 240, 270.f}) {
        const float a = deg * 3.14159265f / 180;
        v.line(c, c + Vec2(std::cos(a), std::sin(a)) * 0.4f, width * 0.8f, kInk);
    }
}

void wheel(VectorCanvas& v) { wheel_shape(v, 0.1f); }

void left(VectorCanvas& v) { v.polygon({{0.22f, 0.5f}, {0.7f, 0.18f}, {0.7f, 0.82f}}, kInk); }
void right(VectorCanvas& v) { v.polygon({{0.78f, 0.5f}, {0.3f, 0.82f}, {0.3f, 0.18f}}, kInk); }

void arrows(VectorCanvas& v) {
    v.polygon({{0.06f, 0.5f}, {0.42f, 0.24f}, {0.42f, 0.76f}}, kInk);
    v.polygon({{0.94f, 0.5f}, {0.58f, 0.76f}, {0.58f, 0.24f}}, kInk);
}

void accelerate(VectorCanvas& v) {
    v.polygon({{0.5f, 0.86f}, {0.84f, 0.5f}, {0.16f, 0.5f}}, kInk);
    v.rounded_rect({0.36f, 0.14f}, {0.64f, 0.54f}, 0.04f, kInk);
}

// A pedal: a pad with grip bars.
void brake(VectorCanvas& v) {
    v.rounded_rect({0.16f, 0.22f}, {0.84f, 0.78f}, 0.12f, kInk);
    // These bars are opaque black paint, not holes, so what lies behind the icon doesn't show
    // through them.
    for (float y : {0.36f, 0.5f, 0.64f}) v.line({0.3f, y}, {0.7f, y}, 0.05f, {0, 0, 0, 1});
}

void reverse(VectorCanvas& v) {
    // "R" from strokes, over a curved arrow turning back.
    v.line({0.32f, 0.2f}, {0.32f, 0.8f}, 0.1f, kInk);
    // The bowl's ends land at y 0.64 + 0.16 = 0.8 and 0.64 - 0.16 = 0.48, where the next two
    // strokes join it to the stem. Move one and the others must follow.
    v.arc({0.48f, 0.64f}, 0.16f, 0.1f, -90, 90, kInk);
    v.line({0.32f, 0.8f}, {0.48f, 0.8f}, 0.1f, kInk);
    v.line({0.32f, 0.48f}, {0.48f, 0.48f}, 0.1f, kInk);
    v.line({0.46f, 0.48f}, {0.7f, 0.2f}, 0.1f, kInk);
}

// The parking-brake sign: a "P" in a ring, between two arcs.
void handbrake(VectorCanvas& v) {
    const Vec2 c{0.5f, 0.5f};
    v.arc(c, 0.28f, 0.07f, 0, 360, kInk);
    v.arc(c, 0.42f, 0.06f, 120, 240, kInk);
    v.arc(c, 0.42f, 0.06f, -60, 60, kInk);
    v.line({0.44f, 0.36f}, {0.44f, 0.64f}, 0.07f, kInk);
    // A half ring of radius 0.075 round y 0.565 ends at 0.64 and 0.49, the heights of the two
    // strokes below.
    v.arc({0.5f, 0.565f}, 0.075f, 0.06f, -90, 90, kInk);
    v.line({0.44f, 0.64f}, {0.5f, 0.64f}, 0.06f, kInk);
    v.line({0.44f, 0.49f}, {0.5f, 0.49f}, 0.06f, kInk);
}

// The steering-mode toggle shows the mode in use on a pad of its own.
void pad(VectorCanvas& v) { v.rounded_rect({0.01f, 0.01f}, {0.99f, 0.99f}, 0.22f, {0.114f, 0.153f, 0.2f, 0.85f}); }
void toggle_arrows(VectorCanvas& v) {
    pad(v);
    v.polygon({{0.14f, 0.5f}, {0.44f, 0.28f}, {0.44f, 0.72f}}, kInk);
    v.polygon({{0.86f, 0.5f}, {0.56f, 0.72f}, {0.56f, 0.28f}}, kInk);
}
void toggle_wheel(VectorCanvas& v) {
    pad(v);
    const Vec2 c{0.5f, 0.5f};
    v.arc(c, 0.28f, 0.07f, 0, 360, kInk);
    v.circle(c, 0.08f, kInk);
    for (float deg : {210.f, 330.f, 270.f}) {
        const float a = deg * 3.14159265f / 180;
        v.line(c, c + Vec2(std::cos(a), std::sin(a)) * 0.28f, 0.06f, kInk);
    }
}

// Points up: the image turns it towards the next checkpoint.
void arrow(VectorCanvas& v) {
    v.polygon({{0.5f, 0.92f}, {0.86f, 0.5f}, {0.14f, 0.5f}}, kInk);
    v.rounded_rect({0.36f, 0.1f}, {0.64f, 0.55f}, 0.04f, kInk);
}

// A chequered flag: the checkpoints' count.
void flag(VectorCanvas& v) {
    v.line({0.22f, 0.08f}, {0.22f, 0.92f}, 0.08f, kInk);
    // Six of the twelve squares are filled, those whose row and column add up to an even number.
    // The cloth spans x 0.26 to 0.9 and y 0.5 to 0.89.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0)
                v.rounded_rect({0.26f + col * 0.16f, 0.5f + row * 0.13f}, {0.42f + col * 0.16f, 0.63f + row * 0.13f},
                               0.0f, kInk);
    v.line({0.26f, 0.5f}, {0.9f, 0.5f}, 0.02f, kInk);
    v.line({0.26f, 0.89f}, {0.9f, 0.89f}, 0.02f, kInk);
}

void rounded(VectorCanvas& v) { v.rounded_rect({0.01f, 0.01f}, {0.99f, 0.99f}, 0.22f, kInk); }
void panel_rounded(VectorCanvas& v) { v.rounded_rect({0.005f, 0.005f}, {0.995f, 0.995f}, 0.06f, kInk); }
}  // namespace

std::vector<std::string> add_hud_icon_textures(Assets& assets) {
    const struct {
        const char* name;
        Draw draw;
        int size;
    } icons[] = {
        {"icon_pause", pause, kIcon},         {"icon_camera", camera, kIcon},
        {"icon_wheel", wheel, kIcon},         {"icon_arrows", arrows, kIcon},
        {"icon_left", left, kIcon},           {"icon_right", right, kIcon},
        {"icon_accelerate", accelerate, kIcon}, {"icon_brake", brake, kIcon},
        {"icon_reverse", reverse, kIcon},     {"icon_handbrake", handbrake, kIcon},
        {"steering_wheel", wheel, 256},       {"ui_rounded", rounded, kIcon},
        {"ui_panel_rounded", panel_rounded, 256}, {"toggle_arrows", toggle_arrows, kIcon},
        {"toggle_wheel", toggle_wheel, kIcon}, {"icon_arrow", arrow, kIcon},
        {"icon_flag", flag, 64},
    };
    std::vector<std::string> names;
    for (const auto& icon : icons) {
        // Captured by value because the table is local and gone once this function returns, while
        // the drawing may run much later. The copied name pointer stays good since it points at a
        // string literal.
        assets.add_made_on_use<Texture>(icon.name, [icon] {
            VectorCanvas v(icon.size);
            icon.draw(v);
            return v.texture(icon.name);
        });
        names.emplace_back(icon.name);
    }
    return names;
}

}  // namespace engine
