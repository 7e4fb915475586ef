#pragma once
// The settings file: assets/settings.json, overridden key by key by a user copy
// ($XDG_CONFIG_HOME/sirenhound/settings.json). Values are looked up by dotted path,
// "ads.network_a.app_id". No identifier, address or key is written into code.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::settings {

// Loads the base file and the user copy over it. A bad file is reported in the log and skipped.
// Returns false when the base file is missing or bad.
bool load(const std::string& base_path, const std::string& user_path = {});
const nlohmann::json& all();
// Changes one value for this run (tests, automation console).
void set(std::string_view dotted_path, nlohmann::json value);

std::string get_string(std::string_view dotted_path, std::string_view fallback = {});
double get_number(std::string_view dotted_path, double fallback = 0);
bool get_bool(std::string_view dotted_path, bool fallback = false);
const nlohmann::json* find(std::string_view dotted_path);
std::string default_user_path();

}  // namespace engine::settings
