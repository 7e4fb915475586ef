// The stage menu's controller in its shipped scene: first-run defaults and stage locks, the
// opening panel, the stored sound, the back key, the stage buttons and the loading bar.
#include <functional>
#include <set>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/scene_loader.h"
#include "game/state/link_settings.h"
#include "engine/platform/system.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_module.h"
#include "tests/game/stagemenu/stage_menu_fixture.h"

namespace game::test {
namespace {

namespace prefs = engine::prefs;

using StageMenu = StageMenuFixture;

// One starting store and what opening the menu must make of it: store runs on a freshly closed
// store, and the remaining fields are read back after the scene has started.
struct StoreCase {
    const char* name;
    std::function<void()> store;
    std::set<int> unlocked;  // stages 2..30 whose cover is hidden
    int un_lock_after;
    int score_after;
};

// Both ends are included, so range(2, 15) holds 14 stages; a from above to gives an empty set.
std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int n = from; n <= to; ++n) out.insert(n);
    return out;
}

TEST_F(StageMenu, FirstRunDefaultsAndStageLocksFollowTheStore) {
    // With un_lock at 30 the stages 2 to 15 and 21 to 25 open, while 16 to 20 and 26 to 30 stay
    // covered: those blocks don't follow this counter, and the load_3 case shows 16 to 20 opening
    // by their own.
    std::set<int> first_counter = range(2, 15);
    first_counter.merge(range(21, 25));
    const std::vector<StoreCase> cases = {
        {"empty store", [] {}, {}, 1, 100},
        {"un_lock 30", [] { prefs::set_int("un_lock", 30); }, first_counter, 30, 100},
        {"load_3 20", [] { prefs::set_int("un_lock", 1); prefs::set_int("load_3", 20); }, range(16, 20), 1, 100},
        // A balance spent down to 0 is a balance, not a first run.
        {"totalScore stored as 0", [] { prefs::set_int("totalScore", 0); }, {}, 1, 0},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case relies on this to drop the values of the one before. Without it load_3 from
        // the third case would still open stages 16 to 20 in the fourth, which expects every cover
        // shown.
        prefs::close();
        c.store();
        // Taken before the menu opens, so the check at the end of the loop compares against what
        // the case stored and not against what the start may have written.
        const bool had_load_3 = prefs::has_key("load_3");
        open_menu();
        for (int stage = 2; stage <= 30; ++stage)
            EXPECT_EQ(shown(lock(stage)), c.unlocked.count(stage) == 0) << "stage " << stage;
        EXPECT_EQ(prefs::get_int("un_lock"), c.un_lock_after);
        EXPECT_EQ(prefs::get_int("totalScore"), c.score_after);
        EXPECT_EQ(text("Canvas/MainPanel/Score"), std::to_string(c.score_after));
        // A score read as 0 could also come from a missing key, so the fourth case needs this to
        // show that the 0 is really stored.
        EXPECT_TRUE(prefs::has_key("totalScore"));
        EXPECT_EQ(prefs::has_key("load_3"), had_load_3);  // only ever read
    }
}

// A tap lands on the topmost picture; a lock cover lies beside its button, not inside it, so
// the press never climbs to the button.
TEST_F(StageMenu, TapOnALockedStageDoesNothingAndAnOpenOneStartsIt) {
    // The tap has to travel through hit testing to reach a button, which is why this test adds the
    // UI module; the other tests here call the controller's methods directly.
    engine.add_module<engine::UiModule>();
    // Opens stage 2 and leaves stage 3 covered, so the two taps below fall on either side of the
    // lock.
    prefs::set_int("un_lock", 2);
    open_menu();
    menu().play();
    // Gives the stage panel a frame after it appears, before its buttons' geometry is read.
    step();
    auto centre = [&](int stage) {
        auto& rect = *obj("Canvas/StagePanel/Stages/Stage" + std::to_string(stage) + "/Button")
                          .get_component<engine::RectTransform>();
        const auto geo = rect.geometry();
        // The middle is taken in the rectangle's own space and only then carried to the screen.
        // The last component of 1 makes the matrix apply its translation; with 0 the point would
        // lose the button's position.
        const engine::Vec2 mid = (geo.min() + geo.max()) * 0.5f;
        const engine::Vec4 p = geo.to_screen * engine::Vec4(mid.x, mid.y, 0, 1);
        return engine::Vec2(p.x, p.y);
    };
    // The locked stage goes first: a tap on the open one stores "level" and leaves the stage
    // panel, after which neither check on the locked stage would mean anything.
    input->inject_tap(0, centre(3));
    step(2);
    EXPECT_FALSE(prefs::has_key("level"));
    EXPECT_TRUE(shown(kStages));
    input->inject_tap(0, centre(2));
    step(2);
    EXPECT_EQ(prefs::get_int("level"), 2);
    EXPECT_TRUE(shown(kTrucks));
}

