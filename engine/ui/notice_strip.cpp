#include "engine/ui/notice_strip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/notice.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

ENGINE_REFLECT(NoticeStrip, Behaviour) {}

namespace {
constexpr int kOverEverything = 1000;  // sort order: above every scene's canvases
// Below the gameplay HUD's level title, guidance bar and checkpoint arrow (down to 292 units
// from the top), in the clear band across the upper middle of the screen.
constexpr float kFromTop = -325;
constexpr Vec2 kSize{900, 44};
constexpr Color kStripColour{0.55f, 0.1f, 0.1f, 0.94f};
constexpr int kFontSize = 22;

RectTransform& pinned_to_top(GameObject& obj) {
    auto& rect = obj.add_component<RectTransform>();
    rect.anchor_min = rect.anchor_max = {0.5f, 1};
    rect.anchored_position = {0, kFromTop};
    rect.size = kSize;
    return rect;
}
}  // namespace

NoticeStrip& NoticeStrip::install(SceneManager& scenes) {
    Scene& kept = scenes.persistent();
    if (GameObject* existing = kept.find(kObjectName))
        if (auto* notice = existing->get_component<NoticeStrip>()) return *notice;
    GameObject& root = kept.create_object(kObjectName);
    root.add_component<RectTransform>();
    auto& canvas = root.add_component<Canvas>();
    canvas.sort_order = kOverEverything;
    canvas.expand = true;  // laid out as the HUD is, whatever the window's shape

    GameObject& strip = kept.create_object("Strip", &root);
    pinned_to_top(strip);
    auto& back = strip.add_component<Image>();
    back.color = kStripColour;
    back.raycast_target = false;  // a notice, not a control: presses go to what is under it
    GameObject& label = kept.create_object("Label", &strip);
    label.add_component<RectTransform>().size = kSize;
    auto& text = label.add_component<Text>();
    text.font_size = kFontSize;
    text.raycast_target = false;
    strip.set_active(false);
    auto& notice = root.add_component<NoticeStrip>();
    notice.strip_ = weak(strip);
    notice.label_ = weak(text);
    return notice;
}

void NoticeStrip::frame() {
    std::string fresh = prefs::take_notice();
    if (fresh.empty()) fresh = notice::take();
    if (!fresh.empty()) {
        if (Text* text = label_.get()) text->text = std::move(fresh);
        left_ = kShownFor;
    } else {
        left_ = std::max(0.f, left_ - Time::unscaled_delta());
    }
    if (GameObject* strip = strip_.get()) strip->set_active(left_ > 0);
}

}  // namespace engine
