// How a control is drawn: held darker, locked dim and grey, and neither any more see-through
// than the picture itself, so a locked level over the showroom still hides the model.
#include <gtest/gtest.h>

#include "app/window/control_look.h"

namespace {

TEST(ControlLook, HeldAndLockedControlsDarkenButKeepTheirOpacity) {
    const engine::Color blue{0.16f, 0.42f, 0.86f, 1};
    const engine::Color label{1, 1, 1, 0.8f};
    for (const app::ControlLook look : {app::ControlLook{true, false, nullptr}, app::ControlLook{false, true, nullptr}}) {
        for (const engine::Color& c : {blue, label}) {
            const engine::Color drawn = app::looked(c, look);
            EXPECT_EQ(drawn.a, c.a);
            EXPECT_LT(drawn.r + drawn.g + drawn.b, c.r + c.g + c.b);
        }
    }
    // Locked reads as off: its colours drawn together, towards grey.
    const engine::Color locked = app::looked(blue, {false, true, nullptr});
    EXPECT_LT(locked.b - locked.r, blue.b - blue.r);
    EXPECT_EQ(app::looked(blue, {}).b, blue.b);
}

}  // namespace
