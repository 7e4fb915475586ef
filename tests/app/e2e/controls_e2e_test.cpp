// Every panel worked by keys alone, then by the pad alone, through the real binary: the focus
// starts on each panel's main action, reaches every control, presses it, and Escape (B, Start)
// backs out; a key by its place drives the truck whatever the layout prints on it.
#include <gtest/gtest.h>

#include <set>

#include "tests/app/e2e/game_session.h"

namespace {

using e2e::GameSession;
using e2e::json;

class Keys {
public:
    explicit Keys(GameSession& game) : game_(game) {}

    // A key is seen at the next frame; then the game runs on for a while.
    void press(const std::string& key, double then_seconds = 0.05) {
        game_.must({{"cmd", "key"}, {"key", key}});
        game_.step_frames(1);
        if (then_seconds > 0) game_.step_seconds(then_seconds);
    }
    void pad(const std::string& button, double then_seconds = 0.05) {
        game_.must({{"cmd", "pad"}, {"button", button}});
        game_.step_frames(1);
        if (then_seconds > 0) game_.step_seconds(then_seconds);
    }
    json focused() { return game_.must({{"cmd", "focus"}})["object"]; }
    // Tab until the control has the focus.
    void tab_to(const std::string& control) {
        const size_t reachable = game_.must({{"cmd", "focus"}})["reachable"].size();
        for (size_t i = 0; i < reachable && focused() != control; ++i) press("tab", 0);
        ASSERT_EQ(focused(), control);
    }
    // Tab goes round every control the focus can take, and comes back to where it started.
    void tab_round() {
        const json answer = game_.must({{"cmd", "focus"}});
        const json start = answer["object"];
        std::set<std::string> want, seen;
        for (const json& path : answer["reachable"]) want.insert(path);
        for (size_t i = 0; i < want.size(); ++i) {
            press("tab", 0);
            seen.insert(focused().get<std::string>());
        }
        EXPECT_EQ(seen, want);
        EXPECT_EQ(focused(), start);
    }

private:
    GameSession& game_;
};

void to_menu(GameSession& game) {
    game.must({{"cmd", "prefs"}, {"key", "levels"}, {"set", 2}});
    game.step_seconds(6.5);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
}

// The ads' full-screen cards take every key until they are done.
constexpr double kAdWait = 4;

TEST(ControlsByKeys, EveryMenuPanelThenTheHighestOpenLevelItsPauseAndItsEnd) {
    GameSession game({});
    to_menu(game);
    Keys keys(game);
    struct Panel {
        std::vector<std::string> open;  // keys that lead here from the panel before
        std::string panel, focus;       // shown, and the focus it takes
        double wait;
    };
    const Panel panels[] = {
        {{}, "Canvas/MainMenu", "Canvas/MainMenu/play", 0},
        {{"escape"}, "Canvas/QuitConfirm", "Canvas/QuitConfirm/No", kAdWait},
        {{"escape"}, "Canvas/MainMenu", "Canvas/MainMenu/play", 0.1},
        {{"down", "return"}, "Canvas/Settings", "Canvas/Settings/AudioSwitches/Music", kAdWait},
        {{"escape"}, "Canvas/MainMenu", "Canvas/MainMenu/play", 0.1},
        {{"return"}, "Canvas/Garage", "Canvas/Garage/Select", 0.1},
        {{"right", "return"}, "Canvas/Paint", "", 0.1},
        {{"escape"}, "Canvas/Garage", "Canvas/Garage/Select", 0.1},
        {{"return"}, "Canvas/Kennel", "Canvas/Kennel/Select", 0.1},
        {{"escape"}, "Canvas/Garage", "Canvas/Garage/Select", 0.1},
        {{"return", "return"}, "Canvas/LevelSelect", "Canvas/LevelSelect/Buttons/Level3", kAdWait},
        {{"escape"}, "Canvas/Kennel", "Canvas/Kennel/Select", 0.1},
        {{"return"}, "Canvas/LevelSelect", "Canvas/LevelSelect/Buttons/Level3", kAdWait},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.panel);
        for (const std::string& k : p.open) keys.press(k, k == p.open.back() ? p.wait : 0.05);
        EXPECT_EQ(game.must({{"cmd", "find"}, {"object", p.panel}})["active_in_hierarchy"], true);
        if (!p.focus.empty()) {
            EXPECT_EQ(keys.focused(), p.focus);
        }
        keys.tab_round();
    }

