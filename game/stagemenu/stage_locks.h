#pragma once
// Which counter unlocks which stage of the stage menu: "un_lock" for stages 2 to 15 and 21 to
// 25, "load_3" for 16 to 20 and 26 to 30. A stage is open once its counter reaches its number.
namespace game::stagemenu {

inline constexpr int kStages = 30;

// The counter key of stage 2..30.
const char* unlock_counter(int stage);
// Whether the stored counter lets stage 2..30 lose its lock cover.
bool stage_unlocked(int stage);

}  // namespace game::stagemenu
