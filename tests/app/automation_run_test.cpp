// `sirenhound --headless --automation` as a test script drives it: requests on standard input,
// answers on standard output.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"

// Runs the built program as a child process and checks its exit code, its answers and its error
// text. The fixture's run() feeds the requests from a file and collects both outputs in files, all
// in a temporary folder that also serves as the child's home, data and config folder. Tests put
// assets or settings there first, then parse each output line as one JSON answer. What a test
// leaves in the folder is seen by its later runs.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct RunResult {
    // Stays -1 when the program could not be started or was ended by a signal, values that no
    // normal exit gives.
    int exit_code = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;
};

class AutomationRun : public testing::Test {
protected:

    // Blocks until the child has ended. The input is a file, so the child meets its end after the
    // last request and a test may leave out quit.
    RunResult run(std::vector<std::string> args, const std::string& input) {
        const std::string in_file = (dir / "in.txt").string(), out_file = (dir / "out.txt").string(),
                          err_file = (dir / "err.txt").string();
        // The unnamed stream is closed at the end of the statement, so the requests are on disk
        // before the child starts.
        std::ofstream(in_file) << input;
        // These three variables are the child's whole environment; nothing is inherited from the
        // test's own.
        std::vector<std::string> env_text{"XDG_DATA_HOME=" + (dir / "data").string(),
                                          "XDG_CONFIG_HOME=" + (dir / "config").string(), "HOME=" + dir.string()};
        std::vector<char*> env;
        // The pointers lead into the strings of env_text, which must stay unchanged until the
        // spawn. The list ends with a null, as exec expects.
        for (auto& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        // Inserted before argv collects its pointers, since a later insert could move the strings.
        // The same entry is the path to run, and posix_spawn does not search PATH for it.
        args.insert(args.begin(), SIRENHOUND_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in_file.c_str(), O_RDONLY, 0);
        // With files instead of pipes the child cannot block on a full pipe while the test waits
        // for it. Truncating removes the output of an earlier run.
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        RunResult r;
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            // The outputs are read after this wait, when the child can add nothing more to them.
            waitpid(pid, &status, 0);
            r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream out(out_file);
        for (std::string line; std::getline(out, line);) r.lines.push_back(line);
        std::ifstream err(err_file);
        r.errors.assign(std::istreambuf_iterator<char>(err), {});
        return r;
    }
    // Must be declared before dir, which refers to its path; members are initialised in order of
    // declaration.
    testsupport::TempDir temp{"sirenhound-auto"};
    const fs::path& dir = temp.path();
};

TEST_F(AutomationRun, StartsAtTheNamedSceneAndLevelAndAnswersInOrder) {
    const RunResult r = run({"--headless", "--automation", "--scene", "GamePlay", "--level", "5"},
                      "{\"cmd\": \"scene\"}\n"
                      "{\"cmd\": \"state\"}\n"
                      "not json\n"
                      "{\"cmd\": \"find\", \"object\": {\"component\": \"GameController\"}}\n"
                      "{\"cmd\": \"prefs\", \"key\": \"levels\", \"set\": 2}\n"
                      "{\"cmd\": \"step\", \"seconds\": 1}\n"
                      "{\"cmd\": \"quit\"}\n"
                      "{\"cmd\": \"scene\"}\n");
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    // Eight requests give seven answers: the line that is not JSON gets an answer of its own, and
    // the one after quit gets none. Up to quit, a[n] therefore belongs to request n, counted from
    // zero.
    ASSERT_EQ(r.lines.size(), 7u) << r.errors;
    std::vector<json> a;
    for (auto& line : r.lines) a.push_back(json::parse(line));
    EXPECT_EQ(a[0]["name"], "GamePlay");
    // Counted from zero in the build list, where Loading and newsp come first.
    EXPECT_EQ(a[0]["index"], 2);
    EXPECT_EQ(a[1]["Current_level"], 5);
    EXPECT_EQ(a[2]["ok"], false);
    EXPECT_EQ(a[3]["path"], "GameManager");
    EXPECT_EQ(a[4]["int"], 2);
    // One second is stepped as 60 frames.
    EXPECT_EQ(a[5]["frames"], 60);
    EXPECT_EQ(a[6]["ok"], true);
}

// The game's own quit ends a console run too: the answer to the request it happened in says
// so and is the last one.
TEST_F(AutomationRun, AQuitFromTheGameEndsTheRunAfterItsAnswer) {
    struct Case {
        const char* scene;
        std::string opening;  // requests that bring up the quit confirmation
        const char* yes;
    };
    // The two scenes reach their confirmation in different ways, one by a click on a button and
    // the other by the escape key.
    const Case cases[] = {
        {"newsp",
         "{\"cmd\": \"step\", \"seconds\": 1}\n{\"cmd\": \"click\", \"object\": \"Canvas/MainMenu/Quit\"}\n"
         "{\"cmd\": \"step\", \"seconds\": 1}\n",
         "Canvas/QuitConfirm/Yes"},
        {"StageMenu", "{\"cmd\": \"step\", \"frames\": 2}\n{\"cmd\": \"key\", \"key\": \"escape\"}\n{\"cmd\": \"step\", \"frames\": 2}\n",
         "Canvas/MainPanel/QuitConfirm/Yes"},
    };
    for (const Case& c : cases) {
        // Sent after the confirming click; if the run went on, these would be answered and the
        // last line would not carry id 7.
        const std::string after = "{\"cmd\": \"step\", \"frames\": 5}\n{\"cmd\": \"scene\"}\n";
        const RunResult r = run({"--headless", "--automation", "--scene", c.scene},
                                c.opening + "{\"cmd\": \"click\", \"object\": \"" + c.yes + "\", \"id\": 7}\n" + after);
        EXPECT_EQ(r.exit_code, 0) << c.scene << r.errors;
        ASSERT_FALSE(r.lines.empty()) << c.scene << r.errors;
        const json last = json::parse(r.lines.back());
        // The defaults differ from the expected values, so a missing field fails the check instead
        // of throwing.
        EXPECT_EQ(last.value("id", 0), 7) << c.scene << ": " << r.lines.back();
        EXPECT_TRUE(last.value("clicked", false)) << c.scene << ": " << r.lines.back();
        EXPECT_TRUE(last.value("quit", false)) << c.scene << ": " << r.lines.back();
        // Covers the answers before the last, none of which may mention the quit.
        for (size_t i = 0; i + 1 < r.lines.size(); ++i) EXPECT_FALSE(json::parse(r.lines[i]).contains("quit")) << r.lines[i];
    }
}

TEST_F(AutomationRun, AnUnknownSceneOrLevelStopsTheStartWithAMessage) {
    RunResult r = run({"--headless", "--automation", "--scene", "Nowhere"}, "{\"cmd\": \"scene\"}\n");
    EXPECT_EQ(r.exit_code, 2);
    // The start is refused before any request is read, so even the valid one gets no answer.
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.errors.find("no scene 'Nowhere' in the build list (Loading, newsp, GamePlay, StageMenu)"), std::string::npos)
        << r.errors;
    r = run({"--headless", "--level", "11"}, "");
    // A program that never started would give -1 and pass this check; the search for the option's
    // name in the message rules that out.
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.errors.find("--level"), std::string::npos) << r.errors;
}

