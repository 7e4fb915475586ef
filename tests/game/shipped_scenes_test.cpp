// The shipped build list with the game's scripts: every scene builds without an error.
#include <gtest/gtest.h>

#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace {

TEST(BuildList, ShippedScenesSitAtTheirIndexesAndBuildCleanly) {
    engine::Engine eng;
    auto err = engine::content::install_build_list(eng.scenes(), SIRENHOUND_ASSETS_DIR);
    ASSERT_FALSE(err) << err->message();
    const auto& list = eng.scenes().build_list();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1].name, "newsp");
    EXPECT_EQ(list[2].name, "GamePlay");
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        engine::log::clear();
        eng.scenes().load_now(i);
        EXPECT_EQ(eng.scenes().current_index(), i);
        EXPECT_GT(eng.scenes().current()->root_count(), 0u) << list[i].name;
        for (auto& line : engine::log::lines())
            EXPECT_NE(line.level, engine::log::Level::Error) << list[i].name << ": " << line.text;
        eng.run_frame(1.f / 60);
    }
}

}  // namespace
