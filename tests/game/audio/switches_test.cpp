// The music and sound switches and the two scripts that apply them.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/audio/audiomanager.h"
#include "game/audio/music_controller.h"
#include "game/audio/sound_controller.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::prefs::get_string;
using engine::prefs::has_key;
using engine::prefs::set_string;

// Checks the path from a settings button to the sound it governs. A press compares the button's
// picture with the on and off sprites, stores "ON" or "OFF" under MusicStatus or SoundStatus, and
// swaps the picture. The controllers on the audio sources read the stored text: music is switched
// by disabling its source, effects by holding their volume at zero. The stored text is the only
// link between the two sides, so several tests write it directly instead of pressing a button.
std::shared_ptr<engine::Sprite> picture(const char* name) { return engine::Sprite::make(name, "white", {1, 1, 1, 1}, {64, 64}); }

// 10000 samples at 1000 a second last 10 seconds, far longer than the few frames a test runs, so a
// source cannot fall silent merely by reaching the end of its clip.
std::shared_ptr<engine::AudioClip> long_clip() {
    auto c = std::make_shared<engine::AudioClip>();
    c->sample_rate = 1000;
    c->set_samples(std::vector<float>(10000, 0.1f));
    return c;
}

// Builds a settings panel with both buttons wired to the switch script. The sprites have member
// initializers, so they already exist when the constructor body hands them out.
class SwitchesTest : public test_support::EngineFixture {
protected:
    SwitchesTest() {
        engine::GameObject& panel = scene().create_object("Settings");
        music = &scene().create_object("Music", &panel).add_component<engine::Button>();
        sound = &scene().create_object("Sound", &panel).add_component<engine::Button>();
        music->game_object().add_component<engine::Image>().sprite = musicon;
        // Music starts with its on picture and sound with its off picture, so a script that forced
        // one default on both would be noticed.
        sound->game_object().add_component<engine::Image>().sprite = soundoff;
        switches = &panel.add_component<game::audiomanager>();
        switches->music = engine::weak(music);
        switches->sound = engine::weak(sound);
        switches->musicon = musicon;
        switches->musicoff = musicoff;
        switches->soundon = soundon;
        switches->soundoff = soundoff;
    }

    // A looping source that plays from the start, with a controller after it.
    template <class Controller>
    engine::AudioSource& player(const char* name) {
        engine::GameObject& obj = scene().create_object(name);
        auto& source = obj.add_component<engine::AudioSource>();
        source.clip = long_clip();
        source.play_on_awake = true;
        source.set_loop(true);
        // Started by hand before the controller is added, so the controller meets a source that is
        // already sounding.
        source.play();
        obj.add_component<Controller>();
        return source;
    }
    std::shared_ptr<engine::Sprite> shown(engine::Button* b) { return b->picture()->sprite; }

    std::shared_ptr<engine::Sprite> musicon = picture("music_on"), musicoff = picture("music_off"),
                                    soundon = picture("sound_on"), soundoff = picture("sound_off"),
                                    stranger = picture("stranger");
    engine::Button* music = nullptr;
    engine::Button* sound = nullptr;
    game::audiomanager* switches = nullptr;
};

