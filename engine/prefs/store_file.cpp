/*
 * Wraps one SQLite connection and turns each error it meets into a Failure that says what kind of
 * trouble it was. Opening for writing sets up the table, checks the file and prepares the upsert
 * that write() depends on; opening for reading prepares no upsert, so write() refuses there.
 * Either way read_all() can follow. Failures are built while the connection is still open, because
 * closing it discards the error text and errno.
 */
#include "engine/prefs/store_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

#include "engine/platform/store_writes.h"
#include "engine/platform/target.h"

namespace engine::prefs::detail {

namespace {
// The value column has no declared type, so SQLite keeps integers and text as they were bound;
// read_all() relies on that to tell the two kinds apart.
const std::string kSchema = std::string(platform::kStoreJournal) +
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr int kBusyTimeoutMs = 2000;  // another game or the analytics connection may be mid-commit

// Extended codes keep the basic code in their low byte: SQLITE_IOERR_READ is 266, and 266 & 0xff
// gives 10, SQLITE_IOERR.
int primary(int code) { return code & 0xff; }

// "file:" address for SQLite's URI form, with the characters it gives a meaning escaped.
std::string file_uri(const std::string& path) {
    // Each escaped byte becomes '%' and two hex digits, high half first: '#' is 0x23, so "a#1.db"
    // gives "file:a%231.db".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

bool Failure::damaged() const { return primary(code) == SQLITE_NOTADB || primary(code) == SQLITE_CORRUPT; }

bool Failure::busy() const { return primary(code) == SQLITE_BUSY || primary(code) == SQLITE_LOCKED; }

std::string Failure::reason() const {
    // Order matters: errno is looked at before the general codes, so an SQLITE_IOERR with ENOSPC
    // reads as a full disk, and an SQLITE_CANTOPEN with EACCES as read-only.
    const int p = primary(code);
    if (p == SQLITE_FULL || system_errno == ENOSPC || system_errno == EDQUOT) return "the disk is full";
    if (p == SQLITE_READONLY || p == SQLITE_PERM || system_errno == EROFS || system_errno == EACCES ||
        system_errno == EPERM)
        return "the save file is read-only";
    if (busy()) return "another copy of the game is using the save file";
    if (damaged()) return "the save file is damaged";
    if (p == SQLITE_CANTOPEN) return "the save file cannot be opened";
    if (p == SQLITE_IOERR) return "the disk reported an error";
    if (p == SQLITE_NOMEM) return "the game ran out of memory";
    return message;
}

Failure StoreFile::failure(int code) const {
    Failure f;
    f.code = code;
    // Without a connection there is neither errno nor message to ask for, so the text comes from
    // the code alone.
    f.system_errno = db_ ? sqlite3_system_errno(db_) : 0;
    f.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return f;
}

Failure StoreFile::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Failure{} : failure(rc);
}

// A quick check of the whole file: damage anywhere shows now, not on some later read.
Failure StoreFile::check() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    Failure f;
    // Only the first row is needed: it is "ok" for a sound file, otherwise the first problem
    // found. That problem is returned as SQLITE_CORRUPT, so damaged() holds although no SQLite
    // call failed.
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string result = text ? text : "";
        if (result != "ok") f = Failure{SQLITE_CORRUPT, 0, result};
    } else {
        f = failure(rc);
    }
    sqlite3_finalize(stmt);
    return f;
}

Failure StoreFile::open_for_writing(const std::string& file) {
    close();
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Failure f = rc == SQLITE_OK ? Failure{} : failure(rc);
    if (!f) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // SQLite quietly opens a write-protected file for reading only.
        if (sqlite3_db_readonly(db_, "main") == 1) f = Failure{SQLITE_READONLY, EACCES, "the file is write-protected"};
    }
    // The schema runs first because the upsert can only be prepared once the table exists. A file
    // that is no database already fails here, since opening alone does not read it.
    if (!f) f = exec(kSchema.c_str());
    if (!f) f = check();
    if (!f && sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) f = failure(sqlite3_errcode(db_));
    if (f) close();
    return f;
}

Failure StoreFile::open_for_reading(const std::string& file) {
    close();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Failure{SQLITE_CANTOPEN, ENOENT, "no such file"};
    // A store in WAL mode needs its shared-memory file; where that cannot be made (a read-only
    // folder, a full disk) the main file alone is read, as it was at the last clean close.
    Failure f;
    // The plain attempt comes first, as it sees the write-ahead log; the immutable one reads the
    // main file alone.
    for (bool immutable : {false, true}) {
        const std::string name = immutable ? file_uri(file) + "?immutable=1" : file;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        f = rc == SQLITE_OK ? Failure{} : failure(rc);
        if (!f) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            f = check();
        }
        if (!f) return f;
        close();
        // No second attempt for these: damage would still be there, and immutable mode ignores
        // locks, so it could read a file that another connection is changing.
        if (f.damaged() || f.busy()) return f;
    }
    return f;
}

void StoreFile::close() {
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, so closing twice does no harm.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);  // closes even after a failed open
    db_ = nullptr;
}

Failure StoreFile::read_all(Values& out) {
    out.clear();
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(all, 1);
            // Out-of-range integers are pinned, not wrapped: 3000000000 in the file reads as
            // 2147483647.
            out[key] = static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
                v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        } else {
            const unsigned char* text = sqlite3_column_text(all, 1);
            // A NULL value reads as an empty string; the byte count keeps text with embedded zeros
            // whole.
            out[key] = text ? std::string(reinterpret_cast<const char*>(text),
                                          static_cast<size_t>(sqlite3_column_bytes(all, 1)))
                            : std::string();
        }
    }
    Failure f = rc == SQLITE_DONE ? Failure{} : failure(rc);
    sqlite3_finalize(all);
    return f;
}

Failure StoreFile::write(const Values& rows) {
    if (!upsert_) return Failure{SQLITE_MISUSE, 0, "the store is not open for writing"};
    // Takes the write lock at once, so waiting for another writer happens here, before a row is
    // written.
    if (Failure f = exec("BEGIN IMMEDIATE")) return f;
    Failure f;
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(upsert_);
        if (rc != SQLITE_DONE) f = failure(rc);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (f) break;
    }
    if (!f) f = exec("COMMIT");  // synchronous=FULL: on disk when this returns
    // After some errors SQLite has already rolled back by itself, and autocommit is on again;
    // ROLLBACK is sent only while the transaction is still open. f already holds the original
    // error.
    if (f && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!f) platform::note_store_write();
    return f;
}

}  // namespace engine::prefs::detail
