/*
 * Stores events as rows of an SQLite table and reads them back. If opening the file or creating
 * the table fails, the connection is closed, and the null handle makes later calls return at once
 * with the error kept. A failed insert or read leaves the connection open, so a later call can
 * still succeed.
 */
#include "services/analytics/event_table.h"

#include <sqlite3.h>

#include "engine/platform/json_input.h"
#include "engine/platform/store_writes.h"

namespace services::analytics {

namespace {
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL,"
    " values_json TEXT NOT NULL,"
    " time REAL NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events (name, values_json, time) VALUES (?1, ?2, ?3)";
// Sorted by id rather than time, so the order of recording holds even if the system clock is set
// back.
constexpr const char* kSelect = "SELECT name, values_json, time FROM analytics_events ORDER BY id";
constexpr int kBusyTimeoutMs = 2000;  // the preference store writes to the same file

// Finalizes on each way out of a method; finalizing null does nothing, so a failed prepare needs
// no special case.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string text_column(sqlite3_stmt* stmt, int col) {
    // SQLite returns null for an SQL NULL, from which a string must not be built. The text is
    // copied because the pointer does not outlast the next step.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? text : "";
}
}  // namespace

EventTable::EventTable(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        fail("cannot open " + path);
        return;
    }
    // Set before the first statement, so that creating the table also waits for a lock.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) fail("cannot create the event table in " + path);
}

EventTable::~EventTable() { sqlite3_close(db_); }

std::string EventTable::fail(const std::string& what) {
    // The message belongs to the connection and has to be read before the close. A failed open
    // usually leaves a handle too, which is closed here.
    error_ = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    sqlite3_close(db_);
    db_ = nullptr;
    return error_;
}

std::string EventTable::append(const Event& event) {
    if (!db_) return error_;
    Statement s;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &s.stmt, nullptr) != SQLITE_OK)
        return std::string("cannot prepare the event insert: ") + sqlite3_errmsg(db_);
    // Invalid UTF-8 in a value is replaced rather than refused: the event is kept.
    const std::string values = event.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    sqlite3_bind_text(s.stmt, 1, event.name.c_str(), static_cast<int>(event.name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.stmt, 2, values.c_str(), static_cast<int>(values.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s.stmt, 3, event.time);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) return std::string("cannot write the event: ") + sqlite3_errmsg(db_);
    engine::platform::note_store_write();
    return {};
}

std::optional<std::vector<Event>> EventTable::read_all() {
    if (!db_) return std::nullopt;
    Statement s;
    if (sqlite3_prepare_v2(db_, kSelect, -1, &s.stmt, nullptr) != SQLITE_OK) {
        error_ = std::string("cannot read the events: ") + sqlite3_errmsg(db_);
        return std::nullopt;
    }
    std::vector<Event> out;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        // The row may come from a damaged or hand-edited file: the capped reader, never a throw.
        engine::ParsedJson parsed = engine::parse_json(text_column(s.stmt, 1));
        // A row whose values cannot be parsed keeps its name and time and gets an empty object, so
        // it does not hide the others.
        nlohmann::json values = parsed.error.empty() ? std::move(parsed.value) : nlohmann::json::object();
        out.push_back(Event{text_column(s.stmt, 0), std::move(values), sqlite3_column_double(s.stmt, 2)});
    }
    // Rows already read are dropped when the loop ends in an error, so a caller never takes part
    // of the table for the whole.
    if (rc != SQLITE_DONE) {
        error_ = std::string("cannot read the events: ") + sqlite3_errmsg(db_);
        return std::nullopt;
    }
    return out;
}

}  // namespace services::analytics
