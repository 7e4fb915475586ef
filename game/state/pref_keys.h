/*
 * Holds the key strings for the preference store and builds the numbered ownership keys. A changed
 * spelling would point to a different entry, and values saved under the old one would no longer be
 * found.
 */
#pragma once
// Preference keys, spelt exactly as stored.
#include <string>

namespace game::keys {

inline constexpr const char* levels = "levels";
inline constexpr const char* gamecoins = "gamecoins";
inline constexpr const char* car = "car";
inline constexpr const char* dog = "dog";
inline constexpr const char* ControllerType = "ControllerType";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* SoundStatus = "SoundStatus";
inline constexpr const char* MusicStatus = "MusicStatus";
// The balance the truck shop spends; the stage menu stores 100 if the key is absent.
inline constexpr const char* totalScore = "totalScore";
inline constexpr const char* un_lock = "un_lock";
inline constexpr const char* load_3 = "load_3";
inline constexpr const char* nextLevel = "nextLevel";
inline constexpr const char* level = "level";
// The stage menu stores 1 for on and 2 for off.
inline constexpr const char* game_sount = "game_sount";
inline constexpr const char* truckSelected = "truckSelected";

inline constexpr const char* ON = "ON";
inline constexpr const char* OFF = "OFF";

// "car0", "dog3", "truck1": ownership keys.
inline std::string owned_car(int index) { return "car" + std::to_string(index); }
inline std::string owned_dog(int index) { return "dog" + std::to_string(index); }
// The truck shop passes 1 to 6 and stores 1 for an owned truck.
inline std::string shop_truck(int index) { return "truck" + std::to_string(index); }

}  // namespace game::keys