// A start scene that cannot be loaded stops the run with its file, path and reason; a later
// load of it, asked by the console, is refused and the running scene stays.
TEST_F(AutomationRun, AStartSceneThatCannotBeLoadedStopsTheRunWithItsFileAndReason) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "settings.json") << "{}";
    // gone.json is listed here but never written, which makes the case of a file that cannot be
    // read. Main comes first and is where a run without a scene argument starts.
    std::ofstream(assets / "scenes" / "build_list.json")
        << R"([{"name": "Main", "file": "main.json"}, {"name": "Broken", "file": "broken.json"},
               {"name": "Gone", "file": "gone.json"}])";
    std::ofstream(assets / "scenes" / "main.json") << R"({"objects": [{"name": "Root"}]})";
    // The second object has a number for its name; counted from zero it is /objects/1/name in the
    // expected message.
    std::ofstream(assets / "scenes" / "broken.json") << R"({"objects": [{"name": "Root"}, {"name": 5}]})";
    const std::pair<const char*, const char*> refused[] = {
        {"Broken", "scenes/broken.json: /objects/1/name: expected a string, got number"},
        {"Gone", "scenes/gone.json: /: cannot be read"},
    };
    for (const auto& [scene, reason] : refused) {
        // The refusal must be the same for a console run and for a plain run of a few frames.
        for (const bool console : {false, true}) {
            std::vector<std::string> args{"--headless", "--assets", assets.string(), "--scene", scene};
            args.insert(args.end(), console ? std::initializer_list<std::string>{"--automation"}
                                            : std::initializer_list<std::string>{"--frames", "3"});
            const RunResult r = run(args, "{\"cmd\": \"scene\"}\n");
            EXPECT_EQ(r.exit_code, 2) << scene << r.errors;
            EXPECT_TRUE(r.lines.empty()) << scene;
            EXPECT_NE(r.errors.find(std::string("The game cannot start: ") + reason), std::string::npos) << r.errors;
        }
        // Starts in Main, so the second answer shows whether the refused load left the running
        // scene in place.
        const RunResult r = run({"--headless", "--automation", "--assets", assets.string()},
                                std::string("{\"cmd\": \"scene\", \"load\": \"") + scene + "\"}\n{\"cmd\": \"scene\"}\n");
        EXPECT_EQ(r.exit_code, 0) << r.errors;
        ASSERT_EQ(r.lines.size(), 2u) << r.errors;
        // The console gives the same reason as a failed start, without the sentence in front of
        // it.
        EXPECT_EQ(json::parse(r.lines[0]).value("error", ""), reason);
        EXPECT_EQ(json::parse(r.lines[1]).value("name", ""), "Main") << r.lines[1];
    }
}

