#pragma once
// The preference store: text keys (case-sensitive) to 32-bit integers and strings. A missing
// integer reads 0, a missing string "". Reads come from memory; a write is committed to the
// store's file before it returns. With no file open the store lives in memory only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::prefs {

std::int32_t get_int(std::string_view key);
void set_int(std::string_view key, std::int32_t value);
std::string get_string(std::string_view key);
void set_string(std::string_view key, std::string_view value);
bool has_key(std::string_view key);

// Opens (or creates) the store file; a damaged file is kept aside and a fresh store started.
// Returns false only when no file could be used at all (the store then stays in memory).
bool open(const std::string& path);
void close();                 // back to an empty in-memory store
const std::string& path();    // "" when in memory
// $XDG_DATA_HOME/sirenhound/prefs.db, or ~/.local/share/sirenhound/prefs.db.
std::string default_path();

}  // namespace engine::prefs
