/*
 * Keeps one button focused for keyboard and gamepad menus. Each frame it rebuilds the list of
 * reachable buttons from the UI's draw list, settles which has the focus, then applies at most one
 * action: back, a directional move, a reading-order step or a press. The focus must be settled
 * before input is read, so that keys act on a button shown this frame. The focus and last frame's
 * buttons are held as weak references, since buttons may be destroyed between frames.
 */
#include "engine/ui/key_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {
// A stick pushed this far counts as a press that way.
constexpr float kStickPress = 0.5f;

struct Box {
    Vec2 lo{0, 0}, hi{0, 0};
};

Box box(const Button& b) {
    // A button without a RectTransform gets an empty box at the screen's origin.
    Box out;
    if (const RectTransform* rect = b.game_object().get_component<RectTransform>()) rect->screen_bounds(out.lo, out.hi);
    return out;
}

Vec2 centre(const Button& b) {
    const Box bx = box(b);
    return (bx.lo + bx.hi) * 0.5f;
}

// Reading order: top row first (screen y is up), then left to right; rows are 20 pixels apart.
bool reads_before(const Button* a, const Button* b) {
    const Vec2 ca = centre(*a), cb = centre(*b);
    if (std::abs(ca.y - cb.y) > 20.f) return ca.y > cb.y;
    return ca.x < cb.x;
}

bool contains(const std::vector<Button*>& v, const Button* b) { return std::find(v.begin(), v.end(), b) != v.end(); }
}  // namespace

void KeyFocus::set_keys_taken(std::function<bool()> taken) { Input::set_keys_taken(std::move(taken)); }
bool KeyFocus::keys_taken() { return Input::keys_taken(); }

std::vector<Button*> KeyFocus::reachable(SceneManager& scenes, bool all) {
    const std::vector<Graphic*> drawn = UiModule::draw_list(scenes);
    std::vector<Button*> out;
    for (Graphic* g : drawn) {
        Button* b = g->game_object().get_component<Button>();
        // The picture test accepts a button only on the pass for its own picture, so an object
        // carrying several graphics lists its button once.
        if (!b || b->picture() != g || !b->interactable || !b->active_and_enabled() || (!all && !b->navigable)) continue;
        // A button covered at its centre is dropped here, because the handler found at that point
        // is then another one.
        if (UiModule::handler_in(drawn, centre(*b)) == b) out.push_back(b);
    }
    return out;
}

