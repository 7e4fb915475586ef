#pragma once
// Scripts that give their object a constant spin about its own axes, in scaled time.
#include "engine/core/behaviour.h"

namespace game {

class rotatescript : public engine::Behaviour {
    ENGINE_CLASS(rotatescript)
public:
    void frame() override;
};

class rotatescript1 : public engine::Behaviour {
    ENGINE_CLASS(rotatescript1)
public:
    void frame() override;
};

class rotatescript2 : public engine::Behaviour {
    ENGINE_CLASS(rotatescript2)
public:
    void frame() override;
};

class rotatescript3 : public engine::Behaviour {
    ENGINE_CLASS(rotatescript3)
public:
    void frame() override;
};

// Tumbles: about y, then x, then z, each about the axes left by the one before.
class RotateFlareHolder : public engine::Behaviour {
    ENGINE_CLASS(RotateFlareHolder)
public:
    void frame() override;
};

// The showroom's turntable: a slow turn about its own y, at `rate` degrees a second.
class Turntable : public engine::Behaviour {
    ENGINE_CLASS(Turntable)
public:
    float rate = 12;
    void frame() override;
};

// Kept for the scenes that carry it; it does not turn anything.
class playersmootroutation : public engine::Behaviour {
    ENGINE_CLASS(playersmootroutation)
};

}  // namespace game
