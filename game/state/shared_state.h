#pragma once
// State that lives for the whole run and passes between scenes. Never saved. The script
// classes expose these under their own names (GameController::gc, colScrpt::LastCheckpoint...).
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class GameController;
class fadeinout;

namespace state {

inline int Current_level = 3;  // a gameplay scene entered with no level chosen plays level 3
inline int Current_car = 0;
inline int Current_dog = 0;
inline int colorno = 0;
inline engine::Weak<GameController> gc;
inline bool isNext = false;
inline bool isgamestart = false;
inline engine::Weak<engine::Transform> LastCheckpoint;
inline engine::Weak<fadeinout> fade_instance;

// Back to the values of a fresh application start (tests).
void reset();

}  // namespace state
}  // namespace game
