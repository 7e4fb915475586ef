/*
 * Registers the script base class and hands a script's delayed calls and routines to its scene's
 * scheduler, with the script as their owner.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// Runs during static initialisation; the local static in static_class() exists even if another
// initialiser asks for it first.
const bool behaviour_registered = [] {
    ClassDB::add(Behaviour::static_class());
    return true;
}();
}

const ClassInfo& Behaviour::static_class() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Behaviour";
        i.base = &Component::static_class();
        return i;
    }();
    return info;
}

void Behaviour::invoke(std::string_view operation, float seconds) {
    // class_info() is virtual, so the search starts from the script's own class, not from
    // Behaviour.
    const OperationInfo* op = class_info().find_operation(operation);
    if (!op) {
        log::error(class_info().name + ": no operation named '" + std::string(operation) + "' to call later");
        return;
    }
    // A delayed call carries no value to pass on.
    if (op->arg != ArgKind::None) {
        log::error(class_info().name + ": operation '" + op->name + "' needs an argument and cannot be called later");
        return;
    }
    scene().scheduler().call_later(*this, *op, seconds);
}

void Behaviour::start_routine(Routine routine) { scene().scheduler().start(*this, std::move(routine)); }

void Behaviour::stop_routines() { scene().scheduler().stop_routines_of(*this); }

}  // namespace engine
