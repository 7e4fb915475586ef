#pragma once
// The preference store: text keys (case-sensitive) to 32-bit integers and strings. A missing
// integer reads 0, a missing string "". A key holds one kind at a time: writing a string over an
// integer replaces it, and the integer then reads 0. Reads come from memory; a write is committed
// to the store's file before it returns. With no file open the store lives in memory only.
//
// The file is an SQLite database (one table, "prefs": key -> integer or text) in WAL mode; other
// connections to it (analytics) may read and write their own tables at the same time.
//
// A write the file does not take (full disk, I/O error, read-only file or folder, a lock held
// too long) is never reported as done: the setter returns false, the value is kept for the run,
// and every later write (and close) tries again to save all that waits.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::prefs {

std::int32_t get_int(std::string_view key);
std::string get_string(std::string_view key);
bool has_key(std::string_view key);
// Every key with its value, as the game reads them (a record's start, a run's state digest).
using Entries = std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>>;
Entries entries();
// True once the value is in the file (or the store is in memory by choice, with no file).
bool set_int(std::string_view key, std::int32_t value);
bool set_string(std::string_view key, std::string_view value);

// Opens (or creates, with its folder) the store file and loads it into memory. Only a file
// SQLite finds not to be a database, or corrupt, is damaged: it is reported in the log, renamed
// aside to "<path>.damaged-<time>", and a fresh store started. Any other trouble leaves the file
// where it is, reads what it holds (read-only if need be) and keeps changes for the run until it
// can be written. Returns false only when no file could be read at all.
bool open(const std::string& path);
// Saves what waits, once more, and goes back to an empty in-memory store.
void close();
const std::string& path();    // the file being used; "" when in memory
// $XDG_DATA_HOME/sirenhound/prefs.db, or ~/.local/share/sirenhound/prefs.db.
std::string default_path();

// Why progress is not being saved, in the player's words ("the disk is full"); "" while every
// acknowledged value is in the file.
const std::string& save_problem();
// "Progress can't be saved: the disk is full": the first time saving fails in a run, once; "" after.
std::string take_notice();

}  // namespace engine::prefs
