#include "engine/render/resolution_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFloorWidth = 1280, kFloorHeight = 720;
constexpr float kStep = 0.9f;        // each step has 0.81 of the pixels of the one above
constexpr float kHeadroom = 0.85f;   // a step up must keep this far within the budget

// The steps from 1 down to the floor; one that would sit just above the floor is left out.
std::vector<float> steps_to(float floor) {
    std::vector<float> steps;
    for (float t = 1; t > floor * 1.02f; t *= kStep) steps.push_back(t);
    if (steps.empty() || floor < steps.back()) steps.push_back(floor);
    return steps;
}

float slow_frames(std::span<const float> times) {
    std::vector<float> sorted(times.begin(), times.end());
    const size_t at = std::min(sorted.size() - 1, sorted.size() * 9 / 10);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}
}  // namespace

float scale_floor(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::min(1.f, std::max(static_cast<float>(kFloorWidth) / static_cast<float>(width),
                                  static_cast<float>(kFloorHeight) / static_cast<float>(height)));
}

ViewSize scaled_size(int width, int height, float scale) {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

float choose_scale(float current, std::span<const float> frame_seconds, float floor, float budget_seconds) {
    const std::vector<float> steps = steps_to(floor);
    // The step the scale is at: the highest not above it.
    size_t at = 0;
    while (at + 1 < steps.size() && steps[at] > current + 1e-4f) ++at;
    if (frame_seconds.empty()) return steps[at];
    const float slow = slow_frames(frame_seconds);
    if (slow > budget_seconds) return steps[std::min(at + 1, steps.size() - 1)];
    const float up = steps[at > 0 ? at - 1 : 0], now = steps[at];
    if (up > now && slow * (up * up) / (now * now) < budget_seconds * kHeadroom) return up;
    return now;
}

float ResolutionScale::frame(float seconds, int width, int height) {
    const float floor = scale_floor(width, height);
    if (fixed_ || floor >= 1) return scale(width, height);
    // A window made larger or smaller moves the floor: the scale keeps to the new one.
    if (current_ < floor) current_ = floor;
    times_.push_back(seconds);
    if (times_.size() >= kFramesPerChoice) {
        current_ = choose_scale(current_, times_, floor, budget_);
        times_.clear();
    }
    return current_;
}

float ResolutionScale::scale(int width, int height) const {
    const float floor = scale_floor(width, height);
    return std::clamp(fixed_.value_or(current_), floor, 1.f);
}

}  // namespace engine
