#pragma once
// Names of the clips every scene can use (engine::ensure_builtin_clips adds them).
#include <string>
#include <vector>

namespace engine::synth {

const std::vector<std::string>& clip_names();

}  // namespace engine::synth
