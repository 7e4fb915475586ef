#pragma once
// A sound in memory: float samples, mono or stereo (interleaved), at a sample rate.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_codec.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sample_rate = 22050;
    int channels = 1;  // 1 or 2
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0; }
};

// Clips made in code, added under their names: "click", "bark", "step", "checkpoint", and the
// loops "engine" and "music".
void ensure_builtin_clips(Assets& assets);

template <>
struct AssetKind<AudioClip> {
    static constexpr const char* name = "audio clip";
    static void ensure_builtins(Assets& shared) { ensure_builtin_clips(shared); }
};

}  // namespace engine
