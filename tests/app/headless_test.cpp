// The executable itself, run as a player or a script would run it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the program could not be started or was ended by a signal, so it matches no
    // status the tests expect.
    int exit_code = -1;
    std::string output;  // standard output and error together
};

// Runs the built binary as a child process and hands back its exit status and text. Tests share
// nothing through the user's real folders, since each has its own temporary one; runs within one
// test do share it, so a second run finds the files the first left.
class HeadlessRun : public testing::Test {
protected:
    // Runs the game with its data and config folders inside the test's folder.
    Outcome run(std::vector<std::string> args) {
        const std::string out_file = (dir / "out.txt").string();
        // This is the child's whole environment: nothing is inherited from the test's own process,
        // so a display or state folder set there cannot change a result.
        std::vector<std::string> env_text{"XDG_DATA_HOME=" + (dir / "data").string(),
                                          "XDG_CONFIG_HOME=" + (dir / "config").string(), "HOME=" + dir.string()};
        std::vector<char*> env;
        for (auto& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        std::string binary = SIRENHOUND_BINARY;
        args.insert(args.begin(), binary);
        // The pointers lead into the strings of args, as those in env do into env_text, so neither
        // vector may change between here and the spawn. Both arrays must end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC empties the file on each run, so the output returned belongs to this run alone
        // even when a test makes several.
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order they were added: descriptor 1 must already be the file
        // when 2 is made a copy of it, or errors would go to the test's own output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        Outcome result;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            // Blocks until the child ends, so the file is complete when it is read below. There is
            // no time limit, which is why the headless runs are given a number of frames or
            // seconds.
            waitpid(pid, &status, 0);
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(out_file);
        result.output.assign(std::istreambuf_iterator<char>(in), {});
        return result;
    }
    // Must stay declared before dir, which refers into it: members are initialised in the order of
    // their declaration.
    testsupport::TempDir tmp{"sirenhound-run"};
    const fs::path& dir = tmp.path();
};

TEST_F(HeadlessRun, RunsFramesAndSetsUpItsFiles) {
    const std::string prefs = (dir / "mine" / "prefs.db").string();
    // The folder "mine" does not exist yet.
    const Outcome r = run({"--headless", "--frames", "5", "--prefs", prefs, "--seed", "7", "--fixed-dt", "0.02"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(prefs));  // its folder made on the way
    EXPECT_TRUE(fs::exists(prefs + ".log"));  // a named store keeps its log beside it
    EXPECT_FALSE(fs::exists(dir / "data" / "sirenhound" / "sirenhound.log"));
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    const std::string log = (dir / "logs" / "run.log").string();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--prefs", prefs, "--log", log}).exit_code, 0);
    EXPECT_TRUE(fs::exists(log));
}

TEST_F(HeadlessRun, UsesTheDefaultStoreAndRunsBySeconds) {
    const Outcome r = run({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "sirenhound" / "prefs.db"));
    const fs::path log = dir / ".local" / "state" / "sirenhound" / "sirenhound.log";  // HOME's, no XDG_STATE_HOME
    EXPECT_TRUE(fs::exists(log));
    EXPECT_NE(r.output.find("Log file: " + log.string()), std::string::npos) << r.output;  // said at start
}

TEST_F(HeadlessRun, EachRunsLogStartsWithItsHeaderAndDebugLinesNeedVerbose) {
    const std::string prefs = (dir / "prefs.db").string();
    ASSERT_EQ(run({"--headless", "--seconds", "6", "--prefs", prefs}).exit_code, 0);
    // The same store means the same log file, so this run's lines must follow the first run's
    // rather than replace them.
    ASSERT_EQ(run({"--headless", "--seconds", "6", "--prefs", prefs, "--verbose"}).exit_code, 0);
    std::ifstream in(prefs + ".log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<size_t> headers;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The cast matters because isdigit is undefined for a negative char. An empty line yields
        // a null character here and fails the check too.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(lines[i][0]))) << lines[i];  // a time first
        if (lines[i].find("==== Sirenhound ") != std::string::npos) headers.push_back(i);
    }
    // Has to be an ASSERT, since headers[1] is read below as the border between the two runs.
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], 0u);
    for (const char* part : {"renderer: none", "audio: no audio"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("store: " + prefs), std::string::npos) << lines[0];
    // Counts in the lines from `from` up to but not including `to`, so the second header belongs
    // to the second run.
    auto debug_lines = [&](size_t from, size_t to) {
        return std::count_if(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to),
                             [](const std::string& l) { return l.find(" [debug] ") != std::string::npos; });
    };
    EXPECT_EQ(debug_lines(0, headers[1]), 0);
    EXPECT_GT(debug_lines(headers[1], lines.size()), 0);
}

