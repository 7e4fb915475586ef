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
    float seconds_shown = 0;                // full-screen cards only: what its animation has played
    bool rewarded = false;                  // a video that pays for being watched to its end
    float close_in = 0;                     // seconds until its close button shows, if it has one
    std::optional<ScreenRect> close_button;  // full-screen cards whose close button shows by now
};

// Where a full-screen card's close button stands: the top-right corner.
ScreenRect close_button_rect(float screen_w, float screen_h);

}  // namespace services::ads
