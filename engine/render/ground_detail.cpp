/*
 * Ties each ground kind to its name, its detail numbers and the one noise picture they share. The
 * enum value is the index into both tables, so the names, the details and the enum must keep the
 * same order. The picture is built up in layers: lattice hashes whole cells, smooth_noise blends
 * between them, octaves sums several sizes, and ground_noise writes the four channels on its first
 * call and returns that same texture afterwards.
 */
#include "engine/render/ground_detail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 8> kNames{"none", "asphalt", "concrete", "grass", "sand", "dirt", "rock", "snow"};

// Tuned by eye on the levels at 1280x720: enough to break a wide area up, never a pattern.
const std::array<GroundDetail, 8> kDetails{{
    {},
    {.patches = 0.12f, .grain = 0.16f, .patch_size = 14, .tint = {1.08f, 1.02f, 0.9f, 1}, .tint_amount = 0.5f},
    {.patches = 0.09f, .grain = 0.08f, .patch_size = 9, .tint = {1.06f, 1.03f, 0.92f, 1}, .tint_amount = 0.7f},
    {.patches = 0.16f, .grain = 0.16f, .patch_size = 24, .tint = {1.22f, 1.1f, 0.62f, 1}, .tint_amount = 0.7f},
    {.patches = 0.09f, .grain = 0.12f, .patch_size = 30, .tint = {0.9f, 0.86f, 0.8f, 1}, .tint_amount = 0.6f},
    {.patches = 0.18f, .grain = 0.18f, .patch_size = 11, .tint = {0.82f, 0.78f, 0.74f, 1}, .tint_amount = 0.6f},
    {.patches = 0.16f, .grain = 0.16f, .patch_size = 8, .tint = {1.12f, 1.0f, 0.86f, 1}, .tint_amount = 0.6f, .layering = 5},
    {.patches = 0.05f, .grain = 0.06f, .patch_size = 35, .tint = {0.9f, 0.95f, 1.06f, 1}, .tint_amount = 0.7f},
}};

// A lattice value in 0..1, the lattice wrapping every `period` cells so the picture tiles.
float lattice(int x, int y, int period, unsigned seed) {
    // A remainder keeps the sign of x, so adding the period lifts -1 % 4 = -1 to 3; cell 4 of 4
    // comes back as 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Folds the high bits into the low sixteen, the only ones the result keeps.
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

float smooth_noise(int x, int y, int cell, unsigned seed) {
    // The picture tiles only if `cell` divides the side evenly. With 64 there are 4 cells: at x =
    // 255 the neighbour of cell 3 is cell 4, which lattice wraps to 0, the value x = 0 starts
    // from.
    const int period = kGroundNoiseSide / cell;
    const int cx = x / cell, cy = y / cell;
    auto smooth = [](float f) { return f * f * (3 - 2 * f); };
    const float fx = smooth(static_cast<float>(x % cell) / static_cast<float>(cell));
    const float fy = smooth(static_cast<float>(y % cell) / static_cast<float>(cell));
    const float a = lattice(cx, cy, period, seed), b = lattice(cx + 1, cy, period, seed);
    const float c = lattice(cx, cy + 1, period, seed), d = lattice(cx + 1, cy + 1, period, seed);
    const float bottom = a + (b - a) * fx, top = c + (d - c) * fx;
    return bottom + (top - bottom) * fy;
}

// Octaves halving in size from `cell`, weighted by size; 0..1, most values near the middle,
// stretched back out so the shader's amounts mean what they say.
float octaves(int x, int y, int cell, int count, unsigned seed) {
    float sum = 0, weight = 0, w = 1;
    // `count` and `cell` must be at least 1, or the average below is 0 / 0. Each octave gets its
    // own seed, so the sizes do not repeat one pattern.
    for (int o = 0; o < count && cell >= 1; ++o, cell /= 2, w *= 0.5f) {
        sum += w * smooth_noise(x, y, cell, seed + static_cast<unsigned>(o) * 7919u);
        weight += w;
    }
    const float v = sum / weight;
    // 0.7 becomes 0.82, and what lies below 0.1875 or above 0.8125 ends at 0 or 1.
    return std::clamp(0.5f + (v - 0.5f) * 1.6f, 0.f, 1.f);
}
}  // namespace

std::span<const std::string_view> ground_names() { return kNames; }

std::optional<Ground> ground_from_name(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ground>(i);
    return std::nullopt;
}

const GroundDetail& ground_detail(Ground kind) { return kDetails[static_cast<size_t>(kind)]; }

const std::shared_ptr<Texture>& ground_noise() {
    // A function's static is set up once even if threads race to the first call, so the returned
    // reference stays valid.
    static const std::shared_ptr<Texture> noise = [] {
        auto t = Texture::solid("ground_noise", kGroundNoiseSide, kGroundNoiseSide, {0, 0, 0, 0});
        for (int y = 0; y < kGroundNoiseSide; ++y)
            for (int x = 0; x < kGroundNoiseSide; ++x)
                t->set_pixel(x, y, {octaves(x, y, 64, 4, 11), octaves(x, y, 16, 3, 23), octaves(x, y, 64, 3, 37),
                                    lattice(x, y, kGroundNoiseSide, 41)});
        return t;
    }();
    return noise;
}

}  // namespace engine
