/*
 * Turns the ads the simulation has on screen into coloured, textured and labelled rectangles for
 * the UI renderer. ad_overlays() asks the simulation for its placeholders and hands each to the
 * painter for its kind, which adds pieces to one shared Sheet. Painters work in top-left
 * coordinates with y down, and the Sheet flips each piece as it is stored. Pieces are drawn in the
 * order they were added, so backgrounds go first and the marks and close button last.
 */
#include "app/window/ad_overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/window/ad_art.h"
#include "services/ads/ad_simulation.h"
#include "services/ads/networks.h"

namespace app {

namespace {
using engine::Color;
using services::ads::Placeholder;
using services::ads::PlaceholderKind;
using services::ads::ScreenRect;

// The game's own colours (panels, accent, road, grass, water).
const Color kPanel{0.114f, 0.153f, 0.2f, 1};
const Color kAccent{1, 0.8f, 0.2f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};
const Color kAsphalt{0.231f, 0.247f, 0.275f, 1};
const Color kLane{0.949f, 0.949f, 0.949f, 1};
const Color kKerb{0.847f, 0.847f, 0.847f, 1};
const Color kGrass{0.416f, 0.659f, 0.31f, 1};
const Color kField{0.576f, 0.769f, 0.49f, 1};
const Color kSky{0.365f, 0.663f, 0.839f, 1};
const Color kButton{0.118f, 0.388f, 0.914f, 1};
// The last value is opacity: at 0.55 the glow of the light bar lets the scene behind it show
// through.
const Color kRed{0.898f, 0.224f, 0.208f, 0.55f};
const Color kBlue{0.118f, 0.388f, 0.914f, 0.55f};
const Color kTree{0.2f, 0.42f, 0.2f, 1};

constexpr int kCentre = 4, kLeft = 3;

// Pieces laid out from the top-left, as the networks' layout is; flipped to the UI's pixels.
class Sheet {
public:
    explicit Sheet(float screen_h) : h_(screen_h) {}

    void fill(const ScreenRect& r, Color c, std::string texture = "") { push(r, c, std::move(texture), "", 0, kWhite, kCentre); }
    // A label is a rectangle with a fully transparent face, so text goes through the same list and
    // the same flip as the filled pieces.
    void text(const ScreenRect& r, std::string line, float size, Color c = kWhite, int alignment = kCentre) {
        push(r, Color{0, 0, 0, 0}, "", std::move(line), size, c, alignment);
    }
    // The label's size follows the height of the face: a button 30 pixels high gets 15-pixel text.
    void button(const ScreenRect& r, std::string label, Color face, Color ink) {
        push(r, face, "ui_rounded", std::move(label), r.h * 0.5f, ink, kCentre);
    }
    // The mark every ad bears in its top-left corner.
    void ad_mark(const ScreenRect& ad, float scale) {
        button({ad.x + 4 * scale, ad.y + 4 * scale, 30 * scale, 18 * scale}, "Ad", kAccent, kInk);
    }
    // Moves the list out, so it is called once, after the last painter has finished.
    std::vector<OverlayRect> take() { return std::move(out_); }

private:
    void push(const ScreenRect& r, Color c, std::string texture, std::string label, float size, Color ink, int alignment) {
        // The y axis turns over here, and the lower edge becomes the first corner. On a screen 720
        // high, a piece at y 10 with height 50 spans 660 to 710 from the bottom.
        OverlayRect o{{r.x, h_ - r.y - r.h}, {r.x + r.w, h_ - r.y}, c, std::move(label), size};
        o.texture = std::move(texture);
        o.label_color = ink;
        o.label_alignment = alignment;
        out_.push_back(std::move(o));
    }