TEST_F(StageMenu, NextLevelOfTwoOrMoreOpensTheStagePanelOnce) {
    struct Case {
        int next_level;
        bool stage_panel;
        int stored_after;
    };
    // 2 is the lowest value that opens the stage panel. 5 and 2 are used up and stored back as 0,
    // while 1 stays in the store untouched and the main panel shows as usual.
    for (const Case c : {Case{5, true, 0}, Case{2, true, 0}, Case{1, false, 1}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.next_level);
        prefs::close();
        prefs::set_int("nextLevel", c.next_level);
        open_menu();
        EXPECT_EQ(shown(kStages), c.stage_panel);
        EXPECT_EQ(shown(kMain), !c.stage_panel);
        EXPECT_EQ(prefs::get_int("nextLevel"), c.stored_after);
        // The controller keeps the number after the store has been reset: a stored 5 leaves
        // nextLevel at 0 but level_next() at 5. A value below 2 isn't taken over, so 1 reads as 0
        // here.
        EXPECT_EQ(menu().level_next(), c.stage_panel ? c.next_level : 0);
    }
}

TEST_F(StageMenu, StoredSoundSettingIsAppliedAtStart) {
    struct Case {
        const char* name;
        int stored;  // 0: missing
        bool paused_before;
        bool paused_after;
        bool on_switch, off_switch;
    };
    const Case cases[] = {
        {"off", 2, false, true, false, true},
        {"on", 1, true, false, true, false},
        {"missing, listener left as it was", 0, true, true, true, false},  // the scene's own switches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs::close();
        if (c.stored) prefs::set_int("game_sount", c.stored);
        // The pause flag belongs to the listener and not to the scene, so it is set for each case.
        // For "off" and "on" it starts as the opposite of the expected result, so a menu that did
        // nothing would fail.
        engine::AudioListener::set_paused(c.paused_before);
        open_menu();
        EXPECT_EQ(engine::AudioListener::paused(), c.paused_after);
        EXPECT_EQ(shown(std::string(kMenuButtons) + "/SoundOn"), c.on_switch);
        EXPECT_EQ(shown(std::string(kMenuButtons) + "/SoundOff"), c.off_switch);
        // Opening the menu must not write a default: a missing setting stays missing.
        EXPECT_EQ(prefs::has_key("game_sount"), c.stored != 0);
    }
}

