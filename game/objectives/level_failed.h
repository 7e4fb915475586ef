#pragma once
// A second failure watcher, on an object with its own rigid body: a "Fail" volume fails the
// level and freezes the object where it failed.
#include "engine/core/behaviour.h"

namespace game {

class Levelfailed : public engine::Behaviour {
    ENGINE_CLASS(Levelfailed)
public:
    void on_contact(engine::Collider& other) override;
};

}  // namespace game
