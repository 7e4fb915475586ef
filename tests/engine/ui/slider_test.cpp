/*
 * Checks that a slider keeps its value inside its range however the value is written: by setter,
 * through a reflected JSON field or by a tap. The tests hang a slider on a 400 by 20 panel of the
 * fixture's canvas and read back the value, its normalized form or the anchors of the fill.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace {

class SliderTest : public test_support::UiFixture {};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    auto& slider = panel("Bar", {0, 0}, {400, 20}).add_component<engine::Slider>();
    struct Case {
        float set;
        float expect;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1.0001f, 1.f}, Case{7, 1.f}, Case{-0.2f, 0.f}, Case{NAN, 0.f},
                   Case{INFINITY, 1.f}}) {
        slider.set_value(c.set);
        EXPECT_EQ(slider.value(), c.expect) << "set " << c.set;
    }
    // A narrower range takes the value with it; a range given upside down still clamps.
    slider.set_value(0.9f);
    slider.set_max_value(0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    // The bounds are now min 2 and max 0.5. Writing 1 falls between them and is kept, while 3 is
    // cut to 2, so the larger bound acts as the top.
    slider.set_min_value(2);
    slider.set_value(1);
    EXPECT_EQ(slider.value(), 1);
    slider.set_value(3);
    EXPECT_EQ(slider.value(), 2);
}

TEST_F(SliderTest, FieldsFromJsonClampInAnyOrderAndTheFillFollows) {
    auto& bar = panel("Bar", {0, 0}, {400, 20});
    auto& slider = bar.add_component<engine::Slider>();
    auto& fill = *panel("Fill", {0, 0}, {0, 0}, &bar).get_component<engine::RectTransform>();
    fill.anchor_min = {0, 0};
    fill.anchor_max = {0, 1};
    slider.fill_rect = engine::weak(&fill);
    test_support::PathContext ctx(scene());
    ASSERT_EQ(engine::set_field(slider, "value", 150, ctx), "");
    EXPECT_EQ(slider.value(), 1);  // clamped to the default 0..1
    ASSERT_EQ(engine::set_field(slider, "max", 200, ctx), "");
    ASSERT_EQ(engine::set_field(slider, "value", 150, ctx), "");
    ASSERT_EQ(engine::set_field(slider, "min", 100, ctx), "");
    EXPECT_EQ(slider.value(), 150);
    // (150 - 100) / (200 - 100) = 0.5, so the fill ends halfway along the bar.
    EXPECT_FLOAT_EQ(fill.anchor_max.x, 0.5f);

    // Pressing at three quarters of the bar's width moves the value there.
    input->inject_tap(0, at(100, 0));
    // The bar spans -200 to 200 around the centre, so x = 100 lies 300 of 400 pixels along.
    step();
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.75f);
}

}  // namespace
