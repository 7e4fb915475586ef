// Records of whole runs played again: a bot's drive, a window run with the mouse held on the
// pedal, the console's own requests, and the records a replay must refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/record/record_file.h"
#include "tests/app/e2e/bot_level.h"
#include "tests/app/record/game_runs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using recordtest::have_xvfb;
using recordtest::logged_digest;
using recordtest::Outcome;
using recordtest::read_file;
using recordtest::recorded_digest;

// The temporary stream closes at the end of the statement, so the text is on disk before a game
// started next reads it.
void write_file(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Each test gets a new fixture and so a folder of its own; records, settings and game data of one
// test are not seen by another.
class RecordReplay : public testing::Test {
protected:
    testsupport::TempDir dir{"sirenhound-record"};

    // Every run in a test writes its output to the same file in the folder, but the Outcome holds
    // a copy, so an earlier result stays good after a later run.
    Outcome run(const std::string& args, bool in_window = false, const std::string& config = "config") {
        return recordtest::run_game(dir.path(), args, in_window, config);
    }
    fs::path file(const std::string& name) const { return dir.path() / name; }
};

std::string bot_fixture() { return std::string(SIRENHOUND_TESTS_DIR) + "/app/e2e/fixture_bot"; }

// One recording is replayed twice, headless and in a window, and both must log the digest that the
// live game reported. This shows that the end state does not depend on how the frames are shown.
TEST_F(RecordReplay, ABotDriveOfLevelThreeReplaysToItsDigestHeadlessAndInTheWindow) {
    const fs::path record = file("bot.rec");
    std::string digest;
    {
        // The client is local to this block, so it is gone before the record's end line is read
        // below.
        bot::ConsoleClient game({bot_fixture(), "GamePlay", 3, 1.0 / 60, {"--record", record.string()}});
        ASSERT_TRUE(game.running()) << game.error();
        ASSERT_EQ(bot::play_level(game, 3).ending, bot::Ending::Completed) << game.log_text();
        // Asked while the game still runs; a reply without a digest gives "", which the size check
        // below turns into a failure.
        digest = game.send({{"cmd", "digest"}}).value("digest", "");
    }
    ASSERT_EQ(digest.size(), 16u);
    EXPECT_EQ(recorded_digest(record), digest);

    const Outcome headless = run("--replay " + record.string());
    EXPECT_EQ(headless.exit_code, 0) << headless.output;
    EXPECT_EQ(logged_digest(headless.output), digest) << headless.output;

    // The skip comes after the headless replay, so a machine without xvfb-run still tests that
    // half.
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Outcome window = run("--replay " + record.string(), true);
    EXPECT_EQ(window.exit_code, 0) << window.output;
    EXPECT_EQ(logged_digest(window.output), digest) << window.output;
}

TEST_F(RecordReplay, AWindowRunWithTheMouseHeldOnThePedalReplaysHeadlessToItsDigest) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // "Skip" clicked at frame 20, then the GO pedal (bottom right) held from frame 40 to 130.
    const fs::path record = file("window.rec");
    // A click is given as frame:x:y, with an optional fourth number for the frame of its release.
    const Outcome window = run("--scene GamePlay --level 3 --frames 150 --screenshot " + file("shot.png").string() +
                                   " --click 20:1130:630 --click 40:1170:570:130 --record " + record.string(),
                               true);
    ASSERT_EQ(window.exit_code, 0) << window.output;
    const std::string text = read_file(record);
    // The click's y counts from the top and the record's from the bottom: 570 in a window 720 high
    // is stored as 720 - 570 = 150, while x stays 1170. The dt is the float nearest 1/60 written
    // out in full.
    EXPECT_NE(text.find("{\"frame\":40,\"dt\":0.01666666753590107,\"input\":[{\"pointer\":0,\"x\":1170.0,\"y\":150.0,\"phase\":\"began\"}]}"),
              std::string::npos)
        << "the press is not in frame 40's input";
    // The release must be stored in a frame of its own, or the replay would hold the pedal for a
    // different time.
    EXPECT_NE(text.find("{\"frame\":130,"), std::string::npos);

    const Outcome replay = run("--replay " + record.string());
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    // Without this, two runs that both logged no digest would compare equal as empty strings.
    ASSERT_FALSE(logged_digest(window.output).empty()) << window.output;
    EXPECT_EQ(logged_digest(replay.output), logged_digest(window.output)) << replay.output;
}

