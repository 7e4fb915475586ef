#include "engine/render/quality_choice.h"

#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace {

namespace quality = engine::quality;

// Multisampling starts on where the renderer is a GPU and off where it draws on the processor,
// unless the settings file says; the player's choice in the store wins over both, and a value
// that means nothing (a store edited by hand) is the automatic one.
TEST(QualityChoice, MultisamplingFollowsTheRendererThenTheFileThenTheStore) {
    struct Case {
        int file;
        bool software, on;
    };
    for (const Case c : {Case{-1, false, true}, {-1, true, false}, {1, true, true}, {0, false, false}, {7, true, false}}) {
        engine::settings::store<int>("display.multisampling", c.file);
        EXPECT_EQ(quality::multisampled(quality::chosen(), c.software), c.on) << c.file << " " << c.software;
    }
    engine::settings::store<bool>("display.ground_detail", false);
    EXPECT_FALSE(quality::chosen().ground_detail);

    quality::choose({1, true});
    engine::settings::store<int>("display.multisampling", 0);
    EXPECT_EQ(quality::chosen(), (quality::Choice{1, true}));
    EXPECT_EQ(engine::prefs::get_int("multisampling"), 1);
    engine::prefs::set_int("multisampling", 9);
    EXPECT_EQ(quality::chosen().multisampling, quality::kAuto);
}

}  // namespace
