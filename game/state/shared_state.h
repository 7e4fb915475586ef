#pragma once
// State that lives for the whole run and passes between scenes. Never saved. The script
// classes expose these under their own names (GameController::gc, colScrpt::LastCheckpoint...).
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class GameController;
class fadeinout;

namespace state {

// A gameplay scene entered with no level chosen plays this one.
inline constexpr int kStartLevel = 3;

// The fields with their values at application start, each written once: a reset assigns a
// fresh copy.
struct Shared {
    int Current_level = kStartLevel;
    int Current_car = 0;
    int Current_dog = 0;
    int colorno = 0;
    engine::Weak<GameController> gc;
    bool isNext = false;
    bool isgamestart = false;
    engine::Weak<engine::Transform> LastCheckpoint;
    engine::Weak<fadeinout> fade_instance;
};
inline Shared shared;

inline int& Current_level = shared.Current_level;
inline int& Current_car = shared.Current_car;
inline int& Current_dog = shared.Current_dog;
inline int& colorno = shared.colorno;
inline engine::Weak<GameController>& gc = shared.gc;
inline bool& isNext = shared.isNext;
inline bool& isgamestart = shared.isgamestart;
inline engine::Weak<engine::Transform>& LastCheckpoint = shared.LastCheckpoint;
inline engine::Weak<fadeinout>& fade_instance = shared.fade_instance;

// Back to the values of a fresh application start (the run state's reset).
void reset();

}  // namespace state

// The level the gameplay scene sets itself up for, chosen before the game starts (--level, a
// record's level). The one way in from above the game: nothing there writes its fields.
void start_level(int level);

}  // namespace game
