#include "game/audio/countdown_ticks.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "game/gameplay/game_controller.h"

namespace game {

void CountdownTicks::frame() {
    const GameController* controller = GameController::gc.get();
    if (!controller || !controller->starttime || controller->Game_timing <= 0) return;
    // The clock shows whole seconds rounded down; tick as each of the last ones comes up. A
    // continue that gives time back starts the warning afresh.
    const int second = static_cast<int>(std::floor(controller->Game_timing));
    if (second >= warn_from) {
        last_second_ = warn_from;
        return;
    }
    if (second == last_second_) return;
    last_second_ = second;
    engine::AudioSource* source = game_object().get_component<engine::AudioSource>();
    if (source) source->play_one_shot(second < high_from ? tick_high : tick);
}

ENGINE_REFLECT(CountdownTicks, engine::Behaviour) {
    r.field("tick", &CountdownTicks::tick)
        .field("tick_high", &CountdownTicks::tick_high)
        .field("warn_from", &CountdownTicks::warn_from)
        .range(engine::NumberRange::from(0, engine::limits::kSeconds))
        .field("high_from", &CountdownTicks::high_from)
        .range(engine::NumberRange::from(0, engine::limits::kSeconds));
}

}  // namespace game
