// The executable itself, run as a player or a script would run it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means the child could not be started or did not end by exiting, such as when
// a signal killed it.
struct Outcome {
    int exit_code = -1;
    std::string output;  // standard output and error together
};

// Each call of run() starts a new process and waits for its end, so the tests judge the game by
// its exit code, its output and the files it leaves in the test's folder. Runs within one test
// share that folder and see each other's files.
class HeadlessRun : public testing::Test {
protected:
    // Runs the game with its data and config folders inside the test's folder.
    Outcome run(std::vector<std::string> args) {
        const std::string out_file = (dir / "out.txt").string();
        // These three variables are the child's whole environment; nothing is inherited from the
        // test's own process.
        std::vector<std::string> env_text{"XDG_DATA_HOME=" + (dir / "data").string(),
                                          "XDG_CONFIG_HOME=" + (dir / "config").string(), "HOME=" + dir.string()};
        std::vector<char*> env;
        // The pointers borrow the strings' buffers, so env_text, like args below, must stay
        // unchanged until the spawn. The null pointer marks the end of each list.
        for (auto& e : env_text) env.push_back(e.data());
        env.push_back(nullptr);
        std::string binary = SIRENHOUND_BINARY;
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error is made a copy of descriptor 1 after that has been opened on the file. In
        // the reverse order it would keep the test's own output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        Outcome result;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
            int status = 0;
            // The wait comes before the file is read, so the output is complete.
            waitpid(pid, &status, 0);
            result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(out_file);
        result.output.assign(std::istreambuf_iterator<char>(in), {});
        return result;
    }
    // tmp must be declared before dir, which refers to its path, because members are initialised
    // in the order of declaration.
    testsupport::TempDir tmp{"sirenhound-run"};
    const fs::path& dir = tmp.path();
};

TEST_F(HeadlessRun, RunsFramesAndSetsUpItsFiles) {
    const std::string prefs = (dir / "mine" / "prefs.db").string();
    const Outcome r = run({"--headless", "--frames", "5", "--prefs", prefs, "--seed", "7", "--fixed-dt", "0.02"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(prefs));  // its folder made on the way
    EXPECT_TRUE(fs::exists(prefs + ".log"));  // a named store keeps its log beside it
    EXPECT_FALSE(fs::exists(dir / "data" / "sirenhound" / "sirenhound.log"));
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    // The second run reuses the store made by the first and names its log, which must then appear
    // at that path, with its folder created.
    const std::string log = (dir / "logs" / "run.log").string();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--prefs", prefs, "--log", log}).exit_code, 0);
    EXPECT_TRUE(fs::exists(log));
}

TEST_F(HeadlessRun, UsesTheDefaultStoreAndRunsBySeconds) {
    const Outcome r = run({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "sirenhound" / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "sirenhound" / "sirenhound.log"));
}

TEST_F(HeadlessRun, WithNoDisplayTheWindowRunSaysSoAndShowsTheHeadlessRun) {
    const Outcome r = run({"--frames", "2"});  // the child's environment has no DISPLAY
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("./run --headless"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, BadArgumentsAreRefusedWithAMessage) {
    // The cases are a negative frame count, two run lengths at once, a time step of zero and an
    // unknown flag.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "-3"},
                                          {"--headless", "--frames", "2", "--seconds", "1"},
                                          {"--headless", "--fixed-dt", "0"},
                                          {"--bogus"}}) {
        const Outcome r = run(args);
        EXPECT_NE(r.exit_code, 0) << args.back();
        EXPECT_FALSE(r.output.empty());
    }
}

}  // namespace
