#pragma once
// The shared random integer generator (seedable, so runs repeat).
namespace engine::random {

// The seed a run starts with unless told another.
inline constexpr unsigned kDefaultSeed = 12345;
void seed(unsigned value);
// Uniform integer in [min, max_exclusive); min when the range is empty.
int range(int min, int max_exclusive);
// Uniform float in [min, max].
float range_float(float min, float max);

}  // namespace engine::random
