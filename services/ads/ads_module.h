#pragma once
// Once a frame, at input time: moves the simulated networks on by the frame's unscaled time,
// then hands every queued provider event to the main thread.
#include "engine/core/engine.h"

namespace services::ads {

class AdsModule : public engine::Module {
public:
    void input(engine::Engine& engine) override;
};

}  // namespace services::ads