TEST_F(StageMenu, SoundSwitchIsStoredAndMusicSwitchOnlyMutesTheMenuSource) {
    open_menu();
    // Stored as 2 for off and 1 for on, which leaves 0 free to mean that nothing is stored. This
    // switch pauses the listener, so it silences everything heard through it.
    menu().game_soundOF();
    EXPECT_EQ(prefs::get_int("game_sount"), 2);
    EXPECT_TRUE(engine::AudioListener::paused());
    menu().game_soundOn();
    EXPECT_EQ(prefs::get_int("game_sount"), 1);
    EXPECT_FALSE(engine::AudioListener::paused());

    auto& source = *obj("GameManager").get_component<engine::AudioSource>();
    // The two music methods work opposite to how their names read: music_ON mutes the source and
    // shows the MusicOff switch, music_Off unmutes it and shows MusicOn.
    menu().music_ON();
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(shown(std::string(kMenuButtons) + "/MusicOff"));
    EXPECT_FALSE(shown(std::string(kMenuButtons) + "/MusicOn"));
    // Stopped by hand so that the is_playing check below proves music_Off starts the source again
    // and doesn't merely lift the mute.
    source.stop();
    menu().music_Off();
    EXPECT_FALSE(source.mute());
    EXPECT_TRUE(source.is_playing());
    EXPECT_TRUE(shown(std::string(kMenuButtons) + "/MusicOn"));
    // The music choice lasts only as long as the menu; no key is written for it.
    EXPECT_FALSE(prefs::has_key("MusicStatus"));
}

