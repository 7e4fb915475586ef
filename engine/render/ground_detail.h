#pragma once
// The detail a ground kind adds to a plain material: patches of brighter and darker colour a
// few metres wide, a finer grain in them and, for some kinds, a drift of hue in the patches.
// Worked out in the window's shader from world positions and one noise picture that tiles, read
// once a pixel along axes turned against the world's (and, on walls, the height's).
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Texture;

enum class Ground { None, Asphalt, Concrete, Grass, Sand, Dirt, Rock, Snow };

// The names scene files give the kinds ("none" included), in the enum's order.
std::span<const std::string_view> ground_names();
std::optional<Ground> ground_from_name(std::string_view name);

struct GroundDetail {
    // How far the shade swings either way (a share of the colour) with the patches and the grain.
    float patches = 0, grain = 0;
    // The size in metres over which the patches' pattern runs (the grain is finer in it).
    float patch_size = 20;
    // The colour the patches lean to (a factor on the base colour) and how far.
    Color tint{1, 1, 1, 1};
    float tint_amount = 0;
    // Height against width of the patches: above 1, bands that lie along the level (rock strata).
    float layering = 1;
};

const GroundDetail& ground_detail(Ground kind);

// The noise the detail samples: RGBA, each channel its own smooth noise (R and B broad, G
// finer, A per pixel), tiling seamlessly on a square of kNoiseSide pixels. Made once.
inline constexpr int kGroundNoiseSide = 256;
const std::shared_ptr<Texture>& ground_noise();

}  // namespace engine
