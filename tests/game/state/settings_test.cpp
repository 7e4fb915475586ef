// The shipped settings file against every layer's declarations: the game sees them all.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/log.h"
#include "engine/platform/system.h"
#include "engine/render/screen_settings.h"
#include "game/state/link_settings.h"

namespace {

TEST(ShippedSettings, MatchTheDeclarationsOfEveryLayer) {
    ASSERT_TRUE(engine::settings::load(SIRENHOUND_ASSETS_DIR "/settings.json"));
    EXPECT_TRUE(engine::log::lines().empty()) << engine::log::lines().front().text;
    EXPECT_GT(engine::settings::window_width(), 0);
    EXPECT_GT(engine::settings::window_height(), 0);
    // Each link opens a page that ships with the game.
    engine::system::set_page_folders({SIRENHOUND_ASSETS_DIR, SIRENHOUND_GENERATED_PAGES_DIR});
    std::vector<std::string> opened;
    engine::system::set_url_sink([&](const std::string& url) { opened.push_back(url); });
    for (const auto* link : {&game::settings::store_page, &game::settings::developer_page,
                             &game::settings::privacy_policy})
        EXPECT_TRUE(engine::system::open_url((*link)())) << link->path();
    EXPECT_EQ(opened.size(), 3u);
    std::set<std::string> paths;
    for (const auto* d : engine::settings::declarations()) EXPECT_TRUE(paths.insert(d->path).second) << d->path;
}

}  // namespace