TEST_F(RecordReplay, TheConsolesStateChangingRequestsAreReplayed) {
    // Each request moves the end state; a replay that skipped one would end elsewhere.
    const fs::path record = file("console.rec");
    // The steps advance 3 + 30 + 30 + 5 = 68 frames, with requests placed between them. The last
    // preference is set after the final step, so no frame follows to carry it and it has to be
    // kept with the record's last requests.
    write_file(file("in.txt"),
               "{\"cmd\":\"step\",\"frames\":3}\n"
               "{\"cmd\":\"click\",\"object\":\"Canvas/SkipOverlay/Skip\"}\n"
               "{\"cmd\":\"key\",\"key\":\"up\",\"action\":\"down\"}\n"
               "{\"cmd\":\"step\",\"frames\":30}\n"
               "{\"cmd\":\"teleport\",\"object\":\"Trucks/Truck0\",\"position\":[0,1,-25]}\n"
               "{\"cmd\":\"prefs\",\"key\":\"gamecoins\",\"set\":700}\n"
               "{\"cmd\":\"state\",\"set\":{\"Current_car\":2,\"isNext\":true}}\n"
               "{\"cmd\":\"ads\",\"provider\":\"a\",\"fill\":0}\n"
               "{\"cmd\":\"step\",\"frames\":30}\n"
               "{\"cmd\":\"call\",\"object\":\"GameManager\",\"component\":\"GameController\",\"operation\":\"game_Buttons\",\"arg\":\"Pause\"}\n"
               "{\"cmd\":\"step\",\"frames\":5}\n"
               "{\"cmd\":\"prefs\",\"key\":\"after_the_last_frame\",\"set\":\"kept\"}\n"
               "{\"cmd\":\"quit\"}\n");
    // The arguments pass through the shell, so "<" feeds the requests to the game's standard
    // input.
    const Outcome recorded = run("--automation --scene GamePlay --level 3 --prefs " + file("prefs.db").string() +
                                 " --record " + record.string() + " < " + file("in.txt").string());
    ASSERT_EQ(recorded.exit_code, 0) << recorded.output;
    // A request the console turned down would change nothing, and its replay would then prove
    // nothing.
    EXPECT_EQ(recorded.output.find("\"ok\":false"), std::string::npos) << recorded.output;
    const std::string text = read_file(record);
    for (const char* kept : {"teleport", "gamecoins", "Current_car", "fill", "game_Buttons", "after_the_last_frame"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " is not in the record";

    const Outcome replay = run("--replay " + record.string());
    EXPECT_EQ(replay.exit_code, 0) << replay.output;
    EXPECT_EQ(logged_digest(replay.output), recorded_digest(record)) << replay.output;
    // The replay keeps its preferences in memory: the recording's store is left as it was.
    EXPECT_FALSE(fs::exists(file("data/sirenhound/prefs.db")));
}

// Makes one good record, derives a broken or mismatched copy for each case, and checks both the
// exit code and the reason printed. Code 2 means the replay was refused; code 3 means it ran and
// ended in a state other than the one claimed.
TEST_F(RecordReplay, RecordsThatCannotBeReplayedAreRefusedWithTheirReason) {
    fs::copy(bot_fixture(), file("assets"), fs::copy_options::recursive);
    fs::copy(bot_fixture(), file("other"), fs::copy_options::recursive);
    // One extra line break leaves the JSON's meaning alone, yet the replay must still see the
    // scene files as different.
    std::ofstream(file("other/scenes/gameplay.json"), std::ios::app) << "\n";
    fs::create_directories(file("user/sirenhound"));
    // This folder is used only by the case whose config is "user"; the others run with "config",
    // as the recording did.
    write_file(file("user/sirenhound/settings.json"), "{\"ads\": {\"simulation\": {\"seed\": 2}}}");

    const fs::path base = file("base.rec");
    const Outcome recorded = run("--assets " + file("assets").string() + " --scene GamePlay --level 3 --frames 30 --record " +
                                 base.string());
    ASSERT_EQ(recorded.exit_code, 0) << recorded.output;
    const std::string text = read_file(base);
    // The untouched record must replay first, so that the refusals below can be put down to what
    // each case changes.
    ASSERT_EQ(run("--replay " + base.string()).exit_code, 0);

    // Replaces the first occurrence only. If the text is not found the test fails here and the
    // copy is returned unchanged, rather than passing npos to replace, which would throw.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string copy = text;
        const size_t at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? copy : copy.replace(at, from.size(), to);
    };
    // Cuts from the last "end" line on, so all 30 frames remain and only the closing line is gone.
    const std::string without_end = text.substr(0, text.rfind("{\"end\""));
    // A record of the same run that claims another end state, signed as the game signs them.
    auto claiming_digest = [&](const std::string& digest) {
        // Writing the frames again through RecordWriter gives a checksum that fits the new digest.
        // The record is therefore accepted and played, and the difference shows only at the end,
        // unlike the "a changed digest" case, where editing the text breaks the checksum.
        std::string error;
        std::optional<app::record::Record> read = app::record::read_record(base.string(), error);
        EXPECT_TRUE(read) << error;
        const fs::path signed_file = file("claim.rec");
        app::record::RecordWriter writer;
        EXPECT_EQ(writer.open(signed_file.string(), read->header), "");
        for (const app::record::Frame& frame : read->frames) writer.write(frame);
        writer.finish(read->last_requests, digest);
        return read_file(signed_file);
    };
    const std::string digest = recorded_digest(base);
    // Reversed, the digest is still 16 hex digits, so it passes the format check and fails only on
    // its value.
    const std::string other_digest = std::string(digest.rbegin(), digest.rend());
    struct Case {
        const char* name;
        std::string content;       // the record's text
        std::string args;          // after --replay FILE
        std::string config;        // the user's config folder
        int exit_code;
        std::string reason;
    } cases[] = {
        {"no end line", without_end, "", "config", 2, "it is truncated: it stops after frame 30 without its end line"},
        {"cut in a line", text.substr(0, text.size() / 2), "", "config", 2, "it is truncated: line "},
        {"newer format", edited("\"version\":2", "\"version\":3"), "", "config", 2,
         "it was made by a newer version of the game (record format 3; this build reads formats up to 2)"},
        {"a changed frame", edited("{\"frame\":7,\"dt\":0.01666666753590107", "{\"frame\":7,\"dt\":0.01766666753590107"), "",
         "config", 2, "it is damaged: its content does not match its checksum"},
        {"a frame missing", edited("{\"frame\":7,", "{\"frame\":8,"), "", "config", 2, "it is damaged: line 8: frame 7 is missing"},
        {"not a record", read_file(file("assets/scenes/build_list.json")), "", "config", 2, "it is not a Sirenhound record"},
        {"other scenes", text, " --assets " + file("other").string(), "config", 2, "it was made with other scene files than those of"},
        {"other settings", text, "", "user", 2, "its settings are not these"},
        {"an empty digest", edited("\"digest\":\"" + digest, "\"digest\":\""), "", "config", 2,
         "it is damaged: line 32: \"digest\" is not 16 hex digits"},
        {"a digest of no hex", edited("\"digest\":\"" + digest, "\"digest\":\"zz"), "", "config", 2,
         "it is damaged: line 32: \"digest\" is not 16 hex digits"},
        {"a long digest", edited("\"digest\":\"" + digest, "\"digest\":\"" + std::string(100000, 'x')), "", "config", 2,
         "it is damaged: line 32: \"digest\" is not 16 hex digits"},
        {"a changed digest", edited("\"digest\":\"" + digest, "\"digest\":\"" + other_digest), "", "config", 2,
         "it is damaged: its content does not match its checksum"},
        {"another end state", claiming_digest(other_digest), "", "config", 3, "ended in another state than its record"},
    };
    // Each case overwrites the same case.rec, so the path in the expected message is the same
    // throughout.
    for (const Case& c : cases) {
        const fs::path record = file("case.rec");
        write_file(record, c.content);
        // The case's args are joined on directly, which is why a non-empty one starts with a
        // space.
        const Outcome replay = run("--replay " + record.string() + c.args, false, c.config);
        EXPECT_EQ(replay.exit_code, c.exit_code) << c.name << "\n" << replay.output;
        // A refusal must name the record's path before its reason; a replay that ran to another
        // end state is matched on the reason alone. Some reasons are only the start of the
        // message, such as "it is truncated: line ", so the output is searched and not compared
        // whole.
        const std::string expected =
            c.exit_code == 2 ? "The record " + record.string() + " cannot be replayed: " + c.reason : c.reason;
        EXPECT_NE(replay.output.find(expected), std::string::npos) << c.name << "\n" << replay.output;
    }
}

}  // namespace