void KeyFocus::frame(SceneManager& scenes, const Input& input, Component* pointer_pressed) {
    const std::vector<Button*> shown = reachable(scenes);
    auto* by_pointer = dynamic_cast<Button*>(pointer_pressed);
    if (by_pointer && contains(shown, by_pointer)) {
        focused_ = weak(by_pointer);
        ring_ = false;
    }
    // A button that has just come into view (its panel shown) gives the focus to the main action.
    Button* f = focused_.get();
    // Fresh means that the focused button is gone, is not reachable now, or was not reachable last
    // frame. On the first frame the remembered list is empty, so any focus counts as fresh.
    const bool fresh = !f || !contains(shown, f) ||
                       std::none_of(shown_before_.begin(), shown_before_.end(), [&](const Weak<Button>& w) { return w.get() == f; });
    // A button the pointer pressed this frame keeps the focus even if it was not shown last frame.
    if (fresh && (!f || f != by_pointer)) {
        Button* main = nullptr;
        for (Button* b : shown)
            if (b->default_focus) main = b;
        // With nothing shown, main stays null and the focus is cleared.
        if (!main && !shown.empty()) main = *std::min_element(shown.begin(), shown.end(), reads_before);
        focused_ = weak(main);
    }
    shown_before_.clear();
    for (Button* b : shown) shown_before_.push_back(weak(b));

    const GamepadState& pad = input.gamepad();
    const Vec2 stick = pad.connected ? Vec2(pad.axis(GamepadAxis::LeftX), pad.axis(GamepadAxis::LeftY)) : Vec2(0, 0);
    Vec2 push{std::abs(stick.x) > kStickPress ? std::copysign(1.f, stick.x) : 0.f,
              std::abs(stick.y) > kStickPress ? std::copysign(1.f, stick.y) : 0.f};
    // Only one axis survives a diagonal: (0.7, 0.6) passes the threshold on both and becomes (1,
    // 0). Equal tilts go to the vertical.
    if (push.x != 0 && push.y != 0) push = std::abs(stick.x) > std::abs(stick.y) ? Vec2(push.x, 0) : Vec2(0, push.y);
    const bool stick_moved = push != stick_ && push != Vec2(0, 0);
    // Stored before the early returns below, so a stick held while the keys are taken does not
    // count as a new push once they are released.
    stick_ = push;
    if (keys_taken()) return;

    // Handled before the empty check, because the cancel button may be one that is not navigable
    // and so is missing from the shown list.
    if (input.pressed(Action::Back)) {
        ring_ = ring_ || focused();
        press_cancel(scenes);
        return;
    }
    if (shown.empty()) return;
    const bool shift = input.key_held(Key::LeftShift) || input.key_held(Key::RightShift);
    Vec2 direction{0, 0};
    if (input.pressed(Action::MenuUp)) direction = {0, 1};
    else if (input.pressed(Action::MenuDown)) direction = {0, -1};
    else if (input.pressed(Action::MenuLeft)) direction = {-1, 0};
    else if (input.pressed(Action::MenuRight)) direction = {1, 0};
    else if (stick_moved) direction = push;

    if (direction != Vec2(0, 0)) {
        ring_ = true;
        move(shown, direction);
    } else if (input.pressed(Action::MenuNext)) {
        ring_ = true;
        step(shown, shift ? -1 : 1);
    } else if (input.pressed(Action::MenuPress)) {
        ring_ = true;
        if (Button* b = focused()) b->click();
    }
}

// The nearest button that way, among those at least partly that way: first those in the beam of
// the focused one (overlapping it across the direction), then the rest; sideways distance
// counts double. None: the focus stays.
void KeyFocus::move(const std::vector<Button*>& shown, Vec2 direction) {
    Button* from = focused();
    if (!from) return;
    const Vec2 at = centre(*from);
    const Box beam = box(*from);
    Button* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (Button* b : shown) {
        if (b == from) continue;
        const Vec2 d = centre(*b) - at;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops buttons behind the focused one or less than about a pixel ahead of it.
        if (along <= 1.f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const Box other = box(*b);
        const bool in_beam = direction.x != 0 ? other.lo.y < beam.hi.y && other.hi.y > beam.lo.y
                                              : other.lo.x < beam.hi.x && other.hi.x > beam.lo.x;
        // The penalty puts any beam candidate at ordinary screen distances ahead of the rest: one
        // 300 pixels straight ahead scores 300, while one outside the beam at 50 along and 40
        // across scores 1000130.
        const float score = along + 2 * across + (in_beam ? 0.f : 1e6f);
        if (score < best_score) {
            best_score = score;
            best = b;
        }
    }
    if (best) focused_ = weak(best);
}

void KeyFocus::step(const std::vector<Button*>& shown, int by) {
    std::vector<Button*> order = shown;
    std::stable_sort(order.begin(), order.end(), reads_before);
    auto it = std::find(order.begin(), order.end(), focused());
    const long n = static_cast<long>(order.size());
    // Adding n keeps the dividend from going negative: from index 0 of 4, a step of -1 gives (0 -
    // 1 + 4) % 4 = 3. A focus not in the list starts at the first button. The list must not be
    // empty, which frame() checks before calling.
    const long i = it == order.end() ? 0 : ((it - order.begin()) + by + n) % n;
    focused_ = weak(order[static_cast<size_t>(i)]);
}

void KeyFocus::press_cancel(SceneManager& scenes) {
    const std::vector<Button*> all = reachable(scenes, true);
    // The list is in drawing order, so walking it backwards meets the topmost cancel button first.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->cancel) {
            (*it)->click();
            return;
        }
}

}  // namespace engine
