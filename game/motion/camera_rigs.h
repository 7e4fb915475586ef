#pragma once
// Small rigs that aim the object carrying them, once per frame.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

// Slides sideways at 2 units a second while facing the target, so it circles it.
class camraRoutatiuon : public engine::Behaviour {
    ENGINE_CLASS(camraRoutatiuon)
public:
    engine::Ref<engine::Transform> target;
    void frame() override;
};

// Faces the truck: the object tagged "Player" when the rig first runs.
class lootatcar : public engine::Behaviour {
    ENGINE_CLASS(lootatcar)
public:
    void first_frame() override;
    void frame() override;

private:
    engine::Ref<engine::Transform> target;
};

// Faces one object.
class camera_look : public engine::Behaviour {
    ENGINE_CLASS(camera_look)
public:
    engine::Ref<engine::GameObject> target;
    void frame() override;
};

// Points at entry i of its list; an index outside the list leaves it as it is.
class ArrowDirection : public engine::Behaviour {
    ENGINE_CLASS(ArrowDirection)
public:
    std::vector<engine::Ref<engine::GameObject>> target;
    int i = 0;
    void frame() override;
};

}  // namespace game
