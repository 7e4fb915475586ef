/*
 * Draws four small pictures from plain shapes and registers them as textures under fixed names.
 * Each drawing function paints on a canvas whose coordinates run from 0 to 1 with y upwards, back
 * to front, so a later shape covers an earlier one and the order of calls is part of the picture.
 * add_ad_art ties each function to its name, and the drawing itself waits until the texture is
 * first used.
 */
#include "app/window/ad_art.h"

#include "engine/render/car_models.h"
#include "engine/render/texture.h"
#include "engine/render/vector_canvas.h"

namespace app {

namespace {
using engine::Color;
using engine::Vec2;
using engine::VectorCanvas;

// The game's palette: the police truck's body, stripe and light bar, the dogs' coats.
const Color kBody{0.957f, 0.957f, 0.957f, 1};
const Color kStripe{0.122f, 0.227f, 0.576f, 1};
const Color kRed{0.898f, 0.224f, 0.208f, 1};
const Color kBlue{0.118f, 0.388f, 0.914f, 1};
const Color kGlass{0.55f, 0.78f, 0.95f, 1};
const Color kTyre{0.08f, 0.08f, 0.09f, 1};
const Color kArch{0.2f, 0.2f, 0.22f, 1};
const Color kChrome{0.78f, 0.8f, 0.84f, 1};
const Color kRail{0.72f, 0.74f, 0.78f, 1};
const Color kFur{0.66f, 0.45f, 0.26f, 1};
const Color kFurDark{0.5f, 0.33f, 0.18f, 1};
const Color kEar{0.36f, 0.22f, 0.12f, 1};
const Color kMuzzle{0.9f, 0.8f, 0.64f, 1};
const Color kInk{0.06f, 0.05f, 0.05f, 1};
const Color kGold{1, 0.8f, 0.2f, 1};
const Color kGoldDark{0.62f, 0.46f, 0.1f, 1};
// The one see-through colour here. Each picture draws its shadow first, so the rest stands on top
// of it.
const Color kShadow{0, 0, 0, 0.3f};

// Three discs, largest first, each leaving a ring of the one before. The arch reaches 1.18 times
// the radius, so a wheel of 0.1 covers 0.118 around its centre.
void wheel(VectorCanvas& v, Vec2 at, float radius = 0.1f) {
    v.circle(at, radius * 1.18f, kArch);
    v.circle(at, radius, kTyre);
    v.circle(at, radius * 0.45f, kChrome);
}

void truck(VectorCanvas& v) {
    v.rounded_rect({0.08f, 0.18f}, {0.92f, 0.23f}, 0.025f, kShadow);
    // The dog looks out of the bed.
    v.polygon({{0.42f, 0.66f}, {0.47f, 0.68f}, {0.43f, 0.76f}}, kEar);
    // The head spans y 0.535 to 0.665. The rail, drawn later up to 0.55, hides its lower edge,
    // which puts the dog behind the side of the bed.
    v.circle({0.42f, 0.6f}, 0.065f, kFur);
    v.rounded_rect({0.43f, 0.56f}, {0.52f, 0.61f}, 0.025f, kMuzzle);
    v.circle({0.52f, 0.595f}, 0.014f, kInk);
    v.circle({0.44f, 0.625f}, 0.01f, kInk);
    v.rounded_rect({0.06f, 0.3f}, {0.95f, 0.52f}, 0.045f, kBody);
    v.rounded_rect({0.08f, 0.5f}, {0.55f, 0.55f}, 0.015f, kRail);
    v.rounded_rect({0.55f, 0.46f}, {0.86f, 0.7f}, 0.06f, kBody);
    v.rounded_rect({0.6f, 0.54f}, {0.69f, 0.65f}, 0.02f, kGlass);
    v.polygon({{0.72f, 0.54f}, {0.84f, 0.54f}, {0.79f, 0.65f}, {0.72f, 0.65f}}, kGlass);
    // Drawn after the cab and the body so that it runs unbroken across both.
    v.rounded_rect({0.06f, 0.39f}, {0.95f, 0.44f}, 0.01f, kStripe);
    // The two halves of the light bar meet at x 0.7 and rest on the cab's top edge at y 0.7.
    v.rounded_rect({0.61f, 0.7f}, {0.7f, 0.74f}, 0.015f, kRed);
    v.rounded_rect({0.7f, 0.7f}, {0.79f, 0.74f}, 0.015f, kBlue);
    v.rounded_rect({0.92f, 0.45f}, {0.96f, 0.5f}, 0.01f, Color{1, 0.9f, 0.55f, 1});  // headlight
    v.line({0.965f, 0.32f}, {0.965f, 0.48f}, 0.025f, kArch);                         // bull bar
    // Centred at y 0.3 with the default radius of 0.1, the tyres touch down at 0.2, within the
    // shadow's band.
    wheel(v, {0.26f, 0.3f});
    wheel(v, {0.76f, 0.3f});
}

// The suspect's car: the road's red saloon from its side, nose to the right, drawn from the
// same outlines as the car in the levels.
void car(VectorCanvas& v) {
    const Color paint{0.82f, 0.2f, 0.16f, 1};
    const Color tinted{0.16f, 0.2f, 0.26f, 1};
    const engine::CarSide& side = engine::saloon_side();
    // An x of -2.3 lands at 0.05 and 2.3 at 0.95. Heights use the same scale, so the car keeps its
    // proportions, and a y of 0 lands on 0.2.
    constexpr float kScale = 0.9f / 4.6f, kGround = 0.2f;  // the car's 4.6 units across 0.9 of the picture
    auto place = [](Vec2 p) { return Vec2{0.5f + p.x * kScale, kGround + p.y * kScale}; };
    auto draw = [&](const std::vector<Vec2>& outline, const Color& c) {
        std::vector<Vec2> corners;
        for (Vec2 p : outline) corners.push_back(place(p));
        v.polygon(corners, c);
    };
    v.rounded_rect({0.06f, 0.17f}, {0.94f, 0.22f}, 0.025f, kShadow);
    // Glass goes first, so the roof and the pillar frame it and the body covers whatever reaches
    // below the window line.
    draw(side.glass, tinted);
    draw(side.roof, paint);
    draw({{-0.46f, 0.9f}, {-0.34f, 0.9f}, {-0.34f, 1.41f}, {-0.46f, 1.41f}}, paint);  // the pillar between the doors
    draw(side.body, paint);
    draw({{-2.1f, 0.6f}, {2.15f, 0.6f}, {2.16f, 0.66f}, {-2.12f, 0.66f}}, Color{0.55f, 0.1f, 0.08f, 1});  // waist line
    draw({{2.1f, 0.62f}, {2.24f, 0.62f}, {2.2f, 0.74f}, {2.1f, 0.76f}}, Color{1, 0.9f, 0.55f, 1});      // headlamp
    // The hub sits one wheel radius above the car's zero height, so the tyre's lowest point is
    // exactly on kGround. The radius is scaled like the outlines.
    for (float axle : side.axles) wheel(v, place({axle, side.wheel_radius}), side.wheel_radius * kScale);
}

void dog(VectorCanvas& v) {
    v.rounded_rect({0.2f, 0.15f}, {0.78f, 0.2f}, 0.025f, kShadow);
    v.line({0.26f, 0.52f}, {0.12f, 0.68f}, 0.05f, kFurDark);  // tail up
    // The legs start at y 0.44, inside the body drawn next (0.38 to 0.6), which hides their upper
    // ends.
    for (const auto& [hip, foot] : {std::pair(Vec2(0.3f, 0.44f), Vec2(0.26f, 0.18f)), std::pair(Vec2(0.38f, 0.44f), Vec2(0.42f, 0.18f)),
                                     std::pair(Vec2(0.58f, 0.44f), Vec2(0.55f, 0.18f)), std::pair(Vec2(0.66f, 0.44f), Vec2(0.7f, 0.18f))})
        v.line(hip, foot, 0.065f, kFurDark);
    v.rounded_rect({0.22f, 0.38f}, {0.7f, 0.6f}, 0.11f, kFur);
    // The neck, bridging the body and the head circle that is drawn over its top.
    v.polygon({{0.58f, 0.5f}, {0.7f, 0.56f}, {0.78f, 0.72f}, {0.64f, 0.76f}}, kFur);
    // The police vest with its yellow band.
    v.rounded_rect({0.38f, 0.39f}, {0.6f, 0.6f}, 0.04f, kStripe);
    v.rounded_rect({0.38f, 0.47f}, {0.6f, 0.51f}, 0.01f, kGold);
    v.circle({0.74f, 0.72f}, 0.1f, kFur);
    v.rounded_rect({0.76f, 0.63f}, {0.92f, 0.72f}, 0.04f, kMuzzle);
    v.circle({0.915f, 0.7f}, 0.024f, kInk);
    v.circle({0.77f, 0.755f}, 0.016f, kInk);
    v.polygon({{0.64f, 0.77f}, {0.72f, 0.8f}, {0.65f, 0.93f}}, kEar);
}

void trophy(VectorCanvas& v) {
    v.rounded_rect({0.28f, 0.1f}, {0.72f, 0.14f}, 0.02f, kShadow);
    // Angles are in degrees: 90 to 270 is the left half of a ring, -90 to 90 the right half. The
    // cup drawn next covers their inner ends.
    v.arc({0.3f, 0.66f}, 0.1f, 0.04f, 90, 270, kGoldDark);
    v.arc({0.7f, 0.66f}, 0.1f, 0.04f, -90, 90, kGoldDark);
    v.polygon({{0.28f, 0.8f}, {0.72f, 0.8f}, {0.64f, 0.5f}, {0.36f, 0.5f}}, kGold);
    // Rounds off the cup: its width of 0.36 to 0.64 matches the narrow end of the tapered shape
    // above.
    v.circle({0.5f, 0.55f}, 0.14f, kGold);
    // The stem's top at 0.44 overlaps the cup's bottom at 0.41, so no gap shows between them.
    v.rounded_rect({0.46f, 0.28f}, {0.54f, 0.44f}, 0.02f, kGoldDark);
    v.rounded_rect({0.32f, 0.14f}, {0.68f, 0.28f}, 0.03f, kGoldDark);
    v.rounded_rect({0.4f, 0.18f}, {0.6f, 0.24f}, 0.01f, kGold);
    v.circle({0.44f, 0.66f}, 0.035f, Color{1, 0.95f, 0.7f, 1});  // shine
}
}  // namespace

// A name that already has a texture is skipped, so art loaded earlier under that name is kept and
// a second call does not replace the first one's entries.
void add_ad_art(engine::Assets& assets) {
    const struct {
        const char* name;
        void (*draw)(VectorCanvas&);
    } pictures[] = {{"ad_truck", truck}, {"ad_car", car}, {"ad_dog", dog}, {"ad_trophy", trophy}};
    for (const auto& p : pictures)
        if (!assets.find<engine::Texture>(p.name))
            assets.add_made_on_use<engine::Texture>(p.name, [p] {
                // Runs after add_ad_art may have returned, which is why the entry is captured by
                // copy: the pictures array is a local and would be gone.
                VectorCanvas v(256);
                p.draw(v);
                return v.texture(p.name);
            });
}

}  // namespace app
