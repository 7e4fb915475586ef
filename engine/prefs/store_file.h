#pragma once
// The preference store's SQLite file: one connection, what it can read and write, and why it
// failed. Only the store (prefs.cpp) uses it.
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine::prefs::detail {

using Value = std::variant<std::int32_t, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Why the file could not be opened, read or written. Only a file SQLite calls "not a database"
// or "corrupt" is damaged; a full disk, an I/O error, a lock held too long or a read-only file
// or folder leave the file as it is.
struct Failure {
    int code = SQLITE_OK;   // SQLite result code, extended where known
    int system_errno = 0;   // errno of the failing system call, when SQLite had one
    std::string message;    // SQLite's own text

    explicit operator bool() const { return code != SQLITE_OK; }
    bool damaged() const;
    bool busy() const;      // another game holds the file: worth another try
    // In the player's words: "the disk is full", "the save file is read-only", ...
    std::string reason() const;
};

class StoreFile {
public:
    StoreFile() = default;
    ~StoreFile() { close(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens (creating if need be) for writing and checks the file. A file the system lets us
    // read but not write fails with SQLITE_READONLY.
    Failure open_for_writing(const std::string& file);
    // Opens an existing file only to read it: on a full disk, in a read-only folder.
    Failure open_for_reading(const std::string& file);
    bool is_open() const { return db_ != nullptr; }
    void close();

    // Every row, into `out` (cleared first).
    Failure read_all(Values& out);
    // The rows in one transaction: all of them reach the file, or none.
    Failure write(const Values& rows);

private:
    Failure failure(int code) const;
    Failure exec(const char* sql);
    Failure check();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine::prefs::detail
