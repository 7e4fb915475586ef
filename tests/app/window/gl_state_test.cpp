// A uniform is sent again only when its value differs from the one last sent, and always after
// its program was built again.
#include "app/window/gl_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(UniformMemo, SendsOnlyWhatDiffersFromTheLastValueSent) {
    app::UniformMemo<4> sent;
    const float red[] = {1, 0, 0, 1}, blue[] = {0, 0, 1, 1}, nan[] = {NAN, 0, 0, 1};
    EXPECT_TRUE(sent.changed(red));  // nothing sent yet
    EXPECT_FALSE(sent.changed(red));
    EXPECT_TRUE(sent.changed(blue));
    EXPECT_TRUE(sent.changed(red));  // back to a value sent before, but not the last one
    sent.forget();                   // a program built again starts with its own defaults
    EXPECT_TRUE(sent.changed(red));
    EXPECT_TRUE(sent.changed(nan));
    EXPECT_TRUE(sent.changed(nan));  // equal to nothing, so never taken as unchanged
}

}  // namespace
