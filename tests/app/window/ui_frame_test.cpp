// A flat, opaque image over the whole window hides everything drawn before it, the 3D view too,
// and is drawn as a clear of its colour; one that lets anything through (see-through, a shaped sprite, short of an edge) hides nothing.
#include "app/window/ui_frame.h"

#include <gtest/gtest.h>

#include "engine/ui/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class UiFrameTest : public test_support::UiFixture {};

TEST_F(UiFrameTest, TheLastFlatOpaqueImageOverTheWholeWindowIsWhereDrawingStarts) {
    // Under: opaque over the whole window; Cover: each case; Top: a button over both.
    engine::GameObject& under = panel("Under", {0, 0}, {1280, 720});
    engine::GameObject& cover = panel("Cover", {0, 0}, {1280, 720});
    engine::GameObject& top = panel("Top", {0, 0}, {200, 60});
    auto* image = cover.get_component<engine::Image>();
    under.get_component<engine::Image>()->color = {0.1f, 0.2f, 0.3f, 1};
    struct Case {
        const char* what;
        float alpha;
        bool shaped;
        engine::Vec2 size, centre;
        bool hides;
    };
    const Case cases[] = {
        {"opaque and flat", 1, false, {1280, 720}, {0, 0}, true},
        {"larger than the window", 1, false, {1400, 800}, {10, -20}, true},
        {"see-through", 0.88f, false, {1280, 720}, {0, 0}, false},
        {"a shaped sprite", 1, true, {1280, 720}, {0, 0}, false},
        {"short of the right edge", 1, false, {1270, 720}, {-5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->color = {0.9f, 0.8f, 0.7f, c.alpha};
        image->sprite = c.shaped ? engine::Sprite::make("button", "ui_rounded", {1, 1, 1, 1}, {160, 60}) : nullptr;
        auto* rect = cover.get_component<engine::RectTransform>();
        rect->size = c.size;
        rect->anchored_position = c.centre;
        const app::UiFrame frame = app::ui_frame(eng.scenes(), 1280, 720);
        EXPECT_TRUE(frame.hides_view());  // by Under, if not by Cover
        // The cover is cleared to: what is drawn starts after it.
        const engine::Color covered = c.hides ? image->color : under.get_component<engine::Image>()->color;
        ASSERT_TRUE(frame.cover);
        EXPECT_EQ(frame.cover->r, covered.r);
        EXPECT_EQ(frame.cover->b, covered.b);
        ASSERT_FALSE(frame.graphics.empty());
        EXPECT_EQ(&frame.graphics.front()->game_object(), c.hides ? &top : &cover);
        EXPECT_EQ(&frame.graphics.back()->game_object(), &top);
    }
    // With nothing over the whole window, everything is drawn, over the 3D view.
    under.set_active(false);
    image->color.a = 0.5f;
    const app::UiFrame frame = app::ui_frame(eng.scenes(), 1280, 720);
    EXPECT_FALSE(frame.hides_view());
    EXPECT_EQ(frame.graphics.size(), 2u);
}

}  // namespace
