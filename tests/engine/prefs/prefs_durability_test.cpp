// The store across processes: a game killed mid-write, two games started at once on a new
// store, a store the game may read but not write, a disk that really fills up.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace prefs = engine::prefs;
using testsupport::Child;

bool anything_kept_aside(const fs::path& folder) {
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find("damaged") != std::string::npos) return true;
    return false;
}

// Reads the file as an outside tool would: the integrity check, and one key's value.
struct FileLook {
    std::string integrity;
    std::optional<std::string> value;
};
FileLook look_at(const std::string& file, const std::string& key) {
    FileLook out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    else
        out.integrity = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) out.value = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return out;
}

std::vector<long> numbers_in(const std::string& text) {
    std::vector<long> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) out.push_back(std::stol(line));
    return out;
}

// Each run, a game counts up in one key, acknowledging every write it was told is done, and is
// killed at a random moment: sometimes while it is still opening (and recovering) the store.
TEST(PrefsKilled, EveryAcknowledgedWriteSurvivesAndTheFileStaysWhole) {
    testsupport::TempDir dir{"sirenhound-prefs-kill"};
    const std::string file = (dir.path() / "prefs.db").string();
    constexpr int kRuns = 60;
    std::mt19937 rng(15);
    long floor = 0;  // the value the file held after the last run
    long acknowledged = 0, failures = 0;
    std::chrono::duration<double> writing{0};

    for (int run = 0; run < kRuns; ++run) {
        const bool while_opening = run % 6 == 5;
        Child game([&](int fd) -> std::string {
            if (!prefs::open(file)) return "the store did not open: " + prefs::save_problem();
            for (long i = prefs::get_int("counter") + 1;; ++i) {
                if (!prefs::set_int("counter", static_cast<std::int32_t>(i))) return "refused: " + prefs::save_problem();
                Child::write_all(fd, std::to_string(i) + "\n");
            }
        });
        ASSERT_TRUE(game.started());
        std::string seen;
        auto started = std::chrono::steady_clock::now();
        if (!while_opening) {  // wait for the first acknowledged write
            char buf[64];
            const ssize_t n = ::read(game.report_fd(), buf, sizeof buf);
            if (n > 0) seen.append(buf, static_cast<size_t>(n));
            started = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, while_opening ? 3000 : 15000)(rng)));
        game.kill();
        if (!while_opening) writing += std::chrono::steady_clock::now() - started;
        seen += game.wait();

        const std::vector<long> acks = numbers_in(seen);
        const long last = acks.empty() ? floor : acks.back();
        acknowledged += static_cast<long>(acks.size());
        const FileLook after = look_at(file, "counter");
        const long stored = after.value ? std::stol(*after.value) : 0;
        const bool ok = after.integrity == "ok" && stored >= last && stored <= last + 1;
        EXPECT_TRUE(ok) << "run " << run << ": integrity " << after.integrity << ", stored " << stored
                        << ", last acknowledged " << last << "; child said: " << Child::verdict(seen);
        failures += ok ? 0 : 1;
        floor = stored;
    }
    EXPECT_FALSE(anything_kept_aside(dir.path()));
    const double per_second = writing.count() > 0 ? static_cast<double>(acknowledged) / writing.count() : 0;
    std::cout << "[ figures  ] " << kRuns << " runs killed, " << failures << " failures, " << acknowledged
              << " acknowledged writes, " << static_cast<long>(per_second) << " writes per second\n";
    RecordProperty("runs", kRuns);
    RecordProperty("failures", static_cast<int>(failures));
    RecordProperty("writes_per_second", static_cast<int>(per_second));
}

// Two games started at the same moment on a store that does not exist yet: neither takes the
// other's half-made file (or its lock) for damage, and both writes are kept.
TEST(PrefsTwoGames, StartingTogetherOnANewStoreLosesNothing) {
    testsupport::TempDir dir{"sirenhound-prefs-race"};
    constexpr int kTrials = 20;
    for (int trial = 0; trial < kTrials; ++trial) {
        const fs::path folder = dir.path() / std::to_string(trial);
        const std::string file = (folder / "prefs.db").string();
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        auto game = [&](const std::string& key) {
            return [&, key](int) -> std::string {
                ::close(gate[1]);
                char c;
                (void)::read(gate[0], &c, 1);  // both start when the gate closes
                if (!prefs::open(file) || prefs::path() != file) return "did not open: " + prefs::save_problem();
                if (!prefs::set_int(key, 1)) return "refused: " + prefs::save_problem();
                prefs::close();
                return "";
            };
        };
        Child first(game("first")), second(game("second"));
        ::close(gate[1]);
        ::close(gate[0]);
        EXPECT_EQ(Child::verdict(first.wait()), "") << "trial " << trial;
        EXPECT_EQ(Child::verdict(second.wait()), "") << "trial " << trial;
        EXPECT_FALSE(anything_kept_aside(folder)) << "trial " << trial;
        EXPECT_EQ(look_at(file, "first").value, "1") << "trial " << trial;
        EXPECT_EQ(look_at(file, "second").value, "1") << "trial " << trial;
    }
}

