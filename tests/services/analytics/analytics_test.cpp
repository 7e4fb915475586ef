/*
 * Checks where analytics events end up: in memory while no preference file is open, in that file's
 * SQLite database once one is, and in memory again when the file refuses the row. Calling reset
 * drops the connection, so events read after it must have come from the file.
 */
#include "services/analytics/analytics.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace services::analytics {

namespace {
class AnalyticsTest : public ::testing::Test {
protected:
    std::string file(const char* name) { return (dir_.path() / name).string(); }

    testsupport::TempDir dir_{"sirenhound-analytics"};
};
}  // namespace

TEST_F(AnalyticsTest, InMemoryWhileThePreferenceStoreIs) {
    engine::prefs::close();
    EXPECT_TRUE(record("level_start", {{"level_index", 3}}));
    // An event passed to send joins the same list as one passed to record, in call order.
    send("level_complete", {{"level_index", 3}});
    const auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "level_start");
    EXPECT_EQ(e[1].values, nlohmann::json({{"level_index", 3}}));
    EXPECT_GT(e[1].time, 0);
}

TEST_F(AnalyticsTest, RowsInThePreferenceFileOutliveTheConnectionWithValuesVerbatim) {
    ASSERT_TRUE(engine::prefs::open(file("prefs.db")));
    // Used both as an event name and as a value. Built into the SQL text, its quote would end the
    // string early; it has to come back unchanged, with the table intact.
    const std::string hostile = "x'); DROP TABLE analytics_events; --";
    EXPECT_TRUE(record("level_start", {{"level_index", 1}}));
    EXPECT_TRUE(record(hostile, {{"note", hostile}, {"ratio", 0.5}, {"ok", true}}));
    // The byte C3 opens a two-byte UTF-8 character that never follows. By default nlohmann::json
    // throws when it writes out such text, so the store has to replace it.
    EXPECT_TRUE(record("bad_text", {{"raw", std::string("caf\xC3", 4)}}));

    reset();  // a new connection, as on the next start
    const auto e = events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].values["level_index"], 1);
    EXPECT_EQ(e[1].name, hostile);
    EXPECT_EQ(e[1].values, nlohmann::json({{"note", hostile}, {"ok", true}, {"ratio", 0.5}}));
    EXPECT_TRUE(e[2].values["raw"].is_string()) << "invalid text is replaced, the event kept";
}

TEST_F(AnalyticsTest, AFileThatCannotTakeTheRowKeepsEventsInMemory) {
    // A table of that name from elsewhere, without the columns the rows need.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file("foreign.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE analytics_events (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(engine::prefs::open(file("foreign.db")));
    // False means that the row was not written, not that the event is lost: it is still listed
    // below.
    EXPECT_FALSE(record("level_start", {{"level_index", 2}}));
    bool logged = false;
    for (const auto& l : engine::log::lines()) logged |= l.level == engine::log::Level::Error && l.text.starts_with("Analytics: ");
    EXPECT_TRUE(logged);
    ASSERT_EQ(events().size(), 1u);

    // Once the store is usable, what waited is written first.
    ASSERT_TRUE(engine::prefs::open(file("prefs.db")));
    // The waiting level_start goes into the new file ahead of this event, which keeps the order in
    // which they happened.
    EXPECT_TRUE(record("level_complete", {{"level_index", 2}}));
    reset();
    const auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "level_start");
    EXPECT_EQ(e[1].name, "level_complete");
}

}  // namespace services::analytics
