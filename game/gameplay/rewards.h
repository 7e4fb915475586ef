#pragma once
// What a finished level pays.
namespace game {

inline constexpr int kCoinsPerLevel = 200;

}  // namespace game
