#pragma once
// The complete panel's summary: the time left on the clock, the coins the level paid and the
// coins now held.
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace game {

class CompleteSummary : public engine::Behaviour {
    ENGINE_CLASS(CompleteSummary)
public:
    engine::Ref<engine::Text> time_text, coins_text, total_text;

    void frame() override;
};

}  // namespace game
