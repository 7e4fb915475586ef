#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <variant>

#include "engine/platform/log.h"
#include "engine/platform/paths.h"

namespace engine::prefs {

namespace fs = std::filesystem;

namespace {
using Value = std::variant<std::int32_t, std::string>;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr int kBusyTimeoutMs = 2000;  // another connection (analytics) may be mid-commit

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
};
Store& store() {
    static Store s;
    return s;
}

void close_db() {
    Store& s = store();
    sqlite3_finalize(s.upsert);
    s.upsert = nullptr;
    sqlite3_close(s.db);  // closes even after a failed open
    s.db = nullptr;
}

// Opens the file, checks it, and loads every row. Returns an error text, "" on success.
std::string try_open(const std::string& file, std::map<std::string, Value, std::less<>>& values) {
    Store& s = store();
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return s.db ? sqlite3_errmsg(s.db) : "out of memory";
    sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
    char* err = nullptr;
    if (sqlite3_exec(s.db, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string text = err ? err : sqlite3_errmsg(s.db);
        sqlite3_free(err);
        return text;
    }
    sqlite3_stmt* check = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    else
        result = sqlite3_errmsg(s.db);
    sqlite3_finalize(check);
    if (result != "ok") return result;

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(s.db);
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(all, 1);
            values[key] = static_cast<std::int32_t>(
                std::clamp<sqlite3_int64>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        } else {
            const unsigned char* text = sqlite3_column_text(all, 1);
            values[key] = text ? std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(all, 1)))
                               : std::string();
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return sqlite3_errmsg(s.db);
    if (sqlite3_prepare_v2(s.db, kUpsert, -1, &s.upsert, nullptr) != SQLITE_OK) return sqlite3_errmsg(s.db);
    return {};
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

// Moves the file (and its write-ahead log) out of the way, keeping it for inspection.
bool keep_aside(const std::string& file, std::string& moved_to) {
    std::string target = file + ".damaged-" + timestamp();
    for (int n = 2; fs::exists(target); ++n) target = file + ".damaged-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) return false;
    fs::rename(file + "-wal", target + "-wal", ec);  // may not exist
    fs::remove(file + "-shm", ec);
    moved_to = target;
    return true;
}

void write(std::string_view key, const Value& value) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;  // already stored
    s.values.insert_or_assign(std::string(key), value);
    if (!s.upsert) return;
    sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(s.upsert, 2, *i);
    else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s.upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Autocommit: the row is on disk when step returns.
    if (sqlite3_step(s.upsert) != SQLITE_DONE)
        log::error("Preference '" + std::string(key) + "' could not be saved to " + s.path + ": " + sqlite3_errmsg(s.db) +
                   "; it is kept for this run only");
    sqlite3_reset(s.upsert);
    sqlite3_clear_bindings(s.upsert);
}
}  // namespace

std::int32_t get_int(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return 0;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return 0;
}

void set_int(std::string_view key, std::int32_t value) { write(key, Value{value}); }

std::string get_string(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

void set_string(std::string_view key, std::string_view value) { write(key, Value{std::string(value)}); }

bool has_key(std::string_view key) { return store().values.contains(key); }

bool open(const std::string& file) {
    close();
    std::error_code ec;
    const fs::path folder = fs::path(file).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    std::map<std::string, Value, std::less<>> values;
    std::string err = try_open(file, values);
    if (err.empty()) {
        store().values = std::move(values);
        store().path = file;
        return true;
    }
    close_db();
    std::string moved_to;
    if (!keep_aside(file, moved_to)) {
        log::error("Preference store " + file + " cannot be used (" + err +
                   ") nor moved aside; preferences are kept in memory for this run only");
        return false;
    }
    log::error("Preference store " + file + " is damaged or unreadable (" + err + "); kept aside as " + moved_to +
               "; starting a fresh store");
    values.clear();
    err = try_open(file, values);
    if (!err.empty()) {
        close_db();
        log::error("Preference store " + file + " cannot be created (" + err +
                   "); preferences are kept in memory for this run only");
        return false;
    }
    store().path = file;
    return true;
}

void close() {
    close_db();
    store().values.clear();
    store().path.clear();
}

const std::string& path() { return store().path; }

std::string default_path() { return paths::data_dir() + "/prefs.db"; }

}  // namespace engine::prefs