TEST_F(SwitchesTest, APressStoresTheOppositeOfThePictureShown) {
    struct Case {
        const char* name;
        bool music;
        std::shared_ptr<engine::Sprite> before;
        // A null text means the picture matched neither sprite, in which case the press must
        // change nothing.
        const char* stored;  // nullptr: nothing stored
        std::shared_ptr<engine::Sprite> after;
    } cases[] = {
        {"music on", true, musicon, "OFF", musicoff},   {"music off", true, musicoff, "ON", musicon},
        {"music other", true, stranger, nullptr, stranger}, {"sound on", false, soundon, "OFF", soundoff},
        {"sound off", false, soundoff, "ON", soundon},  {"sound other", false, stranger, nullptr, stranger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the case before stored. Otherwise "music other" would find the "ON" left by
        // "music off" and has_key would be true.
        engine::prefs::close();
        engine::Button* button = c.music ? music : sound;
        const char* key = c.music ? "MusicStatus" : "SoundStatus";
        // The picture decides, not the stored text: no key exists at this point, yet a button
        // showing the off sprite still stores "ON".
        button->picture()->sprite = c.before;
        c.music ? switches->musicchange() : switches->soundchange();
        EXPECT_EQ(has_key(key), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(get_string(key), c.stored);
        }
        EXPECT_EQ(shown(button), c.after);
    }
}

TEST_F(SwitchesTest, PicturesFollowTheStoredTextAndOtherTextsLeaveThem) {
    step();
    EXPECT_EQ(shown(music), musicon);  // a first run keeps the editor's pictures
    EXPECT_EQ(shown(sound), soundoff);
    set_string("MusicStatus", "OFF");
    set_string("SoundStatus", "ON");
    step();
    EXPECT_EQ(shown(music), musicoff);
    EXPECT_EQ(shown(sound), soundon);
    set_string("MusicStatus", "on");  // case counts: ignored like a missing key
    step();
    EXPECT_EQ(shown(music), musicoff);
}

TEST_F(SwitchesTest, OnAFirstRunTheMusicPlaysUntilTheSwitchTurnsItOff) {
    engine::AudioSource& theme = player<game::MusicController>("Music");
    step(3);
    EXPECT_TRUE(theme.enabled());
    EXPECT_TRUE(theme.is_playing());
    switches->musicchange();
    EXPECT_EQ(get_string("MusicStatus"), "OFF");
    EXPECT_EQ(shown(music), musicoff);
    // The press itself changes the text and the picture; the source follows when its controller
    // next runs.
    step();
    EXPECT_FALSE(theme.enabled());
    EXPECT_FALSE(theme.is_playing());
    switches->musicchange();
    step();
    EXPECT_TRUE(theme.is_playing());  // starts again on awake
}

TEST_F(SwitchesTest, SoundOffHoldsEveryEffectAtZeroWhateverElseRaisesIt) {
    engine::AudioSource& siren = player<game::SoundController>("Siren");
    siren.set_volume(0.4f);
    step();
    EXPECT_FLOAT_EQ(siren.volume(), 0.4f);  // missing: left as the scene set it
    set_string("SoundStatus", "OFF");
    step();
    EXPECT_EQ(siren.volume(), 0.f);
    // The zero has to be applied again in later frames, since setting it once at the switch would
    // let this call bring the sound back.
    siren.set_volume(1);  // another script
    step();
    EXPECT_EQ(siren.volume(), 0.f);
    set_string("SoundStatus", "ON");
    step();
    // The volume comes back as 1, not as the 0.4 the source had at first.
    EXPECT_EQ(siren.volume(), 1.f);
}

TEST_F(SwitchesTest, AHiddenEffectShownWhileSoundIsOffStartsSilent) {
    engine::GameObject& panel = scene().create_object("CompletePanel");
    // Hidden while it is being built, so that its awake comes at activation, with the clip and the
    // controller in place.
    panel.set_active(false);
    auto& sting = panel.add_component<engine::AudioSource>();
    sting.clip = long_clip();
    sting.play_on_awake = true;
    panel.add_component<game::SoundController>();
    step();
    set_string("SoundStatus", "OFF");
    panel.set_active(true);
    // No frame runs between activation and these checks, so the volume must already be zero within
    // set_active; waiting for the first update would let a moment of sound through.
    EXPECT_TRUE(sting.is_playing());
    EXPECT_EQ(sting.volume(), 0.f);
}

TEST_F(SwitchesTest, MusicSwitchedOffBeforeTheSceneStartsNeverPlays) {
    set_string("MusicStatus", "OFF");
    engine::GameObject& obj = scene().create_object("Music");
    // Were the object active, the source could start on its own before the controller exists.
    // Activating it afterwards tests both together.
    obj.set_active(false);
    auto& theme = obj.add_component<engine::AudioSource>();
    theme.clip = long_clip();
    theme.play_on_awake = true;
    obj.add_component<game::MusicController>();
    obj.set_active(true);
    // Checked without a step, so even one frame of music would fail.
    EXPECT_FALSE(theme.is_playing());
}

}  // namespace
