#pragma once
// How far the world's numbers go: the bounds the reflection tables give to what a scene file, a
// template copy or the console's "set" may write. Generous for every level we build, and far
// inside where float maths, the physics and the renderer fall apart.
namespace engine::limits {

inline constexpr double kDistance = 1e5;   // world units: positions, offsets and lengths
inline constexpr double kVehiclePart = 50;  // world units: axles, wheels, springs of anything that drives
inline constexpr double kSpeed = 1000;     // world units (or km/h) a second
inline constexpr double kTurnRate = 3600;  // degrees a second
inline constexpr double kAngle = 360;      // degrees, either way
inline constexpr double kSeconds = 3600;   // delays, durations, a level's clock
inline constexpr double kRate = 1000;      // per second: dampings, blinks, steps
inline constexpr double kCount = 10000;    // indexes and counts of the things in a scene
inline constexpr double kPixels = 100000;  // UI positions and sizes in reference pixels
inline constexpr double kCoins = 1e9;      // prices and totals

}  // namespace engine::limits
