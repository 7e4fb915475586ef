/*
 * Checks how the mixer's channel volumes follow from stored percentages: apply() takes them from
 * the settings, 40 becoming a gain of 0.4, until set() has stored a choice in the prefs, which
 * then wins.
 */
#include "engine/audio/output_volumes.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace {

using engine::Mixer;
namespace volumes = engine::output_volumes;

TEST(OutputVolumes, TheSettingStartsThemOutOfRangeIsReportedOnceAndThePlayersChoiceWins) {
    engine::settings::store<int>("audio.music_volume", 40);
    engine::settings::store<int>("audio.effects_volume", 150);
    // Empties the log first, so that the single line expected below can only come from what
    // follows.
    engine::log::take_new_lines();
    Mixer mixer;
    volumes::apply(mixer);
    EXPECT_FLOAT_EQ(mixer.channel_volume(Mixer::Channel::Music), 0.4f);
    EXPECT_FLOAT_EQ(mixer.channel_volume(Mixer::Channel::Effects), 1.f);
    EXPECT_EQ(volumes::get(Mixer::Channel::Effects), 100);
    const auto said = engine::log::take_new_lines();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, "Setting audio.effects_volume: 150 is not from 0 to 100; its default stays (100)");

    // The clamped 0 is what gets stored, not the -20 asked for.
    volumes::set(Mixer::Channel::Effects, -20);  // clamped
    EXPECT_EQ(volumes::get(Mixer::Channel::Effects), 0);
    EXPECT_EQ(engine::prefs::get_int("effects_volume"), 0);
    volumes::set(Mixer::Channel::Music, 70);
    volumes::apply(mixer);  // the next start: the store's choice over the file's 40
    EXPECT_FLOAT_EQ(mixer.channel_volume(Mixer::Channel::Music), 0.7f);
}

}  // namespace
