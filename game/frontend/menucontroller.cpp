#include "game/frontend/menucontroller.h"

namespace game {

ENGINE_REFLECT(Menucontroller, engine::Behaviour) {}

}  // namespace game
