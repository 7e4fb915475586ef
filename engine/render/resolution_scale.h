#pragma once
// The 3D view's resolution scale. The scene may be drawn at a lower internal resolution and
// scaled up to the window, while text and the HUD are drawn at the window's own: on a software
// renderer the pixels filled are most of a frame's cost. Automatic by default, following the
// time recent frames took so that they keep within the frame budget; or a fixed value the
// player chooses. Either way the view keeps at least 1280x720 pixels (all of a smaller window).
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct ViewSize {
    int width = 0, height = 0;
    bool operator==(const ViewSize&) const = default;
};

// The lowest scale of a window's view: 2/3 in a 1920x1080 window, 1 in one of 1280x720 or less.
float scale_floor(int width, int height);
// The view's pixels at `scale` (at least one each way).
ViewSize scaled_size(int width, int height, float scale);

// The steps from 1 down to the floor, each 0.9 of the one above (the floor the last).
std::vector<float> scale_steps(float floor);

// The automatic choice, made from the frames since the last change: one step down when the slow
// frames (the 90th percentile) overrun the budget, one step up only when they would still keep
// well within it with the higher step's pixels all costing as much as the present ones do. The
// margin between the two rules is what keeps the scale from going back and forth.
// `known` holds what the slow frames lately took at each step (by its place in scale_steps; 0
// for none): a lower step known to be no faster is not tried, and from a step no faster than
// the one above the choice goes back up. Scaling the view up costs something too: on a software
// renderer it can cost more than the pixels it saves, one step down. Then the floor is tried
// once, where the pixels saved are the most, and kept only when it is clearly faster.
// `current` is one of the steps; the result is one too.
float choose_scale(float current, std::span<const float> frame_seconds, float floor, float budget_seconds,
                   std::span<const float> known = {});

// Follows a window's frames and keeps its scale.
class ResolutionScale {
public:
    static constexpr float kBudget = 1.f / 60;
    static constexpr size_t kFramesPerChoice = 60;
    static constexpr int kSettleFrames = 10;  // after a scene load, not counted
    // Frames the display's vertical sync holds to its refresh take the whole budget and a little
    // more: with it on, the window allows them that.
    static constexpr float kRefreshAllowance = 1.03f;

    // Automatic (nullopt), or a fixed scale (kept to the floor and 1).
    explicit ResolutionScale(std::optional<float> fixed = std::nullopt) : fixed_(fixed) {}

    // Once a frame, with the time it took to make (not the time waited for the next); the scale
    // for the frames after it.
    float frame(float seconds, int width, int height);
    float scale(int width, int height) const;
    void set_budget(float seconds) { budget_ = seconds; }
    // The player's choice: automatic (nullopt) or fixed.
    void set_fixed(std::optional<float> fixed);
    // A new scene runs: what each step cost in the one before says nothing of it, so the scale
    // starts again from the whole view and learns the steps afresh, leaving out the frames just
    // after the load (its meshes and programs made then). Inside one scene what was learnt
    // stays, however the frame times swing: a busy machine must not walk the scale down.
    void scene_loaded();

private:
    void start_again();

    std::optional<float> fixed_;
    float budget_ = kBudget;
    float current_ = 1;
    std::vector<float> times_;
    int settling_ = 0;  // frames still to leave out
    // By step: the slow frames' time there when last drawn at it.
    float floor_ = 1;
    std::vector<float> known_;
};

}  // namespace engine
