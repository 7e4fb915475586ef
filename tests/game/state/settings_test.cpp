// The shipped settings file against every layer's declarations: the game sees them all.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/log.h"
#include "engine/render/screen_settings.h"
#include "game/state/link_settings.h"

namespace {

TEST(ShippedSettings, MatchTheDeclarationsOfEveryLayer) {
    ASSERT_TRUE(engine::settings::load(SIRENHOUND_ASSETS_DIR "/settings.json"));
    EXPECT_TRUE(engine::log::lines().empty()) << engine::log::lines().front().text;
    EXPECT_GT(engine::settings::window_width(), 0);
    EXPECT_GT(engine::settings::window_height(), 0);
    for (const auto* link : {&game::settings::store_page, &game::settings::developer_page,
                             &game::settings::privacy_policy})
        EXPECT_TRUE((*link)().starts_with("https://")) << link->path();
    std::set<std::string> paths;
    for (const auto* d : engine::settings::declarations()) EXPECT_TRUE(paths.insert(d->path).second) << d->path;
}

}  // namespace
