#include "engine/prefs/prefs.h"

#include <cstdlib>
#include <map>
#include <variant>

namespace engine::prefs {

namespace {
using Value = std::variant<std::int32_t, std::string>;
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string path;
};
Store& store() {
    static Store s;
    return s;
}
}  // namespace

std::int32_t get_int(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return 0;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return 0;
}

void set_int(std::string_view key, std::int32_t value) { store().values[std::string(key)] = value; }

std::string get_string(std::string_view key) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return {};
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

void set_string(std::string_view key, std::string_view value) { store().values[std::string(key)] = std::string(value); }

bool has_key(std::string_view key) { return store().values.contains(key); }

bool open(const std::string& p) {
    store().values.clear();
    store().path = p;
    return true;
}

void close() {
    store().values.clear();
    store().path.clear();
}

const std::string& path() { return store().path; }

std::string default_path() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
    return base + "/sirenhound/prefs.db";
}

}  // namespace engine::prefs
