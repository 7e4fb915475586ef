#pragma once
// The daylight every outdoor view shares: a warm sun, a sky that fades from a deep zenith to a
// pale horizon, and distance haze of the horizon's colour, so the far edge of the world
// dissolves into the sky instead of ending.
#include <cstddef>
#include <memory>

#include "engine/core/math.h"

namespace engine {

struct Mesh;

struct SkyLook {
    Color zenith{0.24f, 0.48f, 0.82f, 1};
    Color horizon{0.80f, 0.87f, 0.92f, 1};   // also the haze colour
    Color sun{1.0f, 0.95f, 0.84f, 1};
    Color ground_bounce{0.42f, 0.40f, 0.34f, 1};  // ambient from below
    Vec3 to_sun{0.47f, 0.57f, -0.67f};            // unit vector, about 35 degrees up
    float haze_start = 140;  // units from the eye where the haze begins
    float haze_end = 900;    // and where it hides everything

    friend bool operator==(const SkyLook&, const SkyLook&) = default;
};

const SkyLook& sky_look();

// The haze's end never lies beyond a camera's far plane, so nothing is cut off in plain view.
float haze_end_for(const SkyLook& sky, float far_plane);

// A dome of radius 1 round the origin with the gradient, a sun disc and a few flat clouds in
// vertex colours (alpha for the clouds' soft edge). Below the horizon it keeps the haze colour.
std::shared_ptr<Mesh> make_sky_mesh(const SkyLook& sky);
// How many of its first indices draw the dome itself, which covers what it draws: the sun and
// the clouds after them are the only see-through parts.
size_t sky_dome_index_count();

}  // namespace engine
