/*
 * Registers both messages as fields, so each volume can carry its own.
 */
#include "game/objectives/fail_cause.h"

namespace game {

ENGINE_REFLECT(FailCause, engine::Behaviour) { r.field("truck", &FailCause::truck).field("hazard", &FailCause::hazard); }

}  // namespace game