TEST_F(AutomationRun, PlainHeadlessRunsStartAtTheNamedScene) {
    const RunResult r = run({"--headless", "--frames", "3", "--scene", "newsp"}, "");
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    // A run can log errors and still exit with 0, so the log is searched as well.
    EXPECT_EQ(r.errors.find("[error]"), std::string::npos) << r.errors;
}

// --assets DIR: the settings come from DIR/settings.json with the user's copy over it; a folder
// whose settings file is missing or bad is refused, naming the file.
TEST_F(AutomationRun, AnAssetsFolderBringsItsOwnSettingsUnderTheUserCopy) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    // This is the config folder that run() passes to the child, so a file here counts as the
    // user's copy.
    fs::create_directories(dir / "config" / "sirenhound");
    std::ofstream(assets / "scenes" / "build_list.json") << R"([{"name": "Main", "file": "main.json"}])";
    std::ofstream(assets / "scenes" / "main.json") << R"({"objects": [{"name": "Root"}]})";
    std::ofstream(assets / "settings.json")
        << R"({"ads": {"simulation": {"network_a": {"latency": 2.5}, "network_b": {"latency": 0.75}}}})";
    // Sets network_b alone: 3.5 must win over 0.75 while network_a keeps 2.5 from the assets,
    // which shows that the files are merged key by key and not section by section.
    std::ofstream(dir / "config" / "sirenhound" / "settings.json")
        << R"({"ads": {"simulation": {"network_b": {"latency": 3.5}}}})";
    const std::vector<std::string> args{"--headless", "--automation", "--assets", assets.string()};

    RunResult r = run(args, "{\"cmd\": \"ads\"}\n");
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u) << r.errors;
    const json state = json::parse(r.lines[0])["state"];
    EXPECT_EQ(state["network_a"]["latency"], 2.5);
    EXPECT_EQ(state["network_b"]["latency"], 3.5);

    // The first text is cut off and does not parse; the second is valid JSON but an array where an
    // object is needed.
    for (const char* bad : {"{\"ads\": ", "[1, 2]"}) {
        std::ofstream(assets / "settings.json") << bad;
        r = run(args, "{\"cmd\": \"ads\"}\n");
        EXPECT_EQ(r.exit_code, 2) << bad;
        EXPECT_TRUE(r.lines.empty()) << bad;
        EXPECT_NE(r.errors.find((assets / "settings.json").string()), std::string::npos) << r.errors;
    }
    // The user's copy is still in place, so the refusal shows that it cannot stand in for the
    // folder's own settings.
    fs::remove(assets / "settings.json");
    r = run({"--headless", "--frames", "1", "--assets", assets.string()}, "");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.errors.find((assets / "settings.json").string()), std::string::npos) << r.errors;
}

}  // namespace
