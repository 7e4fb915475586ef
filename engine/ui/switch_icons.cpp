/*
 * Builds the switch icons from distance functions instead of image files. Small factories return
 * closures that measure how far a point lies from a capsule, ellipse, polygon or ring arc. An icon
 * is a list of them: draw() samples the list at each pixel centre, takes the smallest distance and
 * turns it into alpha. add_switch_icons() only registers makers by name, so no pixels exist until
 * an icon is first used.
 */
#include "engine/ui/switch_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr int kSize = 96;
constexpr float kPi = 3.14159265f;

// A shape as a signed distance in pixels (negative inside), at a point of the picture whose
// origin is the bottom-left corner and whose side is 1.
using Shape = std::function<float(float x, float y)>;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Measures to the nearest point of the segment: t is the projection onto it, held to 0..1 so that
// the ends come out round. The two ends must differ, as their squared distance is the divisor.
Shape capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        return length(px - dx * t, py - dy * t) - radius;
    };
}

Shape ellipse(float cx, float cy, float rx, float ry, float degrees) {
    const float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    return [=](float x, float y) {
        // Scales the point to a unit circle in the ellipse's own axes. With radii 0.12 and 0.085,
        // a point 0.012 beyond the long end gives (1.1 - 1) * 0.085 = 0.0085.
        const float u = ((x - cx) * c + (y - cy) * s) / rx, v = (-(x - cx) * s + (y - cy) * c) / ry;
        return (length(u, v) - 1) * std::min(rx, ry);  // near enough at the edge for smoothing
    };
}

// A convex polygon, counter-clockwise.
Shape polygon(std::vector<std::pair<float, float>> points) {
    return [=](float x, float y) {
        float inside = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            auto [ax, ay] = points[i];
            auto [bx, by] = points[(i + 1) % points.size()];
            const float nx = by - ay, ny = ax - bx, n = length(nx, ny);
            // The normal points outward only for counter-clockwise points; the largest edge
            // distance decides, so one positive value means outside.
            inside = std::max(inside, ((x - ax) * nx + (y - ay) * ny) / n);
        }
        return inside;
    };
}

// An arc of a ring about (cx, cy), between the angles (degrees from +x).
Shape arc(float cx, float cy, float radius, float width, float from, float to) {
    return [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx) * 180 / kPi;
        // A whole picture side away leaves the pixel clear, so the ends are cut straight. atan2
        // gives -180..180, so an arc cannot cross the -x axis.
        if (a < from || a > to) return 1.f;
        return std::abs(length(x - cx, y - cy) - radius) - width;
    };
}

std::shared_ptr<Texture> draw(const char* name, const std::vector<Shape>& shapes) {
    auto t = Texture::solid(name, kSize, kSize, {1, 1, 1, 0});
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const float x = (px + 0.5f) / kSize, y = (py + 0.5f) / kSize;
            float d = 1e9f;
            for (const Shape& s : shapes) d = std::min(d, s(x, y));
            // d is a fraction of the side, so d * kSize is in pixels: cover is 0.5 on the edge, 1
            // half a pixel inside and 0 half a pixel outside.
            const float cover = std::clamp(0.5f - d * kSize, 0.f, 1.f);  // one pixel of smoothing
            t->set_pixel(px, py, {1, 1, 1, cover});
        }
    return t;
}

std::vector<Shape> note() {  // two beamed notes
    return {ellipse(0.3f, 0.27f, 0.12f, 0.085f, 20), ellipse(0.7f, 0.35f, 0.12f, 0.085f, 20),
            capsule(0.405f, 0.3f, 0.405f, 0.8f, 0.03f), capsule(0.805f, 0.38f, 0.805f, 0.88f, 0.03f),
            polygon({{0.375f, 0.72f}, {0.835f, 0.8f}, {0.835f, 0.91f}, {0.375f, 0.83f}})};
}

std::vector<Shape> speaker() {
    return {polygon({{0.12f, 0.38f}, {0.3f, 0.38f}, {0.3f, 0.62f}, {0.12f, 0.62f}}),
            polygon({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}})};
}

std::vector<Shape> with(std::vector<Shape> shapes, std::initializer_list<Shape> more) {
    shapes.insert(shapes.end(), more);
    return shapes;
}

Shape strike() { return capsule(0.14f, 0.86f, 0.86f, 0.14f, 0.05f); }
}  // namespace

void add_switch_icons(Assets& assets) {
    // Drawn when first looked for: only the settings panel shows them.
    const auto add = [&](const char* name, std::function<std::vector<Shape>()> shapes) {
        // The maker runs after this function has returned, so it holds its own copy of shapes;
        // name stays a bare pointer, which the string literals below outlive.
        assets.add_made_on_use<Texture>(name, [name, shapes] { return draw(name, shapes()); });
    };
    add("icon_music", [] { return note(); });
    add("icon_music_off", [] { return with(note(), {strike()}); });
    add("icon_sound", [] {
        return with(speaker(), {arc(0.52f, 0.5f, 0.17f, 0.035f, -50, 50), arc(0.52f, 0.5f, 0.3f, 0.035f, -50, 50)});
    });
    add("icon_sound_off", [] {
        return with(speaker(), {capsule(0.64f, 0.36f, 0.88f, 0.64f, 0.035f), capsule(0.64f, 0.64f, 0.88f, 0.36f, 0.035f)});
    });
}

}  // namespace engine