TEST_F(StageMenu, BackKeyOpensAndClosesTheQuitConfirmation) {
    struct Case {
        const char* name;
        std::function<void(ManMenueManager&)> before;
        std::vector<bool> quit_after_each_press;
    };
    const std::vector<Case> cases = {
        {"from the start", [](ManMenueManager&) {}, {true, false, true}},
        // play and back_stage leave the flags, so the first press only resets them.
        {"after the stage panel", [](ManMenueManager& m) { m.play(); m.back_stage(); }, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller's flags carry over from press to press, so each case needs a newly opened
        // menu to begin from the starting flags.
        open_menu();
        c.before(menu());
        for (size_t i = 0; i < c.quit_after_each_press.size(); ++i) {
            back_key();
            EXPECT_EQ(shown(kQuit), c.quit_after_each_press[i]) << "press " << i + 1;
            EXPECT_EQ(shown(kMenuButtons), !c.quit_after_each_press[i]) << "press " << i + 1;
            EXPECT_TRUE(shown(kMain));
        }
    }
    // The confirmation's "stay" closes it without touching the flags.
    open_menu();
    back_key();
    // The flags still say the confirmation is open after this. The next back key therefore counts
    // as the closing press and shows nothing, and only the one after it opens the confirmation
    // again.
    menu().no_quit();
    EXPECT_FALSE(shown(kQuit));
    EXPECT_TRUE(shown(kMenuButtons));
    back_key();
    EXPECT_FALSE(shown(kQuit));
    back_key();
    EXPECT_TRUE(shown(kQuit));
}

TEST_F(StageMenu, BackKeyIsIgnoredWhileTheMainPanelIsHidden) {
    open_menu();
    menu().play();
    // Two presses, because after play the first one would merely reset the flags even on a visible
    // main panel. The second is the one that would open the confirmation if the key were not
    // ignored.
    back_key();
    back_key();
    EXPECT_TRUE(shown(kStages));
    EXPECT_FALSE(shown(kMain));
    EXPECT_FALSE(shown(kQuit));
    // These are the flags as play leaves them; an accepted press would have reset them.
    EXPECT_FALSE(menu().menu_flag());
    EXPECT_TRUE(menu().level_flag());
}

TEST_F(StageMenu, QuitAsksTheEngineToStop) {
    open_menu();
    menu().quit();
    EXPECT_TRUE(engine.quit_requested());
}

TEST_F(StageMenu, StageButtonStoresTheStageAndShowsTheTruckPanelAtOnce) {
    // The first stage, one from the middle and the last.
    for (int stage : {1, 7, 30}) {
        SCOPED_TRACE(stage);
        open_menu();
        menu().play();
        // Stopped on purpose, so the later check for a scale of 1 shows that the stage button
        // starts time again.
        engine::Time::set_scale(0);
        call(menu(), "level_" + std::to_string(stage));
        EXPECT_EQ(prefs::get_int("level"), stage);
        EXPECT_EQ(engine::Time::scale(), 1.f);
        EXPECT_TRUE(shown(kTrucks));
        EXPECT_FALSE(shown(kStages));
        EXPECT_FALSE(shown("Canvas/StagePanel/Backdrop"));
        run(1.5);  // the routine's wait ends with nothing more
        EXPECT_TRUE(shown(kTrucks));
        EXPECT_FALSE(shown(kLoading));
    }
}

TEST_F(StageMenu, PanelOperationsMoveBetweenStagesTrucksAndHelp) {
    open_menu();
    menu().play();
    // The play panel opens over the stage panel and doesn't replace it, so back only has to close
    // it for the stages to be in view.
    menu().click_stage_1();
    EXPECT_TRUE(shown("Canvas/PlayPanel"));
    menu().back();
    EXPECT_FALSE(shown("Canvas/PlayPanel"));
    EXPECT_TRUE(shown(kStages));
    menu().newTRuck();
    EXPECT_TRUE(shown(kTrucks));
    EXPECT_FALSE(shown(kStages));
    menu().newTRuck_back();
    EXPECT_FALSE(shown(kTrucks));
    EXPECT_TRUE(shown(kStages));
    // The backdrop is hidden together with the stages when the trucks open, so the way back has to
    // show both.
    EXPECT_TRUE(shown("Canvas/StagePanel/Backdrop"));
    menu().back_stage();
    EXPECT_TRUE(shown(kMain));
    EXPECT_FALSE(shown(kStages));
}

// With loadingTime 3 (the scene's): 0.05 after 0.15 s, 0.6 after 1.8 s, 0.9 after 2.7 s.
TEST_F(StageMenu, LoadingBarWritesEachLineOnceAndLoadsGamePlayOnce) {
    open_menu();
    // The times below hold for this length alone: a mark at fraction f is passed after 3 * f
    // seconds, so another value in the scene would shift them all.
    EXPECT_FLOAT_EQ(menu().loadingTime, 3);
    menu().play_level();
    EXPECT_TRUE(shown(kLoading));
    EXPECT_FALSE(shown(kTrucks));
    struct Mark {
        double at;
        int ads;
        bool load;
    };
    double t = 0;
    // The times stand 0.05 s on either side of the first two marks, 0.15 and 1.8, and just short
    // of the third at 2.7. They are counted from the start of the bar, so each round runs only the
    // difference, such as 1.55 s from 0.2 to 1.75.
    for (const Mark m : {Mark{0.1, 0, false}, Mark{0.2, 1, false}, Mark{1.75, 1, false}, Mark{1.85, 2, false},
                         Mark{2.65, 2, false}}) {
        run(m.at - t);
        t = m.at;
        SCOPED_TRACE(t);
        EXPECT_EQ(log_count("Ad"), m.ads);
        EXPECT_EQ(menu().load_started(), m.load);
    }
    EXPECT_EQ(gameplay_loads, 0);
    // Reaches 2.75 s. This step stays out of the loop because the loop asks the menu for
    // load_started(), and the menu is gone once the new scene is in.
    run(0.1);  // past 0.9: the load starts and, at the end of the frame, replaces the menu
    EXPECT_EQ(log_count("lllllllllllllllllll"), 1);
    EXPECT_EQ(log_count("salam0000000000000000000"), 1);
    EXPECT_EQ(engine.scenes().current()->name(), "GamePlay");
    // Time enough for a second load or a repeated log line to turn up, were the bar still running.
    run(2);
    EXPECT_EQ(gameplay_loads, 1);
    EXPECT_EQ(log_count("Ad"), 2);
}

TEST_F(StageMenu, OneLongFramePassesEveryMarkOfTheBar) {
    open_menu();
    menu().play_level();
    // A single frame of 3 s takes the bar from 0 past 0.05, 0.6 and 0.9 together. Marks matched by
    // a narrow window around their value would be jumped over here.
    step(1, 3.f);
    EXPECT_EQ(log_count("Ad"), 2);
    EXPECT_EQ(log_count("lllllllllllllllllll"), 1);
    step(3);
    EXPECT_EQ(gameplay_loads, 1);
}

TEST_F(StageMenu, BarStandsStillWhileTimeIsStopped) {
    open_menu();
    menu().play_level();
    engine::Time::set_scale(0);
    // Longer than the whole loading time, so a bar driven by unscaled time would have filled and
    // loaded the game.
    run(5);
    EXPECT_EQ(obj("Canvas/LoadingPanel/LoadingBar").get_component<engine::Slider>()->value(), 0.f);
    EXPECT_EQ(gameplay_loads, 0);
}

TEST_F(StageMenu, StoreLinksOpenTheSettingsAddressesOnlyWhenTheyAreWebAddresses) {
    std::vector<std::string> opened;
    // Collects the addresses in place of opening them, in the order they are asked for.
    engine::system::set_url_sink([&](const std::string& url) { opened.push_back(url); });
    open_menu();
    // Set after the menu has opened, so the links must read the settings at the press and not keep
    // a copy from the start.
    game::settings::developer_page.set("https://example.com/dev");
    game::settings::store_page.set("https://example.com/store");
    menu().more();
    menu().rateUS();
    game::settings::store_page.set("file:///etc/passwd");
    game::settings::developer_page.set("$(reboot)");
    menu().rateUS();
    menu().more();
    // The sink holds a reference to the local list, so it has to be taken out before the test
    // returns.
    engine::system::set_url_sink({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/dev", "https://example.com/store"}));
}

TEST_F(StageMenu, FromNextShiftsTheStageStripByTheStoredStage) {
    struct Case {
        int next_level;
        float shift;
    };
    // The shift is no fixed step per stage: 9 and 10 share -2390, and both 2 and 11 leave the
    // strip where it is.
    for (const Case c : {Case{2, 0}, Case{3, -754}, Case{5, -1277}, Case{9, -2390}, Case{10, -2390}, Case{11, 0}}) {
        SCOPED_TRACE(c.next_level);
        prefs::close();
        prefs::set_int("nextLevel", c.next_level);
        open_menu();
        auto& strip = *obj("Canvas/StagePanel/Stages").get_component<engine::RectTransform>();
        // Read after the menu has opened, so the difference measures this one call of fromNext and
        // nothing the start did to the strip.
        const engine::Vec2 before = strip.anchored_position;
        call(menu(), "fromNext");
        EXPECT_FLOAT_EQ(strip.anchored_position.x, before.x + c.shift);
        EXPECT_FLOAT_EQ(strip.anchored_position.y, before.y);
    }
}

// A stage menu the scene file could not run is refused when it loads, not found out mid-bar.
TEST(StageMenuScene, LoadingTimeOfZeroOrLessIsRefused) {
    engine::Engine eng;
    eng.scenes().set_build_list({{"Test", {}}});
    struct Case {
        const char* fields;
        const char* error;
    };
    // The first two break the range rule. The third leaves the field out altogether, which must be
    // reported as missing and not filled with a default.
    for (const Case c : {Case{R"("loadingTime": 0)", "loadingTime: expected a number above 0"},
                         Case{R"("loadingTime": -2.5)", "loadingTime: expected a number above 0"},
                         Case{R"("loadingBar": null)", "loadingTime is required"}}) {
        SCOPED_TRACE(c.fields);
        // Starts each case from the empty scene, so an object found at the end can only come from
        // this load.
        eng.scenes().load_now(0);
        const std::string text = std::string(R"({"objects": [{"name": "GameManager", "components": [
            {"type": "ManMenueManager", "fields": {)") + c.fields + "}}]}]}";
        auto err = engine::content::SceneLoader(SIRENHOUND_ASSETS_DIR).load_text(*eng.scenes().current(), text, "t.json");
        ASSERT_TRUE(err);
        EXPECT_NE(err->message().find(c.error), std::string::npos) << err->message();
        // A refused scene leaves nothing half built behind: the object whose component failed is
        // gone too.
        EXPECT_EQ(eng.scenes().current()->find("GameManager"), nullptr);
    }
}

}  // namespace
}  // namespace game::test
