/*
 * Turns queued events into the state that the rest of the game reads. begin_frame() clears what
 * lasted one frame, lets the gate and the keys-taken filter work on the queue, then sends each
 * remaining event to the apply() overload for its type, which updates the key, pointer, pad or
 * window members. The queries only read those members, so they show nothing of an injected event
 * until begin_frame() has run. The keys-taken check is shared by every Input object.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"

namespace engine {

namespace {
constexpr std::pair<GamepadAxis, std::string_view> kAxisNames[] = {
    {GamepadAxis::LeftX, "left_x"},           {GamepadAxis::LeftY, "left_y"},
    {GamepadAxis::RightX, "right_x"},         {GamepadAxis::RightY, "right_y"},
    {GamepadAxis::LeftTrigger, "left_trigger"}, {GamepadAxis::RightTrigger, "right_trigger"},
};
constexpr std::pair<Input::WindowChange, std::string_view> kWindowChanges[] = {
    {Input::WindowChange::FocusLost, "focus_lost"},
    {Input::WindowChange::FocusGained, "focus_gained"},
    {Input::WindowChange::Minimized, "minimized"},
    {Input::WindowChange::Restored, "restored"},
};

// A value without a row comes back as "?", so a new enumerator needs a row in its table to get a
// name.
template <class T, size_t N>
std::string_view name_in(const std::pair<T, std::string_view> (&names)[N], T value) {
    for (auto& [v, n] : names)
        if (v == value) return n;
    return "?";
}

// The match is exact, with no case folding.
template <class T, size_t N>
std::optional<T> value_in(const std::pair<T, std::string_view> (&names)[N], std::string_view name) {
    for (auto& [v, n] : names)
        if (n == name) return v;
    return std::nullopt;
}

// A function-local static is built on first use, so the check can be set even while other static
// objects are still being initialised.
std::function<bool()>& taken_check() {
    static std::function<bool()> check;
    return check;
}
// Nothing uses this object by name; it is there to hand over a step that empties the check, after
// which keys_taken() answers false.
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, [] { Input::set_keys_taken(nullptr); }};

// Pad connection, tilt, pointer and window events are left out here, so they still arrive while
// the keys are taken.
bool is_key_or_pad(const Input::Event& e) {
    return std::holds_alternative<Input::KeyEvent>(e) || std::holds_alternative<Input::PadAxis>(e) ||
           std::holds_alternative<Input::PadButton>(e);
}
}  // namespace

void Input::set_keys_taken(std::function<bool()> taken) { taken_check() = std::move(taken); }
// The emptiness test must come first, because calling an empty std::function throws.
bool Input::keys_taken() { return taken_check() && taken_check()(); }

std::string_view gamepad_axis_name(GamepadAxis axis) { return name_in(kAxisNames, axis); }
std::optional<GamepadAxis> gamepad_axis_from_name(std::string_view name) { return value_in(kAxisNames, name); }
std::string_view Input::window_change_name(WindowChange change) { return name_in(kWindowChanges, change); }
std::optional<Input::WindowChange> window_change_from_name(std::string_view name) { return value_in(kWindowChanges, name); }

const Input& Input::get() {
    // Built on the first call even when an engine runs, and its constructor reads the settings
    // file's bindings.
    static const Input idle;
    if (Engine::exists())
        if (const Input* in = Engine::get().module<Input>()) return *in;
    return idle;
}

void Input::input(Engine&) { begin_frame(); }

void Input::begin_frame() {
    down_.clear();
    up_.clear();
    pad_down_.clear();
    events_.clear();
    window_changes_.clear();
    pad_lost_ = false;
    // A finished pointer stays listed for the frame in which it ended and is dropped at the start
    // of the next one.
    std::erase_if(pointers_, [](const auto& p) {
        return p.second.phase == PointerPhase::Ended || p.second.phase == PointerPhase::Cancelled;
    });
    // A pointer still down rests until an event moves it; its delta then adds up over the frame,
    // so moves of 3 and 4 pixels give 7.
    for (auto& [id, p] : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = {0, 0};
    }
    std::vector<Event> queue;
    // Taking the queue away first means that anything injected while the gate or an apply() runs
    // waits for the next frame and does not disturb the loop below.
    queue.swap(queue_);
    // The gate runs before the filter, so it also sees the key and pad events that are then
    // dropped.
    if (gate_) gate_(queue);
    if (keys_taken()) {
        std::erase_if(queue, is_key_or_pad);
        // Held keys are forgotten without a key_up. One still down when the check ends counts as
        // held again only after another down event.
        held_.clear();
        gamepad_.axes = {};
        gamepad_.buttons = {};
    }
    for (const Event& e : queue) std::visit([this](const auto& ev) { apply(ev); }, e);
}

// A press and release within one frame leaves the key in both down_ and up_ but not in held_, so
// pressed() sees the tap and held() does not.
void Input::apply(const KeyEvent& e) {
    if (e.down) {
        if (held_.insert(e.key).second) down_.insert(e.key);  // a key repeat is not a new press
    } else if (held_.erase(e.key)) {
        up_.insert(e.key);
    }
}

void Input::apply(const PointerInput& e) {
    auto it = pointers_.find(e.id);
    // An id that ended earlier in this frame is still in the map but counts as lifted, so two taps
    // with the same id in one frame are both accepted.
    const bool down = it != pointers_.end() && it->second.phase != PointerPhase::Ended &&
                      it->second.phase != PointerPhase::Cancelled;
    switch (e.phase) {
        case PointerPhase::Began:
            if (down) {
                log::warning("pointer " + std::to_string(e.id) + " pressed twice");
                return;
            }
            // This overwrites an entry that ended in this frame: pointers() then shows only the
            // newer press, while events_ keeps both.
            pointers_[e.id] = Pointer{e.id, e.position, {0, 0}, PointerPhase::Began};
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
            if (!down) {
                log::warning("pointer " + std::to_string(e.id) + " is not pressed");
                return;
            }
            Pointer& p = it->second;
            p.delta += e.position - p.position;
            p.position = e.position;
            // A press and a move in one frame still reads as the press.
            if (e.phase != PointerPhase::Moved || p.phase != PointerPhase::Began) p.phase = e.phase;
            // Position and delta are updated, but a resting pointer is not listed as an event.
            if (e.phase == PointerPhase::Stationary) return;
            break;
        }
    }
    events_.push_back(e);
}

std::vector<Pointer> Input::pointers() const {
    std::vector<Pointer> out;
    for (auto& [id, p] : pointers_) out.push_back(p);
    return out;
}

bool Input::held(Action action) const {
    const Binding& b = bindings_.of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return key_held(k); }) ||
           (gamepad_.connected &&
            std::any_of(b.buttons.begin(), b.buttons.end(), [&](GamepadButton p) { return gamepad_.button(p); }));
}

// Unlike held(), this does not ask for a connected pad: a button pressed just before the pad went
// away in the same frame still counts.
bool Input::pressed(Action action) const {
    const Binding& b = bindings_.of(action);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return key_down(k); }) ||
           std::any_of(b.buttons.begin(), b.buttons.end(), [&](GamepadButton p) { return gamepad_button_down(p); });
}

void Input::apply(const Window& e) {
    switch (e.change) {
        case WindowChange::FocusLost: focused_ = false; break;
        case WindowChange::FocusGained: focused_ = true; break;
        case WindowChange::Minimized: minimized_ = true; break;
        case WindowChange::Restored: minimized_ = false; break;
    }
    window_changes_.push_back(e.change);
}

void Input::apply(const PadConnect& e) {
    // Only the change from connected to not connected counts as a loss, and it stays reported even
    // if the pad returns within the frame.
    if (gamepad_.connected && !e.connected) pad_lost_ = true;
    gamepad_.connected = e.connected;
    if (!e.connected) {
        gamepad_.axes = {};
        gamepad_.buttons = {};
    }
}

void Input::apply(const PadAxis& e) {
    const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
    // A trigger value of -0.2 becomes 0, while a stick value of -1.5 becomes -1.
    gamepad_.axes[static_cast<size_t>(e.axis)] = std::clamp(e.value, trigger ? 0.f : -1.f, 1.f);
}

void Input::apply(const PadButton& e) {
    bool& state = gamepad_.buttons[static_cast<size_t>(e.button)];
    // Repeated pressed events for a button already down are not new presses.
    if (e.pressed && !state) pad_down_.insert(e.button);
    state = e.pressed;
}

}  // namespace engine
