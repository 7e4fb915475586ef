#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

class RectTransformTest : public test_support::UiFixture {};

TEST_F(RectTransformTest, ScreenPointToLocalMeasuresFromThePivot) {
    // A 200 x 100 rectangle pinned to the canvas centre, for each pivot on both axes.
    struct Case {
        float pivot;
        Vec2 screen;  // from the screen's centre
        Vec2 local;
    };
    const Case cases[] = {
        {0.f, {0, 0}, {0, 0}},        {0.f, {200, 100}, {200, 100}}, {0.f, {100, 50}, {100, 50}},
        {0.5f, {0, 0}, {0, 0}},       {0.5f, {-100, -50}, {-100, -50}}, {0.5f, {100, 50}, {100, 50}},
        {1.f, {0, 0}, {0, 0}},        {1.f, {-200, -100}, {-200, -100}}, {1.f, {-100, -50}, {-100, -50}},
    };
    auto& obj = panel("Pad", {0, 0}, {200, 100});
    auto& rect = *obj.get_component<engine::RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot << " at " << c.screen.x << "," << c.screen.y);
        rect.pivot = {c.pivot, c.pivot};
        Vec2 local;
        ASSERT_TRUE(engine::screen_point_to_local(rect, at(c.screen.x, c.screen.y), nullptr, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3);
        EXPECT_NEAR(local.y, c.local.y, 1e-3);
        // The rectangle lies on the pivot's side: with pivot 0 it spans 0..size.
        EXPECT_NEAR(rect.rect_min().x, -c.pivot * 200, 1e-3);
    }
}

TEST_F(RectTransformTest, APlaneSeenEdgeOnIsMissed) {
    auto& obj = panel("Pad", {0, 0}, {200, 100});
    auto& rect = *obj.get_component<engine::RectTransform>();
    Vec2 local;
    for (engine::Vec3 axis : {engine::Vec3(1, 0, 0), engine::Vec3(0, 1, 0)}) {
        obj.transform().set_local_rotation(engine::angle_axis(90, axis));
        EXPECT_FALSE(engine::screen_point_to_local(rect, at(0, 0), nullptr, local));
        EXPECT_FALSE(engine::rect_contains(rect, at(0, 0), nullptr));
    }
    // Tilted back by 60 degrees the plane is still met, and looks half as tall.
    obj.transform().set_local_rotation(engine::angle_axis(60, {1, 0, 0}));
    ASSERT_TRUE(engine::screen_point_to_local(rect, at(0, 20), nullptr, local));
    EXPECT_NEAR(local.y, 40, 1e-2);
    // Squashed flat: nothing to meet.
    obj.transform().set_local_rotation({1, 0, 0, 0});
    obj.transform().set_local_scale({1, 0, 1});
    EXPECT_FALSE(engine::screen_point_to_local(rect, at(0, 0), nullptr, local));
}

TEST_F(RectTransformTest, AnchorsStretchWithTheParentAndTheCanvasScalesToTheScreen) {
    // A strip along the bottom: full width, 60 units high, pivot at its bottom.
    auto& strip = panel("Strip", {0, 0}, {0, 60});
    auto& rect = *strip.get_component<engine::RectTransform>();
    rect.anchor_min = {0, 0};
    rect.anchor_max = {1, 0};
    rect.pivot = {0.5f, 0};
    auto& child = panel("Knob", {0, 0}, {20, 20}, &strip);
    auto& knob = *child.get_component<engine::RectTransform>();
    knob.anchor_min = knob.anchor_max = {1, 1};  // top-right corner of the strip

    Vec2 lo, hi;
    rect.screen_bounds(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-3);
    EXPECT_NEAR(hi.x, 1280, 1e-3);
    EXPECT_NEAR(hi.y, 60, 1e-3);
    knob.screen_bounds(lo, hi);
    EXPECT_NEAR(lo.x, 1270, 1e-3);
    EXPECT_NEAR(lo.y, 50, 1e-3);

    // Twice the reference size: everything doubles.
    engine::Screen::set_size(2560, 1440);
    EXPECT_FLOAT_EQ(canvas->scale_factor(), 2);
    rect.screen_bounds(lo, hi);
    EXPECT_NEAR(hi.x, 2560, 1e-3);
    EXPECT_NEAR(hi.y, 120, 1e-3);

    // A wider screen with match 0.5: between width and height scaling.
    engine::Screen::set_size(2560, 720);
    EXPECT_NEAR(canvas->scale_factor(), std::sqrt(2.f), 1e-4);
}

}  // namespace