    keys.press("return", 6);  // level 3, through the loading panel
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    EXPECT_EQ(game.state()["Current_level"], 3);
    EXPECT_EQ(keys.focused(), "Canvas/SkipOverlay/Skip");
    keys.press("return", 0.5);  // the intro skipped: driving
    EXPECT_TRUE(keys.focused().is_null());  // no HUD control holds the keys
    keys.press("escape");
    EXPECT_TRUE(game.active("Canvas/PausePanel"));
    EXPECT_EQ(game.state()["time_scale"], 0);
    EXPECT_EQ(keys.focused(), "Canvas/PausePanel/Resume");
    keys.tab_round();
    keys.press("escape");
    EXPECT_FALSE(game.active("Canvas/PausePanel"));
    EXPECT_EQ(game.state()["time_scale"], 1);

    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "Complete_lvl"}});
    game.step_seconds(0.5);
    EXPECT_EQ(keys.focused(), "Canvas/CompletePanel/Next");
    keys.press("escape", 7);  // taken by the video on show
    keys.tab_round();
    keys.press("escape", 0.5);  // Next
    EXPECT_EQ(game.must({{"cmd", "scene"}})["name"], "newsp");
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

// Each control of the settings panel reached and pressed by keys alone: what it sets takes
// effect at once and is kept in the preference store.
TEST(ControlsByKeys, EverySettingsControlIsPressedByKeys) {
    GameSession game({});
    to_menu(game);
    Keys keys(game);
    keys.press("down");
    keys.press("return", kAdWait);
    ASSERT_TRUE(game.active("Canvas/Settings"));
    struct Press {
        std::string control;  // under Canvas/Settings
        std::string pref;     // the store's key
        int stored;
        std::string shown;    // a text the row shows after, under Canvas/Settings
        std::string text;
    };
    const Press presses[] = {
        {"MusicVolume/Softer", "music_volume", 90, "MusicVolume/Value", "90"},
        {"MusicVolume/Softer", "music_volume", 80, "MusicVolume/Value", "80"},
        {"EffectsVolume/Louder", "effects_volume", 100, "EffectsVolume/Value", "100"},  // at the top already
        {"EffectsVolume/Softer", "effects_volume", 90, "EffectsVolume/Value", "90"},
        {"Fullscreen/Change", "fullscreen", 1, "Fullscreen/Change/Label", "ON"},
        {"Vsync/Change", "vsync", 0, "Vsync/Change/Label", "OFF"},
        {"FrameCap/Change", "frame_cap", 30, "FrameCap/Change/Label", "30"},
        {"FrameCap/Change", "frame_cap", 60, "FrameCap/Change/Label", "60"},
        {"RenderScale/Change", "render_scale", 100, "RenderScale/Change/Label", "100%"},
        {"RenderScale/Change", "render_scale", 90, "RenderScale/Change/Label", "90%"},
        {"GroundDetail/Change", "ground_detail", 1, "GroundDetail/Change/Label", "ON"},
        {"GroundDetail/Change", "ground_detail", 0, "GroundDetail/Change/Label", "OFF"},
        {"GroundDetail/Change", "ground_detail", -1, "GroundDetail/Change/Label", "AUTO"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.control);
        keys.tab_to("Canvas/Settings/" + p.control);
        keys.press("return");
        EXPECT_EQ(game.pref_int(p.pref), p.stored);
        EXPECT_EQ(game.field("Canvas/Settings/" + p.shown, "Text", "text"), p.text);
    }
    // The volumes are heard at once.
    const json output = game.state()["output"];
    EXPECT_NEAR(output["music_volume"].get<double>(), 0.8, 1e-6);
    EXPECT_NEAR(output["effects_volume"].get<double>(), 0.9, 1e-6);
    EXPECT_FALSE(game.active("Canvas/Settings/Vsync/Refused"));  // no window, no driver to refuse

    // The controls card shows the bindings table; Escape closes it back onto the panel.
    keys.tab_to("Canvas/Settings/Controls");
    keys.press("return");
    ASSERT_TRUE(game.active("Canvas/Settings/ControlsCard"));
    EXPECT_EQ(keys.focused(), "Canvas/Settings/ControlsCard/Back");
    EXPECT_EQ(game.field("Canvas/Settings/ControlsCard/Forward/Keys", "Text", "text"), "Up / W");
    EXPECT_EQ(game.field("Canvas/Settings/ControlsCard/Pauseback/Keys", "Text", "text"), "Escape / pad B / pad Start");
    keys.press("escape");
    EXPECT_FALSE(game.active("Canvas/Settings/ControlsCard"));
    EXPECT_TRUE(game.active("Canvas/Settings"));
    keys.press("escape");
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

// The first walk and the first drive show their keys for a few seconds of play, once a player.
TEST(ControlsByKeys, TheFirstWalkAndTheFirstDriveShowTheirKeysOnce) {
    GameSession game({"--scene", "GamePlay", "--level", "1"});
    const std::string walk = "Canvas/DogControls/KeysHint/Line", drive = "Canvas/HUD/KeysHint/Line";
    game.step_seconds(4.5);  // the dog's opening
    ASSERT_TRUE(game.active("Canvas/DogControls"));
    EXPECT_TRUE(game.active(walk));
    EXPECT_EQ(game.field(walk + "/Label", "Text", "text"), "Arrows/WASD walk \u00b7 J jump \u00b7 Esc pause");
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
    game.step_frames(3);
    EXPECT_TRUE(game.active(drive));
    EXPECT_EQ(game.field(drive + "/Label", "Text", "text"), "Arrows/WASD drive \u00b7 Space handbrake \u00b7 Esc pause");
    game.step_seconds(5.5);
    EXPECT_FALSE(game.active(drive));

    game.must({{"cmd", "scene"}, {"load", "GamePlay"}});
    game.step_seconds(4.5);
    ASSERT_TRUE(game.active("Canvas/DogControls"));
    EXPECT_FALSE(game.active(walk));
    game.must({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameController"}, {"operation", "START_game"}});
    game.step_frames(3);
    EXPECT_FALSE(game.active(drive));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

TEST(ControlsByPad, APressesBAndStartBackOutAndTheDpadMoves) {
    GameSession game({});
    to_menu(game);
    Keys keys(game);
    game.must({{"cmd", "pad"}, {"connected", true}});
    keys.pad("dpad_down");
    EXPECT_EQ(keys.focused(), "Canvas/MainMenu/Setting");
    // The settings panel by the D-pad: across to the display column, down it and back into the
    // volumes, A pressing each.
    keys.pad("a", kAdWait);
    ASSERT_TRUE(game.active("Canvas/Settings"));
    struct Move {
        std::string pad, focus;  // under Canvas/Settings
        std::string pref;        // what A then sets, or empty for a move only
        int stored;
    };
    const Move moves[] = {
        {"dpad_right", "AudioSwitches/Sound", "", 0},
        {"dpad_right", "Fullscreen/Change", "fullscreen", 1},
        {"dpad_down", "Vsync/Change", "vsync", 0},
        {"dpad_down", "FrameCap/Change", "frame_cap", 30},
        {"dpad_down", "RenderScale/Change", "render_scale", 100},
        {"dpad_down", "Multisampling/Change", "", 0},
        {"dpad_down", "GroundDetail/Change", "ground_detail", 1},
        {"dpad_up", "Multisampling/Change", "", 0},
        {"dpad_up", "RenderScale/Change", "", 0},
        {"dpad_left", "EffectsVolume/Louder", "", 0},
        {"dpad_left", "EffectsVolume/Softer", "effects_volume", 90},
        {"dpad_up", "MusicVolume/Softer", "music_volume", 90},
        {"dpad_down", "EffectsVolume/Softer", "", 0},
        {"dpad_down", "Back", "", 0},
        {"dpad_right", "Controls", "", 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.focus);
        keys.pad(m.pad);
        EXPECT_EQ(keys.focused(), "Canvas/Settings/" + m.focus);
        if (m.pref.empty()) continue;
        keys.pad("a");
        EXPECT_EQ(game.pref_int(m.pref), m.stored);
    }
    keys.pad("a");
    EXPECT_TRUE(game.active("Canvas/Settings/ControlsCard"));
    keys.pad("b");
    EXPECT_FALSE(game.active("Canvas/Settings/ControlsCard"));
    keys.pad("b");
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    EXPECT_EQ(keys.focused(), "Canvas/MainMenu/play");
    keys.pad("a");
    EXPECT_TRUE(game.active("Canvas/Garage"));
    keys.pad("b");
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    keys.pad("start", kAdWait);
    EXPECT_TRUE(game.active("Canvas/QuitConfirm"));
    keys.pad("b");
    EXPECT_FALSE(game.active("Canvas/QuitConfirm"));
    keys.pad("a");
    keys.pad("a");
    keys.pad("a", kAdWait);
    EXPECT_EQ(keys.focused(), "Canvas/LevelSelect/Buttons/Level3");
    keys.pad("a", 6);
    ASSERT_EQ(game.must({{"cmd", "scene"}})["name"], "GamePlay");
    keys.pad("a", 0.5);  // skip
    keys.pad("start");
    EXPECT_TRUE(game.active("Canvas/PausePanel"));
    keys.pad("b");
    EXPECT_FALSE(game.active("Canvas/PausePanel"));
    EXPECT_EQ(game.problems(), std::vector<std::string>{});
}

TEST(ControlsByKeys, WsPlaceDrivesForwardWhenTheLayoutPrintsZOnIt) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.step_frames(2);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(4);  // the countdown's lights
    game.must({{"cmd", "key"}, {"key", "w"}, {"keycode", "z"}, {"action", "down"}});
    game.step_seconds(2);
    const json vehicles = game.state()["vehicles"];
    ASSERT_FALSE(vehicles.empty());
    EXPECT_GT(vehicles[0]["speed"].get<double>(), 3);
    EXPECT_GT(vehicles[0]["throttle"].get<double>(), 0.9);
}

}  // namespace

namespace {

// The window out of sight pauses a running level and silences the output without touching the
// listener volume; coming back leaves it paused. In a menu it only silences.
TEST(ControlsByKeys, LookingAwayPausesARunningLevelAndSilencesTheOutput) {
    struct Case { const char* away; const char* back; };
    for (const Case c : {Case{"focus_lost", "focus_gained"}, Case{"minimized", "restored"}}) {
        SCOPED_TRACE(c.away);
        GameSession game({"--scene", "GamePlay", "--level", "3"});
        game.step_frames(2);
        game.click("Canvas/SkipOverlay/Skip");
        game.step_seconds(1);
        game.must({{"cmd", "window"}, {"event", c.away}});
        game.step_frames(2);
        json state = game.state();
        EXPECT_TRUE(game.active("Canvas/PausePanel"));
        EXPECT_EQ(state["time_scale"], 0);
        EXPECT_EQ(state["output"]["platform_gain"], 0);
        game.must({{"cmd", "window"}, {"event", c.back}});
        game.step_frames(2);
        state = game.state();
        EXPECT_TRUE(game.active("Canvas/PausePanel"));
        EXPECT_EQ(state["time_scale"], 0);
        EXPECT_EQ(state["output"]["platform_gain"], 1);
        EXPECT_EQ(state["listener_volume"], 0);  // as "Pause" left it: the platform's gain is its own
    }
    GameSession menu({"--scene", "newsp"});
    menu.step_frames(2);
    menu.must({{"cmd", "window"}, {"event", "focus_lost"}});
    menu.step_frames(2);
    EXPECT_EQ(menu.state()["output"]["platform_gain"], 0);
    EXPECT_EQ(menu.state()["time_scale"], 1);
}

TEST(ControlsByPad, UnpluggingThePadPausesARunningLevel) {
    GameSession game({"--scene", "GamePlay", "--level", "3"});
    game.must({{"cmd", "pad"}, {"connected", true}});
    game.step_frames(2);
    game.click("Canvas/SkipOverlay/Skip");
    game.step_seconds(1);
    EXPECT_FALSE(game.active("Canvas/PausePanel"));
    game.must({{"cmd", "pad"}, {"connected", false}});
    game.step_frames(2);
    EXPECT_TRUE(game.active("Canvas/PausePanel"));
}

}  // namespace
