#include "app/app_icon.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "engine/render/vector_canvas.h"

namespace app {

namespace {
using engine::Color;
using engine::Vec2;

const Color kTile{0.08f, 0.12f, 0.28f, 1};
const Color kRed{0.92f, 0.16f, 0.14f, 1};
const Color kBlue{0.18f, 0.46f, 0.98f, 1};
const Color kChrome{0.78f, 0.8f, 0.84f, 1};
const Color kFur{0.66f, 0.45f, 0.26f, 1};
const Color kEar{0.36f, 0.22f, 0.12f, 1};
const Color kMuzzle{0.9f, 0.8f, 0.64f, 1};
const Color kDark{0.06f, 0.05f, 0.05f, 1};

// Half a disc, flat side down, as a fan of corners.
std::vector<Vec2> half_disc(Vec2 centre, float radius, float from_deg, float to_deg) {
    std::vector<Vec2> corners{centre};
    for (int i = 0; i <= 24; ++i) {
        const float a = (from_deg + (to_deg - from_deg) * static_cast<float>(i) / 24) * 3.14159265f / 180;
        corners.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return corners;
}

void draw(engine::VectorCanvas& v) {
    v.rounded_rect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f, kTile);
    // The siren: a red and a blue half of the dome, its light thrown to both sides.
    const Vec2 dome{0.5f, 0.76f};
    v.line({0.2f, 0.86f}, {0.3f, 0.8f}, 0.04f, kRed);
    v.line({0.8f, 0.86f}, {0.7f, 0.8f}, 0.04f, kBlue);
    v.polygon(half_disc(dome, 0.13f, 90, 180), kRed);
    v.polygon(half_disc(dome, 0.13f, 0, 90), kBlue);
    v.rounded_rect({0.34f, 0.68f}, {0.66f, 0.77f}, 0.03f, kChrome);
    // The dog's head: ears, face, muzzle, eyes and nose.
    v.polygon({{0.2f, 0.58f}, {0.34f, 0.64f}, {0.3f, 0.3f}}, kEar);
    v.polygon({{0.8f, 0.58f}, {0.7f, 0.3f}, {0.66f, 0.64f}}, kEar);
    v.circle({0.5f, 0.42f}, 0.22f, kFur);
    v.circle({0.5f, 0.3f}, 0.12f, kMuzzle);
    v.circle({0.42f, 0.48f}, 0.035f, kDark);
    v.circle({0.58f, 0.48f}, 0.035f, kDark);
    v.circle({0.5f, 0.34f}, 0.05f, kDark);
}
}  // namespace

bool write_icon_png(const std::string& file, int size) {
    if (size < 8 || size > 1024) return false;
    engine::VectorCanvas canvas(size);
    draw(canvas);
    const auto texture = canvas.texture("app_icon");
    stbi_flip_vertically_on_write(1);  // the canvas's rows start at the bottom
    return stbi_write_png(file.c_str(), texture->width, texture->height, 4, texture->pixels.data(), texture->width * 4) != 0;
}

}  // namespace app
