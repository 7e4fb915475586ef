/*
 * Paints RGBA8 pictures on the CPU. Each maker takes a clear canvas from blank and fills it
 * through set_pixel, which turns float colours into bytes and drops writes outside the picture.
 * Once free_cpu_copy has run, pixel returns clear and set_pixel does nothing, so all painting has
 * to come first.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamped before the cast, so a colour above 1 stays at 255 instead of wrapping; 0.5 becomes 128.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Lattice value in 0..1 from an integer hash, so noise needs no generator state.
float lattice(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the same cell and seed give the same value on
    // each call.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}
}  // namespace

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || cpu_copy_freed()) return {0, 0, 0, 0};
    // Widened to size_t before multiplying, so a large picture cannot overflow int. With a width
    // of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::set_pixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || cpu_copy_freed()) return;
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

// Swapping with an empty vector releases the memory, which clear() would keep. Width and height
// stay, and cpu_copy_freed relies on that.
void Texture::free_cpu_copy() { std::vector<std::uint8_t>().swap(pixels); }

std::shared_ptr<Texture> Texture::blank(std::string name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    t->pixels.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
    return t;
}

std::shared_ptr<Texture> Texture::solid(std::string name, int width, int height, const Color& c) {
    auto t = blank(std::move(name), width, height);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->set_pixel(x, y, c);
    return t;
}

std::shared_ptr<Texture> Texture::checker(std::string name, int width, int height, int cell, const Color& a,
                                          const Color& b) {
    auto t = blank(std::move(name), width, height);
    // At least 1, since the loop divides by it.
    cell = std::max(1, cell);
    // The parity of the two cell indices picks the colour: with cells of 8, pixel (9, 3) is in
    // cell (1, 0), an odd sum, so it gets b.
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->set_pixel(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
    return t;
}

std::shared_ptr<Texture> Texture::stripes(std::string name, int width, int height, int band, const Color& a,
                                          const Color& b, bool vertical) {
    auto t = blank(std::move(name), width, height);
    band = std::max(1, band);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) t->set_pixel(x, y, (((vertical ? x : y) / band) % 2 == 0) ? a : b);
    return t;
}

std::shared_ptr<Texture> Texture::noise(std::string name, int width, int height, int cell, unsigned seed,
                                        const Color& a, const Color& b) {
    auto t = blank(std::move(name), width, height);
    cell = std::max(1, cell);
    // Its slope is zero at 0 and 1, so the blend shows no crease where cells meet.
    auto smooth = [](float f) { return f * f * (3 - 2 * f); };
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            // With cells of 8, x = 10 lies in cell 1, a quarter of the way across, which smooth
            // turns into about 0.16.
            const int cx = x / cell, cy = y / cell;
            const float fx = smooth(static_cast<float>(x % cell) / cell);
            const float fy = smooth(static_cast<float>(y % cell) / cell);
            // Blends the cell's corner values along x, then the two results along y. Neighbouring
            // cells share corners, so the noise is continuous.
            const float bottom = lattice(cx, cy, seed) + (lattice(cx + 1, cy, seed) - lattice(cx, cy, seed)) * fx;
            const float top = lattice(cx, cy + 1, seed) + (lattice(cx + 1, cy + 1, seed) - lattice(cx, cy + 1, seed)) * fx;
            t->set_pixel(x, y, mix(a, b, bottom + (top - bottom) * fy));
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::disc(std::string name, int size, float inner, const Color& c) {
    auto t = blank(std::move(name), size, size);
    const float r = t->width * 0.5f;
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            // Measured from the pixel's centre as a share of the radius. At size 4, pixel (0, 0)
            // is at 1.06 and stays clear, while (1, 0) is at 0.79 and is filled when inner is 0.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d <= 1 && d >= inner) t->set_pixel(x, y, c);
        }
    }
    return t;
}

}  // namespace engine
