/*
 * Translates between objects and the paths that stand for them in test field data, looking paths
 * up in a single scene. Null means no object in both directions.
 */
#include "tests/support/path_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace test_support {

// A null result alone is no failure: a null reference leaves error untouched, while a non-string
// or an unknown path sets it.
engine::GameObject* PathContext::resolve(const nlohmann::json& ref, std::string& error) {
    if (ref.is_null()) return nullptr;
    if (!ref.is_string()) {
        error = "a reference is a path";
        return nullptr;
    }
    engine::GameObject* obj = scene_.find_path(ref.get<std::string>());
    if (!obj) error = "no object '" + ref.get<std::string>() + "'";
    return obj;
}

nlohmann::json PathContext::reference(const engine::GameObject* obj) {
    return obj ? nlohmann::json(obj->path()) : nlohmann::json();
}

}  // namespace test_support
