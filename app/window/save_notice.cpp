/*
 * Keeps one line of notice and its remaining time, and adds it to the frame's overlays while that
 * time lasts.
 */
#include "app/window/save_notice.h"

#include <algorithm>

#include "engine/platform/notice.h"
#include "engine/prefs/prefs.h"

namespace app {

namespace {
constexpr float kShownFor = 6;  // seconds
constexpr float kHeight = 44, kMargin = 12, kMaxWidth = 900;
}  // namespace

void SaveNotice::update(float seconds) {
    std::string fresh = engine::prefs::take_notice();
    // Asked only when the preferences have nothing, so a notice waiting here is not taken and
    // lost.
    if (fresh.empty()) fresh = engine::notice::take();
    if (!fresh.empty()) {
        text_ = std::move(fresh);
        left_ = kShownFor;
        return;
    }
    left_ = std::max(0.f, left_ - seconds);
}

void SaveNotice::add_to(std::vector<OverlayRect>& overlays, int width, int height) const {
    if (left_ <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A window 1280 by 720 gives a strip 900 wide from x = 190, between y = 664 and 708.
    const float strip = std::min(w - 2 * kMargin, kMaxWidth);
    const float x = (w - strip) / 2, top = h - kMargin;  // screen pixels, origin bottom-left
    overlays.push_back(OverlayRect{{x, top - kHeight}, {x + strip, top}, {0.55f, 0.1f, 0.1f, 0.94f}, text_, 22.f});
}

}  // namespace app
