#pragma once
// The settings file: assets/settings.json, overridden key by key by a user copy
// ($XDG_CONFIG_HOME/sirenhound/settings.json). Every setting is declared once, as a Setting<T>
// in a settings header of the layer that reads it (engine/render/screen_settings.h,
// services/ads/ad_settings.h, game/state/link_settings.h), with its dotted path, type, default
// and meaning; code reads it through that object, never by a path of its own. The declarations
// of every linked layer meet in one registry here. Both files are checked against the declarations as they
// are read: an unknown key or a value of the wrong type is logged with its path and file and
// left out, so the value below it (the base file's, or the declared default) stays.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::settings {

using TextList = std::vector<std::string>;

enum class Kind { Boolean, Integer, Number, Text, TextList };

// What the loader knows of a declared setting.
struct Declared {
    std::string path;  // dotted: "window.width"
    Kind kind;
    std::string meaning;
};

// Loads the base file and the user copy over it. A bad file is reported in the log and skipped.
// Returns false when the base file is missing or bad.
bool load(const std::string& base_path, const std::string& user_path = {});
std::string default_user_path();
// No settings at all, as before the first load (a fresh run).
void reset();

// The file's value at a declared path, when the loaded files give one.
template <class T>
std::optional<T> stored(std::string_view path);
// Changes one value for this run (tests).
template <class T>
void store(std::string_view path, const T& value);

// Every declaration so far; the loader checks against these.
const std::vector<const Declared*>& declarations();
void declare(const Declared& setting);

template <class T>
constexpr Kind kind_of();
template <> constexpr Kind kind_of<bool>() { return Kind::Boolean; }
template <> constexpr Kind kind_of<int>() { return Kind::Integer; }
template <> constexpr Kind kind_of<double>() { return Kind::Number; }
template <> constexpr Kind kind_of<std::string>() { return Kind::Text; }
template <> constexpr Kind kind_of<TextList>() { return Kind::TextList; }

// One setting of the file. Objects of this type live for the whole program (a settings header).
template <class T>
class Setting {
public:
    Setting(std::string path, T fallback, std::string meaning)
        : declared_{std::move(path), kind_of<T>(), std::move(meaning)}, fallback_(std::move(fallback)) {
        declare(declared_);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    T operator()() const { return stored<T>(declared_.path).value_or(fallback_); }
    const T& fallback() const { return fallback_; }
    const std::string& path() const { return declared_.path; }
    void set(const T& value) const { store<T>(declared_.path, value); }

private:
    Declared declared_;
    T fallback_;
};

// Defined in settings.cpp for the five kinds.
extern template std::optional<bool> stored<bool>(std::string_view);
extern template std::optional<int> stored<int>(std::string_view);
extern template std::optional<double> stored<double>(std::string_view);
extern template std::optional<std::string> stored<std::string>(std::string_view);
extern template std::optional<TextList> stored<TextList>(std::string_view);
extern template void store<bool>(std::string_view, const bool&);
extern template void store<int>(std::string_view, const int&);
extern template void store<double>(std::string_view, const double&);
extern template void store<std::string>(std::string_view, const std::string&);
extern template void store<TextList>(std::string_view, const TextList&);

}  // namespace engine::settings