// A store the game may read but not write: its values are the player's, and nothing is moved.
struct ReadOnlyCase {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;
};

class PrefsReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

// Whether every folder from the root down to `folder` lets any user through.
bool passable_by_all(const fs::path& folder) {
    for (fs::path p = fs::absolute(folder);; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (p == p.parent_path()) return true;
    }
}

TEST_P(PrefsReadOnly, TheValuesAreReadAndChangesAreNeverCalledSaved) {
    // Root may write anything: the game runs as an ordinary user for this, who must reach the
    // store. A private temporary folder (TMPDIR of mode 0700) lets no other user through, so
    // the test's folder goes under /tmp then.
    constexpr uid_t kNobody = 65534;
    const bool as_root = ::geteuid() == 0;
    fs::path base = fs::temp_directory_path();
    if (as_root && !passable_by_all(base)) base = "/tmp";
    if (as_root && !passable_by_all(base))
        GTEST_SKIP() << "another user can reach neither " << fs::temp_directory_path() << " nor /tmp";
    testsupport::TempDir dir{"sirenhound-prefs-ro", base};
    const fs::path folder = dir.path() / "store";
    const std::string file = (folder / "prefs.db").string();
    ASSERT_TRUE(prefs::open(file));
    ASSERT_TRUE(prefs::set_int("gamecoins", 450));
    prefs::close();

    if (as_root) {
        fs::permissions(dir.path(), fs::perms::all);  // a way in for the other user
        for (const auto& p : {folder, fs::path(file)}) ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), GetParam().file_mode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().folder_mode), 0);

    Child game([&](int) -> std::string {
        if (as_root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            return std::string("skip: cannot run as another user: ") + std::strerror(errno);
        engine::log::clear();
        if (!prefs::open(file)) return "not opened";
        if (prefs::get_int("gamecoins") != 450) return "gamecoins read as " + std::to_string(prefs::get_int("gamecoins"));
        if (prefs::set_int("gamecoins", 650)) return "a write to a read-only store was called done";
        if (prefs::get_int("gamecoins") != 650) return "the run lost its own value";
        if (prefs::save_problem() != "the save file is read-only") return "problem: " + prefs::save_problem();
        if (prefs::take_notice() != "Progress can't be saved: the save file is read-only") return "no notice";
        prefs::close();
        return "";
    });
    const std::string verdict = Child::verdict(game.wait());
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (verdict.starts_with("skip: ")) GTEST_SKIP() << verdict.substr(6);
    EXPECT_EQ(verdict, "");
    EXPECT_FALSE(anything_kept_aside(folder));
    EXPECT_EQ(look_at(file, "gamecoins").value, "450");
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsReadOnly,
                         testing::Values(ReadOnlyCase{"ReadOnlyFolder", 0555, 0644},
                                         ReadOnlyCase{"ReadOnlyFile", 0755, 0444},
                                         ReadOnlyCase{"BothReadOnly", 0555, 0444}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real full disk: a small tmpfs of its own, mounted in a private mount namespace so it goes
// away with the child. Where the machine allows no mount, the case is skipped with the reason.
TEST(PrefsFullDisk, ASmallTmpfsFillsUpAndEmptiesAgain) {
    testsupport::TempDir dir{"sirenhound-prefs-tmpfs"};
    const fs::path mount_point = dir.path() / "disk";
    fs::create_directories(mount_point);
    const std::string file = (mount_point / "prefs.db").string();
    const std::string filler = (mount_point / "filler").string();

    Child game([&](int) -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: no private mount namespace: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=512k") != 0)
            return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
        auto fill = [&] {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {}
        };
        if (!prefs::open(file) || !prefs::set_int("gamecoins", 200)) return "no store on the empty disk";
        fill();
        if (prefs::set_int("gamecoins", 400)) return "a write to a full disk was called done";
        if (prefs::save_problem() != "the disk is full") return "problem: " + prefs::save_problem();
        prefs::close();

        prefs::open(file);  // a start on the full disk
        for (auto& e : fs::directory_iterator(mount_point))
            if (e.path().filename().string().find("damaged") != std::string::npos) return "the store was moved aside";
        if (prefs::get_int("gamecoins") != 200) return "gamecoins read as " + std::to_string(prefs::get_int("gamecoins"));
        if (prefs::set_int("gamecoins", 500) && prefs::save_problem().empty()) {
            // the file had room for this one row: fine, as long as it is really there
        } else if (prefs::save_problem() != "the disk is full") {
            return "problem at start: " + prefs::save_problem();
        }
        fs::remove(filler);
        if (!prefs::set_int("gamecoins", 600)) return "not saved after space was freed: " + prefs::save_problem();
        prefs::close();
        prefs::open(file);
        if (prefs::get_int("gamecoins") != 600) return "after freeing space, gamecoins " + std::to_string(prefs::get_int("gamecoins"));
        prefs::close();
        return "";
    });
    const std::string verdict = Child::verdict(game.wait());
    if (verdict.starts_with("skip: ")) GTEST_SKIP() << verdict.substr(6);
    EXPECT_EQ(verdict, "");
}

}  // namespace
