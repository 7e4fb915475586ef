/*
 * Draws shapes by signed distance: each one gives fill() a bounding box and a function that is
 * negative inside and positive outside, in canvas units. fill() turns that into coverage per pixel
 * and blends it into a float buffer, which texture() finally rounds to bytes. Order matters, as
 * later shapes cover earlier ones and erasing affects only what is already drawn.
 */
#include "engine/render/vector_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line and clamps to the ends. A segment of no length falls back to the
// distance to a, so line() with equal ends draws a dot.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(p, a + ab * t);
}
}  // namespace

// size_ is declared before pixels_ and so is set first; the buffer's length depends on that.
VectorCanvas::VectorCanvas(int size) : size_(std::max(1, size)), pixels_(static_cast<size_t>(size_) * size_, Color{1, 1, 1, 0}) {}

template <class Distance>
void VectorCanvas::fill(Vec2 lo, Vec2 hi, const Color& c, Distance distance, bool erase) {
    const float px = 1.f / size_;
    // The box grows by a pixel because the soft edge reaches past the outline, and is cut to the
    // canvas so shapes may overrun it.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * size_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * size_)) - 1);
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(hi.x * size_)) + 1);
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(hi.y * size_)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p((x + 0.5f) * px, (y + 0.5f) * px);
            // Signed distance in pixels: half a pixel of soft edge each side.
            const float cover = std::clamp(0.5f - distance(p) / px, 0.f, 1.f) * c.a;
            // A centre on the outline is half covered; half a pixel inside gives full cover, half
            // a pixel outside none.
            if (cover <= 0) continue;
            Color& d = pixels_[static_cast<size_t>(y) * size_ + x];
            if (erase) {
                // Only alpha shrinks. The colour left behind has no weight once alpha is 0.
                d.a *= 1 - cover;
                continue;
            }
            // Source-over blending with straight alpha, hence the division by the new alpha. Red
            // at half cover on a clear pixel gives alpha 0.5 and still pure red, untouched by the
            // clear pixel's white.
            const float a = cover + d.a * (1 - cover);
            if (a <= 0) continue;
            d.r = (c.r * cover + d.r * d.a * (1 - cover)) / a;
            d.g = (c.g * cover + d.g * d.a * (1 - cover)) / a;
            d.b = (c.b * cover + d.b * d.a * (1 - cover)) / a;
            d.a = a;
        }
    }
}

void VectorCanvas::circle(Vec2 centre, float radius, const Color& c) {
    fill(centre - Vec2(radius), centre + Vec2(radius), c, [&](Vec2 p) { return glm::distance(p, centre) - radius; });
}

void VectorCanvas::erase_circle(Vec2 centre, float radius) {
    // The colour is unused when erasing, but its alpha of 1 makes the hole complete.
    fill(centre - Vec2(radius), centre + Vec2(radius), Color{0, 0, 0, 1},
         [&](Vec2 p) { return glm::distance(p, centre) - radius; }, true);
}

void VectorCanvas::arc(Vec2 centre, float radius, float width, float a0, float a1, const Color& c) {
    const float reach = radius + width;
    const bool whole = a1 - a0 >= 360;
    const float r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
    // The ends of the ring's centre line; distances to them give a partial arc its round caps.
    const Vec2 e0 = centre + Vec2(std::cos(r0), std::sin(r0)) * radius;
    const Vec2 e1 = centre + Vec2(std::cos(r1), std::sin(r1)) * radius;
    fill(centre - Vec2(reach), centre + Vec2(reach), c, [&](Vec2 p) {
        const Vec2 d = p - centre;
        if (!whole) {
            // atan2 gives -180 to 180 degrees, so the angle is raised by whole turns until it
            // reaches the start. For an arc from 300 to 420, a point at 30 becomes 390 and is
            // inside; one at 180 becomes 540 and is measured to the caps.
            float a = std::atan2(d.y, d.x);
            while (a < r0) a += 2 * kPi;
            if (a > r1) return std::min(glm::distance(p, e0), glm::distance(p, e1)) - width * 0.5f;
        }
        return std::abs(glm::length(d) - radius) - width * 0.5f;
    });
}

void VectorCanvas::rounded_rect(Vec2 min, Vec2 max, float corner, const Color& c) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A corner larger than half the shorter side would not fit: a 0.4 by 0.2 box limits it to 0.1,
    // giving a pill shape.
    corner = std::min({corner, half.x, half.y});
    fill(min, max, c, [&](Vec2 p) {
        // Symmetry folds the point into one quadrant, measured from the box shrunk by the corner
        // radius. With half sizes 0.3 and 0.2 and corner 0.05, the centre gives q = (-0.25, -0.15)
        // and a distance of -0.2, that to the nearest side.
        const Vec2 q = glm::abs(p - centre) - half + Vec2(corner);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - corner;
    });
}

void VectorCanvas::line(Vec2 a, Vec2 b, float width, const Color& c) {
    const float h = width * 0.5f;
    fill(glm::min(a, b) - Vec2(h), glm::max(a, b) + Vec2(h), c, [&](Vec2 p) { return segment_distance(p, a, b) - h; });
}

void VectorCanvas::polygon(const std::vector<Vec2>& corners, const Color& c) {
    if (corners.size() < 3) return;
    Vec2 lo = corners[0], hi = corners[0];
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
        // Sums to twice the signed area; only its sign is used, to accept corners in either order.
        area += cross2(corners[i], corners[(i + 1) % corners.size()]);
    }
    const float turn = area >= 0 ? 1.f : -1.f;
    fill(lo, hi, c, [&](Vec2 p) {
        // Outside any edge: the distance to the outline; inside all: minus the nearest edge.
        float inside = -1e9f, outside = 1e9f;
        bool out = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            // Distance from the edge's line, positive on the inner side.
            const float side = cross2(b - a, p - a) * turn / std::max(glm::distance(a, b), 1e-6f);
            if (side < 0) out = true;
            inside = std::max(inside, -side);
            outside = std::min(outside, segment_distance(p, a, b));
        }
        // Beyond a right-angled corner by 3 and 4 pixels, the edge lines alone would say 4, but
        // the outline is 5 away.
        return out ? outside : inside;
    });
}

std::shared_ptr<Texture> VectorCanvas::texture(std::string name) const {
    auto t = Texture::solid(std::move(name), size_, size_, {1, 1, 1, 0});
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) t->set_pixel(x, y, pixels_[static_cast<size_t>(y) * size_ + x]);
    return t;
}

float VectorCanvas::alpha_at(Vec2 p) const {
    const int x = std::clamp(static_cast<int>(p.x * size_), 0, size_ - 1);
    // A coordinate of 1 would index one past the end, so it is clamped to the last pixel.
    const int y = std::clamp(static_cast<int>(p.y * size_), 0, size_ - 1);
    return pixels_[static_cast<size_t>(y) * size_ + x].a;
}

}  // namespace engine
