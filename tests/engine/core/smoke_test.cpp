/*
 * Runs one frame with a single loaded scene, which must stay current.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

TEST(Smoke, EngineRuns) {
    engine::Engine e;
    e.scenes().set_build_list({{"A", {}}});
    e.scenes().load_now(0);
    e.run_frame(1.f / 60);
    EXPECT_EQ(e.scenes().current_index(), 0);
}
