#pragma once
// What the window draws for the simulated ads: plain data, in screen pixels from the top-left.
#include <optional>
#include <string>

namespace services::ads {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class PlaceholderKind { Banner, Rectangle, Interstitial, RewardedVideo, Video };

struct Placeholder {
    PlaceholderKind kind = PlaceholderKind::Banner;
    ScreenRect rect;
    std::string label;
    float seconds_left = 0;                 // full-screen cards only
    std::optional<ScreenRect> close_button;  // full-screen cards only
};

}  // namespace services::ads
