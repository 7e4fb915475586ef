/*
 * Keeps one JSON tree of values and one list of declarations. load() reads each file, strips what
 * the declarations do not allow and merges the user copy over the base; stored() and store() then
 * walk the tree by dotted path. A setting must be declared before load() runs, since check() drops
 * keys that have no declaration at that moment. reset() empties the tree but keeps the
 * declarations.
 */
#include "engine/platform/settings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/run_state.h"

namespace engine::settings {

namespace {
nlohmann::json& root() {
    static nlohmann::json r = nlohmann::json::object();
    return r;
}

// Made on first use, because Setting objects in other translation units call declare() during
// static initialisation, in no order this file can rely on.
std::vector<const Declared*>& registry() {
    static std::vector<const Declared*> r;
    return r;
}

const Declared* declared_at(std::string_view path) {
    for (const Declared* d : registry())
        if (d->path == path) return d;
    return nullptr;
}

// A group holds settings below it: "ads", "ads.simulation".
bool is_group(const std::string& path) {
    // The dot keeps whole keys apart: "window" is a group because of "window.width", not because
    // of "windows.count".
    const std::string prefix = path + ".";
    for (const Declared* d : registry())
        if (d->path.starts_with(prefix)) return true;
    return false;
}

bool fits(const nlohmann::json& v, Kind kind) {
    switch (kind) {
        case Kind::Boolean: return v.is_boolean();
        case Kind::Integer:
            // Large values are compared unsigned: 18446744073709551615 read as a signed 64-bit
            // number would become -1 and pass the range test below.
            if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
            return v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                   v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        // Whole numbers pass here too, so 3 fits a Number, while 3.0 does not fit an Integer.
        case Kind::Number: return v.is_number();
        case Kind::Text: return v.is_string();
        case Kind::TextList:
            if (!v.is_array()) return false;
            for (const auto& item : v)
                if (!item.is_string()) return false;
            return true;
    }
    return false;
}

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Boolean: return "true or false";
        case Kind::Integer: return "a whole number";
        case Kind::Number: return "a number";
        case Kind::Text: return "a text";
        case Kind::TextList: return "a list of texts";
    }
    return "";
}

// Leaves out of one file's object what no declaration names or what has the wrong type, each
// reported with its path. Recurses into groups only, so no deeper than the table.
void check(nlohmann::json& object, const std::string& prefix, const std::string& file) {
    for (auto it = object.begin(); it != object.end();) {
        const std::string path = prefix + it.key();
        std::string problem;
        // A top-level key written as "window.width" would match a declared path, but find() splits
        // at the dots and would never reach it, so it is refused.
        if (it.key().find('.') != std::string::npos) {
            problem = "is not a known setting";
        } else if (const Declared* d = declared_at(path)) {
            if (!fits(*it, d->kind)) problem = std::string("must be ") + kind_name(d->kind) + " (found " + it->type_name() + ")";
        } else if (is_group(path)) {
            if (it->is_object()) check(*it, path + ".", file);
            else problem = std::string("must be a group of settings (found ") + it->type_name() + ")";
        } else {
            problem = "is not a known setting";
        }
        if (problem.empty()) {
            ++it;
            continue;
        }
        log::warning("Settings file " + file + ": " + path + " " + problem + "; it is ignored");
        // erase() returns the entry after the removed one, so this branch must not advance the
        // iterator itself.
        it = object.erase(it);
    }
}

// Through the one reader with the depth cap: check() and merge() recurse, and a file nested
// thousands deep must not overflow the stack.
bool read_file(const std::string& path, nlohmann::json& out, bool quiet_if_missing) {
    const auto text = read_text_file(path);
    if (!text) {
        // The user copy may well be absent, so load() asks for silence there; a file that is read
        // but bad is logged either way.
        if (!quiet_if_missing) log::error("Settings file " + path + " cannot be read");
        return false;
    }
    ParsedJson parsed = parse_json(*text);
    if (!parsed.error.empty()) {
        log::error("Settings file " + path + " is " + parsed.error + "; it is ignored");
        return false;
    }
    if (!parsed.value.is_object()) {
        log::error("Settings file " + path + " is not a JSON object; it is ignored");
        return false;
    }
    // `out` is touched only from here on, so a failed read leaves the caller's value as it was.
    out = std::move(parsed.value);
    check(out, "", path);
    return true;
}

void merge(nlohmann::json& into, const nlohmann::json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        // Only groups present on both sides are merged: a base window of width 800 and height 600
        // under a user width of 1024 keeps height 600. Anything else, lists included, is replaced
        // whole.
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) merge(into[it.key()], *it);
        else into[it.key()] = *it;
    }
}

std::vector<std::string> keys_of(std::string_view dotted) {
    std::vector<std::string> keys;
    size_t start = 0;
    for (size_t dot; (dot = dotted.find('.', start)) != std::string_view::npos; start = dot + 1)
        keys.emplace_back(dotted.substr(start, dot - start));
    keys.emplace_back(dotted.substr(start));
    return keys;
}

const nlohmann::json* find(std::string_view dotted) {
    const nlohmann::json* at = &root();
    for (const std::string& key : keys_of(dotted)) {
        if (!at->is_object()) return nullptr;
        const auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}
}  // namespace

bool load(const std::string& base_path, const std::string& user_path) {
    nlohmann::json base;
    const bool ok = read_file(base_path, base, false);
    // Values from an earlier load() or store() are gone after this. With a bad base file the user
    // copy still applies, over an empty tree, though load() returns false.
    root() = ok ? base : nlohmann::json::object();
    nlohmann::json user;
    if (!user_path.empty() && read_file(user_path, user, true)) merge(root(), user);
    return ok;
}

std::string default_user_path() { return paths::config_dir() + "/settings.json"; }

void reset() { root() = nlohmann::json::object(); }

const std::vector<const Declared*>& declarations() { return registry(); }
// Only the address is kept, so the declaration must outlive every later lookup. A second one for
// the same path is not refused, but declared_at() finds the first.
void declare(const Declared& setting) { registry().push_back(&setting); }

template <class T>
std::optional<T> stored(std::string_view path) {
    const nlohmann::json* v = find(path);
    // The type is tested again because store() writes without going through check(); a misfit
    // counts as no value, and the Setting falls back to its default.
    if (!v || !fits(*v, kind_of<T>())) return std::nullopt;
    return v->get<T>();
}

template <class T>
void store(std::string_view dotted, const T& value) {
    nlohmann::json* at = &root();
    for (const std::string& key : keys_of(dotted)) {
        // A key just created by the line below is null, so the next step turns it into an object;
        // a plain value in the middle of the path is overwritten in the same way.
        if (!at->is_object()) *at = nlohmann::json::object();
        at = &(*at)[key];
    }
    *at = value;
}

// The template bodies exist only in this file, so a new setting type needs its two lines here,
// besides its Kind, kind_of() and the extern lines in the header.
template std::optional<bool> stored<bool>(std::string_view);
template std::optional<int> stored<int>(std::string_view);
template std::optional<double> stored<double>(std::string_view);
template std::optional<std::string> stored<std::string>(std::string_view);
template std::optional<TextList> stored<TextList>(std::string_view);
template void store<bool>(std::string_view, const bool&);
template void store<int>(std::string_view, const int&);
template void store<double>(std::string_view, const double&);
template void store<std::string>(std::string_view, const std::string&);
template void store<TextList>(std::string_view, const TextList&);

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kSettings, reset};
}

}  // namespace engine::settings
