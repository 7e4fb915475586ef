#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/portrait_rect.h"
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

// A canvas with a portrait resolution lays out at it on a tall screen, and a piece with a
// PortraitRect stands where that says; a wide screen, or a canvas without one, keeps the
// RectTransform's own placement.
TEST_F(RectTransformTest, ATallScreenTakesThePortraitPlacement) {
    auto& column = panel("Column", {-400, 0}, {300, 600});
    auto& tall = column.add_component<engine::PortraitRect>();
    tall.anchor_min = tall.anchor_max = {0.5f, 0};
    tall.anchored_position = {0, 100};
    tall.size = {600, 120};
    auto& plain = panel("Plain", {0, 200}, {100, 100});
    auto& inner = panel("Inner", {0, 0}, {50, 50}, &column);
    struct Case {
        const char* name;
        int w, h;
        bool portrait_canvas;
        Vec2 column_min, column_max, plain_centre, inner_centre;
    };
    const Case cases[] = {
        {"wide", 1280, 720, true, {90, 60}, {390, 660}, {640, 560}, {240, 360}},
        // 720 x 1280 canvas units at one pixel each: the column is a band at the bottom.
        {"tall", 720, 1280, true, {60, 40}, {660, 160}, {360, 840}, {360, 100}},
        // No portrait resolution: the 1280 x 720 layout scaled down, the PortraitRect unused.
        {"tall, one layout", 720, 1280, false, {50.625f, 471.25f}, {219.375f, 808.75f}, {360, 752.5f}, {135, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::set_size(c.w, c.h);
        canvas->expand = true;
        canvas->portrait_resolution = c.portrait_canvas ? Vec2(720, 1280) : Vec2(0, 0);
        Vec2 lo, hi, plo, phi, ilo, ihi;
        column.get_component<engine::RectTransform>()->screen_bounds(lo, hi);
        plain.get_component<engine::RectTransform>()->screen_bounds(plo, phi);
        inner.get_component<engine::RectTransform>()->screen_bounds(ilo, ihi);
        EXPECT_NEAR(lo.x, c.column_min.x, 1e-2);
        EXPECT_NEAR(lo.y, c.column_min.y, 1e-2);
        EXPECT_NEAR(hi.x, c.column_max.x, 1e-2);
        EXPECT_NEAR(hi.y, c.column_max.y, 1e-2);
        EXPECT_NEAR((plo.x + phi.x) / 2, c.plain_centre.x, 1e-2);
        EXPECT_NEAR((plo.y + phi.y) / 2, c.plain_centre.y, 1e-2);
        EXPECT_NEAR((ilo.x + ihi.x) / 2, c.inner_centre.x, 1e-2);
        EXPECT_NEAR((ilo.y + ihi.y) / 2, c.inner_centre.y, 1e-2);
    }
    engine::Screen::set_size(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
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
