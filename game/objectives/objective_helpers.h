#pragma once
// Small steps the trigger and zone scripts share.
#include "engine/core/game_object.h"
#include "game/gameplay/scene_refs.h"

namespace game {

class GameController;

// The object's own rigid body stops (or starts) being moved by physics.
void set_kinematic(engine::GameObject& obj, bool kinematic);
// An end-of-level sequence begins: the countdown stops and the HUD goes.
void stop_countdown(GameController* gc);
// A goal reached, now or after its slow-motion wait: the level is complete, unless it is being
// lost meanwhile (the clock ran out, a barrel fell in), so the offer or the fail panel stays
// the only end panel.
void complete_level(GameController* gc);
// `faller` entered a "Fail" volume: the level fails, for the reason the volume gives for the
// truck ("Player") or for anything else.
void fail_level(GameController* gc, const engine::GameObject& volume, const engine::GameObject& faller);

}  // namespace game
