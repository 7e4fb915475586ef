#include "engine/render/quality_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace {

namespace quality = engine::quality;

// Each effect starts on where the renderer is a GPU and off where it draws on the processor,
// unless the settings file says; the player's choice in the store wins over both, and a value
// that means nothing (a store edited by hand) is the automatic one.
TEST(QualityChoice, EachEffectFollowsTheRendererThenTheFileThenTheStore) {
    struct Case {
        int file;
        bool software, on;
    };
    auto of = [](const char* effect, const quality::Choice& c) {
        return effect[0] == 'm' ? c.multisampling : c.ground_detail;
    };
    const char* effects[] = {"multisampling", "ground_detail"};
    for (const char* effect : effects) {
        SCOPED_TRACE(effect);
        for (const Case c : {Case{-1, false, true}, {-1, true, false}, {1, true, true}, {0, false, false}, {7, true, false}}) {
            engine::settings::store<int>(std::string("display.") + effect, c.file);
            EXPECT_EQ(quality::on(of(effect, quality::chosen()), c.software), c.on) << c.file << " " << c.software;
        }
    }
    quality::choose({1, 0});
    engine::settings::store<int>("display.multisampling", 0);
    EXPECT_EQ(quality::chosen(), (quality::Choice{1, 0}));
    EXPECT_EQ(engine::prefs::get_int("multisampling"), 1);
    for (const char* effect : effects) {
        engine::prefs::set_int(effect, 9);
        EXPECT_EQ(of(effect, quality::chosen()), quality::kAuto) << effect;
    }
}

}  // namespace
