// What a player hears: the game in a window under a virtual X server, with SDL's disk audio
// driver writing everything the sound card would play. The menu and a drive are audible, the
// music switch silences the music, the sound switch the effects, and no sample clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_run.h"

namespace {

bool have_xvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Heard {
    double rms = 0;   // of the last `tail` seconds
    double steady = 0;  // the median of that tail's tenths of a second: a beep or a gap moves it little
    float peak = 0;   // of everything
    double seconds = 0;
};

class WindowSound : public ::testing::Test {
protected:
    testsupport::TempDir dir{"sirenhound-sound"};

    // Runs the game for `seconds` of real time with these stored settings.
    Heard run(const std::string& args, const std::map<std::string, std::string>& settings, double seconds,
              double tail, const std::map<std::string, int>& numbers = {}) {
        const std::string prefs = (dir.path() / ("prefs" + std::to_string(++runs_) + ".db")).string();
        engine::prefs::open(prefs);
        for (auto& [key, value] : settings) engine::prefs::set_string(key, value);
        for (auto& [key, value] : numbers) engine::prefs::set_int(key, value);
        engine::prefs::close();
        const std::string raw = (dir.path() / "out.raw").string();
        std::remove(raw.c_str());
        const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw +
                                " " + testsupport::in_window(dir.path()) +
                                std::string(SIRENHOUND_BINARY) + " --prefs " + prefs + " --seconds " +
                                std::to_string(seconds) + " " + args + " > " + (dir.path() / "out.txt").string() +
                                " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(raw, std::ios::binary);
        std::vector<float> samples;
        float s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
        Heard h;
        h.seconds = samples.size() / 2 / 48000.0;
        for (float x : samples) h.peak = std::max(h.peak, std::abs(x));
        const size_t from = samples.size() - std::min(samples.size(), static_cast<size_t>(tail * 48000 * 2));
        double sum = 0;
        for (size_t i = from; i < samples.size(); ++i) sum += samples[i] * samples[i];
        h.rms = samples.size() > from ? std::sqrt(sum / (samples.size() - from)) : 0;
        std::vector<double> tenths;
        constexpr size_t kTenth = 4800 * 2;
        for (size_t at = from; at + kTenth <= samples.size(); at += kTenth) {
            double block = 0;
            for (size_t i = at; i < at + kTenth; ++i) block += samples[i] * samples[i];
            tenths.push_back(std::sqrt(block / kTenth));
        }
        if (!tenths.empty()) {
            std::nth_element(tenths.begin(), tenths.begin() + tenths.size() / 2, tenths.end());
            h.steady = tenths[tenths.size() / 2];
        }
        return h;
    }
    int runs_ = 0;
};

constexpr float kCeiling = 0.8913f;  // -1 dBFS
constexpr double kAudible = 0.01, kSilent = 1e-4;
// Level 3 after a click on "Skip" in its fifth frame: the drive starts with the engine
// running, seen from behind; before it, the intro's camera hears the truck off to one side,
// so a slow run's tail must not fall there.
const std::string kDrive = "--scene GamePlay --level 3 --click 5:1130:630";

TEST_F(WindowSound, TheMenuPlaysItsThemeUntilTheMusicSwitchIsOff) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Heard on = run("--scene newsp", {}, 6, 2);
    EXPECT_GT(on.seconds, 2.5);
    EXPECT_GT(on.rms, kAudible);
    EXPECT_LE(on.peak, kCeiling);
    const Heard off = run("--scene newsp", {{"MusicStatus", "OFF"}}, 3, 1.5);
    EXPECT_LT(off.rms, kSilent);
}

TEST_F(WindowSound, ADriveIsHeardWithoutMusicAndFallsSilentWhenTheSoundIsOffToo) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Heard effects = run(kDrive, {{"MusicStatus", "OFF"}, {"SoundStatus", "ON"}}, 5, 1.5);
    EXPECT_GT(effects.rms, kAudible);
    EXPECT_LE(effects.peak, kCeiling);
    const Heard none = run(kDrive, {{"MusicStatus", "OFF"}, {"SoundStatus", "OFF"}}, 5, 1.5);
    EXPECT_LT(none.rms, kSilent);
    EXPECT_LE(none.peak, kSilent * 10);
}

// The player's volumes are amplitudes: the effects at 50 sound 6 dB under 100, the music at 0
// is silent. Measured on the idling engine after the start's lights, in steady tenths of a second,
// so a machine too busy to keep the two runs in step does not move the figure.
TEST_F(WindowSound, TheEffectsAtHalfVolumeAreSixDecibelsUnderFull) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::map<std::string, std::string> effects_only{{"MusicStatus", "ON"}, {"SoundStatus", "ON"}};
    const Heard full = run(kDrive, effects_only, 8, 3, {{"music_volume", 0}, {"effects_volume", 100}});
    const Heard half = run(kDrive, effects_only, 8, 3, {{"music_volume", 0}, {"effects_volume", 50}});
    ASSERT_GT(half.steady, kSilent);
    EXPECT_NEAR(20 * std::log10(full.steady / half.steady), 6.0, 1.0) << full.steady << " against " << half.steady;
    const Heard none = run(kDrive, effects_only, 4, 1.5, {{"music_volume", 0}, {"effects_volume", 0}});
    EXPECT_LT(none.rms, kSilent);
}

// The accelerator held from just after the drive starts: the music alone and the effects
// alone, each heard as the player would. The tune carries over the engine's bed.
TEST_F(WindowSound, TheDrivingThemeStaysAboveTheEngineWhileDriving) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string driving = kDrive + " --click 60:1170:570:1000000";
    const Heard music = run(driving, {{"MusicStatus", "ON"}, {"SoundStatus", "OFF"}}, 7, 2);
    const Heard engine = run(driving, {{"MusicStatus", "OFF"}, {"SoundStatus", "ON"}}, 7, 2);
    EXPECT_GT(engine.rms, kAudible);
    EXPECT_GT(music.rms, engine.rms * 1.2) << "music " << music.rms << ", engine " << engine.rms;
}

}  // namespace
