/*
 * Turns queued input events into the state of one frame. begin_frame clears what held for the last
 * frame only, lets the gate see or replace the queue, then sends each event to the apply overload
 * for its type. Held keys, pressed pointers, gamepad state and tilt carry over until an event
 * changes them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"

namespace engine {

namespace {
constexpr std::pair<Key, std::string_view> kKeyNames[] = {
    {Key::Space, "space"}, {Key::Escape, "escape"}, {Key::Return, "return"}, {Key::Up, "up"},
    {Key::Down, "down"},   {Key::Left, "left"},     {Key::Right, "right"},   {Key::W, "w"},
    {Key::A, "a"},         {Key::S, "s"},           {Key::D, "d"},       {Key::J, "j"},
};
}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // An alias outside the table, so key_name gives "escape" for this key.
    if (lower == "back") return kBackKey;
    for (auto& [key, n] : kKeyNames)
        if (n == lower) return key;
    return std::nullopt;
}

std::string_view key_name(Key key) {
    for (auto& [k, n] : kKeyNames)
        if (k == key) return n;
    return "?";
}

const Input& Input::get() {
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
    std::erase_if(pointers_, [](const auto& p) {
        return p.second.phase == PointerPhase::Ended || p.second.phase == PointerPhase::Cancelled;
    });
    for (auto& [id, p] : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = {0, 0};
    }
    // Swapped out first, so an event injected by the gate goes into the fresh queue_ and waits for
    // the next frame.
    std::vector<Event> queue;
    queue.swap(queue_);
    if (gate_) gate_(queue);
    for (const Event& e : queue) std::visit([this](const auto& ev) { apply(ev); }, e);
}

void Input::apply(const KeyEvent& e) {
    if (e.down) {
        if (held_.insert(e.key).second) down_.insert(e.key);  // a key repeat is not a new press
    } else if (held_.erase(e.key)) {
        // A press and release in one frame leave the key in both down_ and up_ but not in held_,
        // so a quick tap is still seen. A release of a key that is not held is ignored.
        up_.insert(e.key);
    }
}

void Input::apply(const PointerInput& e) {
    auto it = pointers_.find(e.id);
    // A pointer lifted earlier in this frame still has an entry but counts as not pressed, so its
    // id can begin again at once.
    const bool down = it != pointers_.end() && it->second.phase != PointerPhase::Ended &&
                      it->second.phase != PointerPhase::Cancelled;
    switch (e.phase) {
        case PointerPhase::Began:
            if (down) {
                log::warning("pointer " + std::to_string(e.id) + " pressed twice");
                return;
            }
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
            // Moves within a frame add up: from (0,0) to (3,0) and then (5,0) gives a delta of
            // (5,0).
            p.delta += e.position - p.position;
            p.position = e.position;
            // A press and a move in one frame still reads as the press.
            if (e.phase != PointerPhase::Moved || p.phase != PointerPhase::Began) p.phase = e.phase;
            // Updates the pointer but adds nothing to pointer_inputs().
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

void Input::apply(const PadConnect& e) {
    gamepad_.connected = e.connected;
    // Otherwise a stick or button held at the moment of disconnecting would read as held from then
    // on.
    if (!e.connected) {
        gamepad_.axes = {};
        gamepad_.buttons = {};
    }
}

void Input::apply(const PadAxis& e) {
    const bool trigger = e.axis == GamepadAxis::LeftTrigger || e.axis == GamepadAxis::RightTrigger;
    // A trigger value of -0.2 becomes 0, while a stick keeps it; 1.3 becomes 1 for both.
    gamepad_.axes[static_cast<size_t>(e.axis)] = std::clamp(e.value, trigger ? 0.f : -1.f, 1.f);
}

void Input::apply(const PadButton& e) {
    bool& state = gamepad_.buttons[static_cast<size_t>(e.button)];
    // Compared with the old state before it is overwritten, so a repeated pressed report is not a
    // new press.
    if (e.pressed && !state) pad_down_.insert(e.button);
    state = e.pressed;
}

}  // namespace engine
