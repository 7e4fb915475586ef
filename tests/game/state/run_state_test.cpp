// The game's and the services' share of the run's state, reset with the engine's in one call.
#include <gtest/gtest.h>

#include "engine/platform/run_state.h"
#include "game/ads/ads_manager.h"
#include "game/frontend/menucontroller.h"
#include "services/ads/ad_settings.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"

namespace {

TEST(GameRunState, ANewRunKeepsNothingOfTheLastAndMakesItsAdNetworksFromItsOwnSettings) {
    int continued = 0;
    game::AdsManager::on_rewarded_continue = [&continued] { ++continued; };
    game::Menucontroller::Current_level = 8;
    game::state::isgamestart = true;
    services::analytics::record("level_start", {{"level_index", 8}});
    services::ads::SimConfig old;
    old.a.fill = 0;
    services::ads::use_simulation(old);

    engine::RunState::current().reset();
    // What a run does first: its settings, then its first use of the networks.
    services::ads::settings::simulated_network_a.fill.set(0.25);

    EXPECT_FALSE(game::AdsManager::on_rewarded_continue) << "the last run's level must not be continued";
    EXPECT_EQ(game::Menucontroller::Current_level, game::state::kStartLevel);
    EXPECT_FALSE(game::state::isgamestart);
    EXPECT_TRUE(services::analytics::events().empty());
    ASSERT_NE(services::ads::simulation(), nullptr);
    EXPECT_EQ(services::ads::simulation()->config().a.fill, 0.25);
    EXPECT_EQ(continued, 0);
}

}  // namespace
