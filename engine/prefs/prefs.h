#pragma once
// The preference store: text keys (case-sensitive) to 32-bit integers and strings. A missing
// integer reads 0, a missing string "". A key holds one kind at a time: writing a string over an
// integer replaces it, and the integer then reads 0. Reads come from memory; a write is committed
// to the store's file before it returns. With no file open the store lives in memory only.
//
// The file is an SQLite database (one table, "prefs": key -> integer or text) in WAL mode; other
// connections to it (analytics) may read and write their own tables at the same time.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::prefs {

std::int32_t get_int(std::string_view key);
void set_int(std::string_view key, std::int32_t value);
std::string get_string(std::string_view key);
void set_string(std::string_view key, std::string_view value);
bool has_key(std::string_view key);

// Opens (or creates, with its folder) the store file and loads it into memory. A damaged or
// unreadable file is reported in the log, renamed aside to "<path>.damaged-<time>", and a fresh
// store started. Returns false only when no file could be used at all (the store then stays in
// memory, and the log says so).
bool open(const std::string& path);
void close();                 // back to an empty in-memory store
const std::string& path();    // "" when in memory
// $XDG_DATA_HOME/sirenhound/prefs.db, or ~/.local/share/sirenhound/prefs.db.
std::string default_path();

}  // namespace engine::prefs
