#pragma once
// One on-click call of a button: an operation of a component on a scene object, with its
// argument. Scene files write it as
//   {"target": <object>, "component": "GameController", "operation": "game_Buttons", "arg": "Pause"}
// and it is checked when it is read: the component type, the operation, the argument's kind
// and the component on the target must all exist.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace engine {

struct ButtonBinding {
    Weak<GameObject> target;
    const ClassInfo* component = nullptr;
    const OperationInfo* operation = nullptr;
    Arg arg;

    // Calls the operation; an error text when the target or its component is gone or the call
    // failed, "" on success.
    std::string invoke() const;
    std::string describe() const;  // "GameController.game_Buttons"
};

template <>
struct FieldCodec<ButtonBinding> {
    static std::string read(const nlohmann::json& v, ButtonBinding& out, FieldContext& ctx);
    static void write(const ButtonBinding& b, nlohmann::json& out, FieldContext& ctx);
};

}  // namespace engine
