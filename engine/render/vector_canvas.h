#pragma once
// Shapes drawn into a square texture with smooth edges: the HUD's icons are made this way at
// start-up, so they stay sharp at their size and the game ships no image files. Coordinates
// run from 0 to 1 across the picture, y up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

class VectorCanvas {
public:
    explicit VectorCanvas(int size);

    void circle(Vec2 centre, float radius, const Color& c);
    // A ring of `width` round `radius`, from angle a0 to a1 (degrees, counter-clockwise from
    // +x); the whole ring when a1 - a0 >= 360.
    void arc(Vec2 centre, float radius, float width, float a0, float a1, const Color& c);
    void rounded_rect(Vec2 min, Vec2 max, float corner, const Color& c);
    // A thick line with round ends.
    void line(Vec2 a, Vec2 b, float width, const Color& c);
    // A convex polygon, corners in either order round it.
    void polygon(const std::vector<Vec2>& corners, const Color& c);
    // Clears a round hole in what is drawn.
    void erase_circle(Vec2 centre, float radius);

    std::shared_ptr<Texture> texture(std::string name) const;
    // Coverage (alpha) at a point, for tests.
    float alpha_at(Vec2 p) const;

private:
    template <class Distance>
    void fill(Vec2 lo, Vec2 hi, const Color& c, Distance distance, bool erase = false);

    int size_;
    std::vector<Color> pixels_;  // straight alpha, rows from the bottom
};

}  // namespace engine
