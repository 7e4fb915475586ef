#pragma once
// One input event of a frame as a JSON object of the record file, and back.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/input/input.h"

namespace app::record {

nlohmann::ordered_json encode_event(const engine::Input::Event& event);
// Null with the reason in `error` when the object is no event this build knows.
std::optional<engine::Input::Event> decode_event(const nlohmann::json& object, std::string& error);

}  // namespace app::record
