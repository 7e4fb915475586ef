#include "engine/platform/settings.h"

#include "engine/content/json_input.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"

namespace engine::settings {

namespace {
nlohmann::json& root() {
    static nlohmann::json r = nlohmann::json::object();
    return r;
}

// Through the one reader with the depth cap: merge() below recurses, and a file nested
// thousands deep must not overflow the stack.
bool read_file(const std::string& path, nlohmann::json& out, bool quiet_if_missing) {
    const auto text = content::read_text_file(path);
    if (!text) {
        if (!quiet_if_missing) log::error("Settings file " + path + " cannot be read");
        return false;
    }
    content::ParsedJson parsed = content::parse_json(*text);
    if (!parsed.error.empty()) {
        log::error("Settings file " + path + " is " + parsed.error + "; it is ignored");
        return false;
    }
    if (!parsed.value.is_object()) {
        log::error("Settings file " + path + " is not a JSON object; it is ignored");
        return false;
    }
    out = std::move(parsed.value);
    return true;
}

void merge(nlohmann::json& into, const nlohmann::json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object()) merge(into[it.key()], *it);
        else into[it.key()] = *it;
    }
}
}  // namespace

bool load(const std::string& base_path, const std::string& user_path) {
    nlohmann::json base;
    const bool ok = read_file(base_path, base, false);
    root() = ok ? base : nlohmann::json::object();
    nlohmann::json user;
    if (!user_path.empty() && read_file(user_path, user, true)) merge(root(), user);
    return ok;
}

const nlohmann::json& all() { return root(); }

const nlohmann::json* find(std::string_view dotted) {
    const nlohmann::json* at = &root();
    size_t start = 0;
    while (true) {
        const size_t dot = dotted.find('.', start);
        const std::string key(dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
        if (dot == std::string_view::npos) return at;
        start = dot + 1;
    }
}

void set(std::string_view dotted, nlohmann::json value) {
    nlohmann::json* at = &root();
    size_t start = 0;
    while (true) {
        const size_t dot = dotted.find('.', start);
        const std::string key(dotted.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!at->is_object()) *at = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*at)[key] = std::move(value);
            return;
        }
        at = &(*at)[key];
        start = dot + 1;
    }
}

std::string get_string(std::string_view dotted, std::string_view fallback) {
    const nlohmann::json* v = find(dotted);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double get_number(std::string_view dotted, double fallback) {
    const nlohmann::json* v = find(dotted);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool get_bool(std::string_view dotted, bool fallback) {
    const nlohmann::json* v = find(dotted);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string default_user_path() { return paths::config_dir() + "/settings.json"; }

}  // namespace engine::settings