    // Must be the height the placeholders were laid out for, or the flipped pieces shift up or
    // down.
    float h_;
    std::vector<OverlayRect> out_;
};

// A square picture whose art stands on `ground` (the art's feet are at a fifth of its height).
ScreenRect standing(float x, float ground, float side) { return {x, ground - side * 0.8f, side, side}; }

void banner(Sheet& s, const ScreenRect& r) {
    // Sizes are written for a banner 50 high and scaled by k, so a banner 100 high doubles the
    // text, button and gaps.
    const float k = r.h / 50;
    s.fill(r, kPanel);
    s.fill({r.x, r.y + r.h - 3 * k, r.w, 3 * k}, kAccent);
    // At k = 1 the picture is 75 square with its feet 45 down, so its box runs from 15 above the
    // banner to 10 below it.
    s.fill(standing(r.x + 2 * k, r.y + r.h * 0.9f, r.h * 1.5f), kWhite, "ad_truck");
    // The text starts after the picture, which ends at 77 units, and stops 4 units before the
    // button. A banner 320 by 50 leaves it 320 - 82 - 76 = 162 pixels.
    const float text_x = r.x + 82 * k, text_w = r.w - 82 * k - 76 * k;
    s.text({text_x, r.y + 4 * k, text_w, 22 * k}, "SIRENHOUND", 18 * k, kWhite, kLeft);
    s.text({text_x, r.y + 26 * k, text_w, 18 * k}, "Chase. Catch. Collect.", 13 * k, kAccent, kLeft);
    s.button({r.x + r.w - 72 * k, r.y + 9 * k, 64 * k, 30 * k}, "PLAY", kButton, kWhite);
    s.ad_mark(r, k * 0.7f);
}

void rectangle(Sheet& s, const ScreenRect& r) {
    // Sizes scale with the width, against a design 300 wide, while the grass and the ground lines
    // are fractions of the height.
    const float k = r.w / 300;
    s.fill(r, kPanel);
    s.fill({r.x, r.y + r.h * 0.58f, r.w, r.h * 0.2f}, kGrass);
    s.text({r.x, r.y + 24 * k, r.w, 28 * k}, "MEET THE K9 SQUAD", 24 * k);
    s.text({r.x, r.y + 54 * k, r.w, 18 * k}, "A nose for every suspect", 15 * k, kAccent);
    // Both pictures stand inside the grass band, which covers 0.58 to 0.78 of the height. The
    // truck's ground line is slightly lower, and it is added after the dog, so it overlaps as the
    // nearer one.
    s.fill(standing(r.x + 30 * k, r.y + r.h * 0.74f, 120 * k), kWhite, "ad_dog");
    s.fill(standing(r.x + 140 * k, r.y + r.h * 0.76f, 140 * k), kWhite, "ad_truck");
    s.button({r.x + r.w / 2 - 70 * k, r.y + r.h - 48 * k, 140 * k, 36 * k}, "PLAY NOW", kAccent, kInk);
    s.ad_mark(r, k);
}

void road(Sheet& s, float w, float top, float height, float k, float scroll) {
    s.fill({0, top, w, height}, kAsphalt);
    s.fill({0, top, w, 8 * k}, kKerb);
    // The dashes repeat once per gap, so the remainder of the scroll is enough to place them. At k
    // = 1 a scroll of 500 gives a shift of 500 - 2 * 220 = 60.
    const float gap = 220 * k, shift = std::fmod(scroll, gap);
    // Starts left of the screen so that a dash leaving it is still partly drawn: with a shift of
    // 60, the first one covers -60 to 50.
    for (float x = -shift; x < w; x += gap) s.fill({x, top + height * 0.5f - 5 * k, 110 * k, 10 * k}, kLane);
}

// The close button once it shows; until then the seconds left stand in its place.
void corner(Sheet& s, const Placeholder& p, float w, float h) {
    const ScreenRect r = p.close_button ? *p.close_button : services::ads::close_button_rect(w, h);
    // The visible disc is the middle 64% of the button's rectangle, with 18% left free on each
    // side.
    const ScreenRect disc{r.x + r.w * 0.18f, r.y + r.h * 0.18f, r.w * 0.64f, r.h * 0.64f};
    s.fill(disc, Color{0, 0, 0, 0.6f}, "ui_disc");
    // Rounded up, so 2.1 seconds left reads 3 and the count does not show 0 while time remains.
    const std::string label = p.close_button ? "X" : std::to_string(static_cast<int>(std::ceil(p.close_in)));
    s.text(disc, label, disc.h * 0.55f);
}

// Stage mode: win stages, earn score, unlock trucks.
void interstitial(Sheet& s, const Placeholder& p, float w, float h) {
    // The shorter side sets the scale, so 1280 by 720 and 720 by 1280 both give k = 1.
    const float k = std::min(w, h) / 720;
    s.fill({0, 0, w, h}, kPanel);
    // A scroll of 0 keeps the road still on this card. It ends at 0.92 of the height, where the
    // grass begins.
    road(s, w, h * 0.72f, h * 0.2f, k, 0);
    s.fill({0, h * 0.92f, w, h * 0.08f}, kGrass);
    s.text({0, h * 0.08f, w, 80 * k}, "STAGE MODE", 72 * k, kAccent);
    s.text({0, h * 0.08f + 84 * k, w, 36 * k}, "Win stages, earn score, unlock new trucks", 30 * k);
    s.button({w / 2 - 130 * k, h * 0.08f + 138 * k, 260 * k, 64 * k}, "PLAY NOW", kButton, kWhite);
    s.fill(standing(w * 0.5f - 420 * k, h * 0.86f, 400 * k), kWhite, "ad_truck");
    s.fill(standing(w * 0.5f + 140 * k, h * 0.74f, 260 * k), kWhite, "ad_trophy");
    s.ad_mark({0, 0, w, h}, 1.4f * k);
    // Called whether or not the card can be closed yet, since corner() shows the seconds left
    // until then.
    corner(s, p, w, h);
}

// A short chase: the patrol truck, the dog in its bed, on the tail of the suspect's car.
void video(Sheet& s, const Placeholder& p, float w, float h) {
    // Positions below are computed from the seconds shown, with nothing kept between frames, so
    // the same time gives the same picture.
    const float k = std::min(w, h) / 720, t = p.seconds_shown;
    s.fill({0, 0, w, h * 0.52f}, kSky);
    s.fill({0, h * 0.52f, w, h * 0.1f}, kField);
    // The trees move 260 units a second and the road 700, so the trees seem farther away. Their
    // spacing is also 260, so the row repeats once a second.
    const float tree_gap = 260 * k, tree_shift = std::fmod(t * 260 * k, tree_gap);
    for (float x = -tree_shift; x < w; x += tree_gap) s.fill({x, h * 0.45f, 70 * k, 70 * k}, kTree, "ui_disc");
    road(s, w, h * 0.62f, h * 0.3f, k, t * 700 * k);
    s.fill({0, h * 0.92f, w, h * 0.08f}, kGrass);
    // The two vehicles sway at different rates and widths, so the distance between them keeps
    // changing.
    const float suspect_x = w * 0.6f + std::sin(t * 1.3f) * 40 * k;
    s.fill(standing(suspect_x, h * 0.78f, 280 * k), kWhite, "ad_car");
    const float side = 340 * k, police_x = w * 0.14f + std::sin(t * 0.9f) * 30 * k;
    const ScreenRect police = standing(police_x, h * 0.88f, side);
    // The light bar flashes red and blue at twice a second.
    const bool red = std::fmod(t, 0.5f) < 0.25f;
    const float glow = 70 * k;
    // The glow is centred on the lit half of the bar, 0.655 or 0.745 across the picture. It is
    // added before the truck, so the truck is drawn over it.
    s.fill({police.x + side * (red ? 0.655f : 0.745f) - glow / 2, police.y + side * 0.28f - glow / 2, glow, glow},
           red ? kRed : kBlue, "ui_disc");
    s.fill(police, kWhite, "ad_truck");
    s.text({0, 36 * k, w, 64 * k}, "CATCH THE SUSPECT!", 56 * k);
    s.text({0, 100 * k, w, 32 * k}, "SIRENHOUND", 28 * k, kAccent);
    const int left = static_cast<int>(std::ceil(p.seconds_left));
    const std::string countdown = (p.rewarded ? "Reward in " : "Video ends in ") + std::to_string(left) + " s";
    s.fill({w / 2 - 170 * k, h - 84 * k, 340 * k, 52 * k}, Color{0, 0, 0, 0.55f}, "ui_rounded");
    s.text({w / 2 - 170 * k, h - 84 * k, 340 * k, 52 * k}, countdown, 28 * k);
    // Shown and left together give the full length: 5 seconds shown and 10 left fill a third of
    // the bar. A total of zero gives an empty bar instead of a division by zero.
    const float played = p.seconds_shown + p.seconds_left;
    s.fill({0, h - 8 * k, played > 0 ? w * p.seconds_shown / played : 0, 8 * k}, kAccent);
    s.ad_mark({0, 0, w, h}, 1.4f * k);
    // Until the button exists the corner stays empty here, because the countdown at the bottom
    // already shows the time.
    if (p.close_button) corner(s, p, w, h);
}
}  // namespace

std::vector<OverlayRect> ad_overlays(int width, int height) {
    const services::ads::AdSimulation* sim = services::ads::simulation();
    // Without a simulation there is nothing to draw, and the pictures are not requested either.
    if (!sim) return {};
    add_ad_art(engine::Assets::shared());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Sheet sheet(h);
    // Placeholders share one sheet, so a later one is drawn over an earlier one.
    for (const Placeholder& p : sim->placeholders(w, h)) {
        switch (p.kind) {
            case PlaceholderKind::Banner: banner(sheet, p.rect); break;
            case PlaceholderKind::Rectangle: rectangle(sheet, p.rect); break;
            case PlaceholderKind::Interstitial: interstitial(sheet, p, w, h); break;
            case PlaceholderKind::RewardedVideo:
            case PlaceholderKind::Video: video(sheet, p, w, h); break;
        }
    }
    return sheet.take();
}

}  // namespace app