TEST_F(HeadlessRun, WithNoDisplayTheWindowRunSaysSoAndShowsTheHeadlessRun) {
    const Outcome r = run({"--frames", "2"});  // the child's environment has no DISPLAY
    // Status 1 is for a run that could not go ahead; a mistake in the arguments gives 2, as the
    // next test checks.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sirenhound --headless"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, UsageErrorsAreOneLineAndExitTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The text expected is either the rejected value or the flag at fault. "1.5" and "abc" need
    // different messages: the first is a number, only not a whole one.
    for (const Case& c : std::vector<Case>{{{"--headless", "--frames", "abc"}, "'abc' is not a number"},
                                           {{"--headless", "--frames", "1.5"}, "'1.5' is not a whole number"},
                                           {{"--headless", "--frames", "-3"}, "--frames"},
                                           {{"--headless", "--frames"}, "--frames"},
                                           {{"--headless", "--frames", "2", "--seconds", "1"}, "--seconds"},
                                           {{"--headless", "--fixed-dt", "fast"}, "'fast' is not a number"},
                                           {{"--headless", "--level", "11"}, "--level"},
                                           {{"--bogus"}, "--bogus"}}) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.args.back();
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Exactly one newline in both streams together, so a usage text or log line printed beside
        // the error would fail here.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(HeadlessRun, VersionHelpAndManualPageAgree) {
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // rfind with position 0 can match only at the very start, so 0 means the output begins with
    // this text.
    EXPECT_EQ(version.output.rfind("sirenhound ", 0), 0u) << version.output;

    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.output.find("sirenhound.log"), std::string::npos) << help.output;  // where the log is
    EXPECT_NE(help.output.find("Exit status"), std::string::npos) << help.output;

    // Every flag --help shows is in the manual page, written from the same definitions.
    const std::string page_file = (dir / "sirenhound.6").string();
    ASSERT_EQ(run({"--write-manual", page_file}).exit_code, 0);
    std::ifstream in(page_file);
    const std::string page(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(page.rfind(".TH SIRENHOUND 6", 0), 0u);
    size_t flags = 0;
    // A flag is taken where two spaces come before its dashes. From "  --frames N", at + 2 skips
    // the spaces and end stops at the next one, leaving "--frames".
    for (size_t at = help.output.find("  --"); at != std::string::npos; at = help.output.find("  --", at + 1)) {
        const size_t end = help.output.find_first_of(" \n", at + 2);
        std::string flag = help.output.substr(at + 2, end - at - 2);
        std::string escaped;
        // Manual page source writes a literal hyphen as a backslash and a hyphen, so "--fixed-dt"
        // is looked up as "\-\-fixed\-dt".
        for (char ch : flag) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_NE(page.find(escaped), std::string::npos) << flag;
        ++flags;
    }
    // Without this floor, a change in the help's layout that left the loop with nothing to find
    // would let the test pass unnoticed.
    EXPECT_GT(flags, 10u);
    EXPECT_EQ(page.find("write\\-manual"), std::string::npos);  // the build's own option stays out
}

}  // namespace
