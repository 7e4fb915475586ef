// The built-in pads as shapes: a stretched pad keeps its natural corners, a small one turns
// round, discs stay round at any size, and a ring is empty in its middle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/pad_shape.h"

namespace {

using engine::pad_distance;
using engine::pad_shape;
using engine::Vec2;

TEST(PadShape, CornersKeepTheirNaturalSizeAndDiscsStayRound) {
    const struct {
        const char* texture;
        Vec2 natural, size;
        float corner, ring;
    } cases[] = {
        {"ui_rounded", {160, 60}, {160, 60}, 13.2f, 0},   // as drawn at its own size
        {"ui_rounded", {160, 60}, {640, 120}, 13.2f, 0},  // stretched: the same corners
        {"ui_rounded", {160, 60}, {100, 20}, 10, 0},      // too small for them: its ends round
        {"ui_panel_rounded", {400, 300}, {500, 384}, 18, 0},
        {"ui_disc", {64, 64}, {190, 190}, 95, 0},  // grown far past its natural size
        {"ui_disc", {64, 64}, {200, 60}, 30, 0},   // stretched: a pill
        {"ui_ring", {64, 64}, {300, 300}, 150, 30},
    };
    for (const auto& c : cases) {
        const auto s = pad_shape(c.texture, c.natural, c.size);
        ASSERT_TRUE(s) << c.texture;
        EXPECT_FLOAT_EQ(s->corner, c.corner) << c.texture << " at " << c.size.x << "x" << c.size.y;
        EXPECT_FLOAT_EQ(s->ring, c.ring) << c.texture;
        EXPECT_EQ(s->half, c.size * 0.5f);
    }
    EXPECT_FALSE(pad_shape("icon_pause", {128, 128}, {100, 100})) << "a picture stays a picture";
    EXPECT_FALSE(pad_shape("ui_disc", {64, 64}, {0, 40})) << "a rectangle of no width draws nothing";
}

TEST(PadShape, TheDistanceFollowsTheRoundedEdge) {
    const auto pad = *pad_shape("ui_rounded", {160, 60}, {640, 120});
    EXPECT_LT(pad_distance(pad, {0, 0}), 0);
    EXPECT_NEAR(pad_distance(pad, {320, 0}), 0, 1e-4);  // the middle of an end is on the edge
    // The very corner is cut off by the rounding, by (sqrt 2 - 1) of the radius.
    EXPECT_NEAR(pad_distance(pad, {320, 60}), 13.2f * (std::sqrt(2.f) - 1), 1e-3);
    const auto ring = *pad_shape("ui_ring", {64, 64}, {300, 300});
    EXPECT_GT(pad_distance(ring, {0, 0}), 0) << "the ring's middle is empty";
    EXPECT_LT(pad_distance(ring, {135, 0}), 0);
    EXPECT_GT(pad_distance(ring, {0, 151}), 0);
}

}  // namespace
