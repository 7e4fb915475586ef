/*
 * Tells a JSON null, a name and a wrong type apart for the asset codec template, which looks the
 * name up.
 */
#include "engine/core/asset_codec.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string read_asset_name(const nlohmann::json& v, const char* kind, std::string& name, bool& is_null) {
    is_null = v.is_null();
    if (is_null) return {};
    if (!v.is_string()) return json_type_error(("the name of a " + std::string(kind)).c_str(), v);
    name = v.get<std::string>();
    return {};
}

}  // namespace engine
