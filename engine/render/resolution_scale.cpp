#include "engine/render/resolution_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFloorWidth = 1280, kFloorHeight = 720;
constexpr float kStep = 0.9f;        // each step has 0.81 of the pixels of the one above
constexpr float kHeadroom = 0.85f;   // a step up must keep this far within the budget
constexpr float kNoGain = 1.05f;     // a lower step less than this much faster gains nothing
constexpr float kWorthTheBlur = 1.15f;  // the floor, reached past the steps between, must gain this

float slow_frames(std::span<const float> times) {
    std::vector<float> sorted(times.begin(), times.end());
    const size_t at = std::min(sorted.size() - 1, sorted.size() * 9 / 10);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}
}  // namespace

// One that would sit just above the floor is left out.
std::vector<float> scale_steps(float floor) {
    std::vector<float> steps;
    for (float t = 1; t > floor * 1.02f; t *= kStep) steps.push_back(t);
    if (steps.empty() || floor < steps.back()) steps.push_back(floor);
    return steps;
}

float scale_floor(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::min(1.f, std::max(static_cast<float>(kFloorWidth) / static_cast<float>(width),
                                  static_cast<float>(kFloorHeight) / static_cast<float>(height)));
}

ViewSize scaled_size(int width, int height, float scale) {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

float choose_scale(float current, std::span<const float> frame_seconds, float floor, float budget_seconds,
                   std::span<const float> known) {
    const std::vector<float> steps = scale_steps(floor);
    // The step the scale is at: the highest not above it.
    size_t at = 0;
    while (at + 1 < steps.size() && steps[at] > current + 1e-4f) ++at;
    if (frame_seconds.empty()) return steps[at];
    auto known_at = [&](size_t i) { return i < known.size() ? known[i] : 0.f; };
    const float slow = slow_frames(frame_seconds);
    const size_t last = steps.size() - 1;
    const size_t up = at > 0 ? at - 1 : 0, down = std::min(at + 1, last);
    // Fewer pixels that made nothing faster: back to the sharper view (from the floor, to the
    // sharpest step it did not gain enough on).
    for (size_t i = 0; i < at; ++i) {
        const float gain = i == up ? kNoGain : kWorthTheBlur;
        if (known_at(i) > 0 && known_at(i) <= slow * gain && (i == up || at == last)) return steps[i];
    }
    if (slow > budget_seconds) {
        auto faster = [&](size_t i, float gain) { return known_at(i) == 0 || known_at(i) * gain < slow; };
        if (faster(down, kNoGain)) return steps[down];
        // The step below is no faster, so scaling up costs about what its pixels save: the cost
        // that stays whatever the step is best paid for at the floor, if anywhere.
        if (down < last && faster(last, kWorthTheBlur)) return steps[last];
        return steps[at];
    }
    const float now = steps[at];
    if (up < at && slow * (steps[up] * steps[up]) / (now * now) < budget_seconds * kHeadroom) return steps[up];
    return now;
}

float ResolutionScale::frame(float seconds, int width, int height) {
    const float floor = scale_floor(width, height);
    if (fixed_ || floor >= 1) return scale(width, height);
    // A window made larger or smaller moves the floor and the steps: what was known goes.
    if (floor != floor_ || known_.empty()) {
        floor_ = floor;
        known_.assign(scale_steps(floor).size(), 0);
        current_ = std::max(current_, floor);
    }
    if (settling_ > 0) {
        --settling_;
        return current_;
    }
    times_.push_back(seconds);
    if (times_.size() < kFramesPerChoice) return current_;
    const float chosen = choose_scale(current_, times_, floor, budget_, known_);
    const std::vector<float> steps = scale_steps(floor);
    for (size_t i = 0; i < steps.size(); ++i)
        if (std::abs(steps[i] - current_) <= 1e-4f) known_[i] = slow_frames(times_);
    current_ = chosen;
    times_.clear();
    return current_;
}

void ResolutionScale::set_fixed(std::optional<float> fixed) {
    if (fixed == fixed_) return;
    // Automatic again: from the whole view, as at the start, learning the steps afresh.
    if (fixed_ && !fixed) start_again();
    fixed_ = fixed;
    times_.clear();
}

void ResolutionScale::scene_loaded() {
    start_again();
    settling_ = kSettleFrames;
}

void ResolutionScale::start_again() {
    current_ = 1;
    known_.clear();
    times_.clear();
}

float ResolutionScale::scale(int width, int height) const {
    const float floor = scale_floor(width, height);
    return std::clamp(fixed_.value_or(current_), floor, 1.f);
}

}  // namespace engine
