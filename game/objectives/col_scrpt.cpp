#include "game/objectives/col_scrpt.h"

namespace game {

ENGINE_REFLECT(colScrpt, engine::Behaviour) {}

}  // namespace game
