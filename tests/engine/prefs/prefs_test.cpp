// The preference store on its file: persistence, missing keys, damage, a second connection.
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/platform/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace prefs = engine::prefs;

// Each test gets its own temporary folder. The store sits one level down in "store", which does
// not exist until open() or the test creates it.
class PrefsTest : public testing::Test {
protected:
    // Lists the damaged stores set aside next to the file. A "-wal" companion is skipped, so one
    // damaged store counts once. The folder must already exist, because directory_iterator throws
    // on a missing one.
    std::vector<fs::path> kept_aside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(fs::path(file).parent_path()))
            if (e.path().filename().string().starts_with("prefs.db.damaged-") &&
                !e.path().filename().string().ends_with("-wal"))
                out.push_back(e.path());
        return out;
    }
    // Declared before `file`, whose initialiser reads dir.path(): members are initialised in
    // declaration order.
    testsupport::TempDir dir{"sirenhound-prefs"};
    std::string file = (dir.path() / "store" / "prefs.db").string();
};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    // The quote in this key would end an SQL string literal early, so it reads back unchanged only
    // if keys are treated as data and not as SQL text.
    const std::string odd_key = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(prefs::open(file));  // the folder is made too
    EXPECT_EQ(prefs::path(), file);
    prefs::set_int("levels", 4);
    // The two ends of the 32-bit range show up any narrowing or lost sign on the way to the file
    // and back.
    prefs::set_int("low", std::numeric_limits<std::int32_t>::min());
    prefs::set_int("high", std::numeric_limits<std::int32_t>::max());
    prefs::set_string("SoundStatus", "ON");
    prefs::set_string(odd_key, "it's \"quoted\"\nünïcode");
    prefs::set_string("empty", "");
    prefs::close();
    EXPECT_EQ(prefs::get_int("levels"), 0);  // closed: back to an empty memory store

    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("levels"), 4);
    EXPECT_EQ(prefs::get_int("low"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs::get_int("high"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs::get_string("SoundStatus"), "ON");
    EXPECT_EQ(prefs::get_string(odd_key), "it's \"quoted\"\nünïcode");
    // get_string gives "" for a missing key as well, so only has_key can tell that the empty value
    // was stored.
    EXPECT_TRUE(prefs::has_key("empty"));
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(PrefsTest, MissingKeysReadAsZeroAndEmptyAndKeysAreCaseSensitive) {
    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("gamecoins"), 0);
    EXPECT_EQ(prefs::get_string("MusicStatus"), "");
    EXPECT_FALSE(prefs::has_key("gamecoins"));

    prefs::set_int("levels", 2);
    prefs::set_string("car", "red");
    prefs::set_int("car0", 1);
    EXPECT_EQ(prefs::get_int("Levels"), 0);
    EXPECT_FALSE(prefs::has_key("LEVELS"));
    EXPECT_EQ(prefs::get_int("car"), 0);        // a string key read as an integer
    EXPECT_EQ(prefs::get_string("car0"), "");  // and the other way round
    // The mismatched reads above gave the defaults and must have left both stored values as they
    // were.
    EXPECT_EQ(prefs::get_string("car"), "red");
    EXPECT_EQ(prefs::get_int("car0"), 1);

    // The integer 2 gives way to the string "9". Checking after a reopen shows that the file holds
    // the change, and the integer read gives 0, not a converted 9.
    prefs::set_string("levels", "9");  // a key holds one kind at a time
    prefs::close();
    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("levels"), 0);
    EXPECT_EQ(prefs::get_string("levels"), "9");
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreUsed) {
    // An ofstream does not create folders, so the parent has to be there first.
    fs::create_directories(fs::path(file).parent_path());
    const std::string garbage(4096, '\x5a');
    // The temporary stream is closed at the end of this statement, so all 4096 bytes are in the
    // file before open() looks at it. They lack the header every SQLite database starts with.
    std::ofstream(file, std::ios::binary) << garbage;

    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("levels"), 0);
    const auto aside = kept_aside();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);  // kept as it was
    // One error line must both name the damage and give the path of the kept copy; two separate
    // lines would not pass.
    bool reported = false;
    for (auto& l : engine::log::lines())
        reported |= l.level == engine::log::Level::Error && l.text.find("is damaged") != std::string::npos &&
                    l.text.find(aside[0].string()) != std::string::npos;
    EXPECT_TRUE(reported);

    prefs::set_int("gamecoins", 200);  // the fresh store works and persists
    prefs::close();
    ASSERT_TRUE(prefs::open(file));
    EXPECT_EQ(prefs::get_int("gamecoins"), 200);
}

TEST_F(PrefsTest, EachWriteIsOnDiskForAnotherConnectionAtOnce) {
    ASSERT_TRUE(prefs::open(file));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The other side writes its own table while the store is open (no exclusive lock).
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE IF NOT EXISTS events (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);

    // The store stays open from here on, so the other connection can see 450 only if set_int has
    // already committed it.
    prefs::set_int("gamecoins", 450);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'gamecoins'", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 450);
    // The statement goes before its connection: sqlite3_close refuses with SQLITE_BUSY while a
    // statement is still unfinalized.
    sqlite3_finalize(q);
    sqlite3_close(other);
}

TEST_F(PrefsTest, AFileThatCannotBeMadeLeavesAWorkingMemoryStore) {
    // Folders cannot be created under /proc, even by root, so this open fails whoever runs the
    // test.
    EXPECT_FALSE(prefs::open("/proc/sirenhound-none/prefs.db"));
    // An empty path tells that no file backs the store, though values set now can still be read
    // back.
    EXPECT_EQ(prefs::path(), "");
    prefs::set_int("levels", 3);
    EXPECT_EQ(prefs::get_int("levels"), 3);
    EXPECT_FALSE(engine::log::lines().empty());
}

}  // namespace
