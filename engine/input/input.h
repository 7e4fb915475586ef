#pragma once
// Keys, pointers (touch and mouse), a gamepad and the device tilt, as they are this frame.
// Everything enters through the inject_ calls: the window's event pump, the automation console
// and tests use the same ones. What is injected between two frames is applied at the start of
// the next frame (the input phase); "this frame" states (key_down, key_up, pointer events)
// then hold for exactly that frame.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/bindings.h"
#include "engine/input/keys.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

// One pointer event, in the order it happened.
struct PointerInput {
    int id = 0;
    Vec2 position{0, 0};  // screen pixels, origin bottom-left, y up
    PointerPhase phase = PointerPhase::Began;
};

// A pointer on the screen this frame; one lifted this frame is still listed as Ended.
struct Pointer {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    PointerPhase phase = PointerPhase::Stationary;
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr size_t kGamepadAxes = 6;
// "left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger".
std::string_view gamepad_axis_name(GamepadAxis axis);
std::optional<GamepadAxis> gamepad_axis_from_name(std::string_view name);

struct GamepadState {
    bool connected = false;
    std::array<float, kGamepadAxes> axes{};  // sticks -1..1 (y up positive), triggers 0..1
    std::array<bool, kGamepadButtons> buttons{};

    float axis(GamepadAxis a) const { return axes[static_cast<size_t>(a)]; }
    bool button(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
};

class Input : public Module {
public:
    // What was injected, one entry per call, in order.
    // A key by its place, with the character the layout gives it (0: none known).
    struct KeyEvent { Key key; bool down; Keycode keycode = 0; };
    struct PadConnect { bool connected; };
    struct PadAxis { GamepadAxis axis; float value; };
    struct PadButton { GamepadButton button; bool pressed; };
    struct Tilt { std::optional<Vec3> gravity; };
    // The window's own state: the player's attention is elsewhere while it is unfocused or
    // minimised.
    enum class WindowChange { FocusLost, FocusGained, Minimized, Restored };
    struct Window { WindowChange change; };
    using Event = std::variant<KeyEvent, PointerInput, PadConnect, PadAxis, PadButton, Tilt, Window>;
    // "focus_lost", "focus_gained", "minimized", "restored".
    static std::string_view window_change_name(WindowChange change);

    // The bindings of the settings file as the module starts.
    Input() : bindings_(Bindings::from_settings()) {}

    // Sees what entered since the last frame just before it is applied, and may replace it:
    // the one place a run's input is recorded and a record is played back into.
    using FrameGate = std::function<void(std::vector<Event>& arrived)>;
    void set_frame_gate(FrameGate gate) { gate_ = std::move(gate); }

    // While this says so (a full-screen ad), every key and pad press is taken before it reaches
    // the game: nothing held before counts, and nothing pressed meanwhile arrives. Pointers and
    // the window's own changes still come (the UI drops the touches itself).
    static void set_keys_taken(std::function<bool()> taken);
    static bool keys_taken();

    void input(Engine& engine) override;
    // Applies what was injected since the last frame; input() calls it.
    void begin_frame();

    bool key_down(Key key) const { return down_.count(key) > 0; }  // went down this frame
    bool key_up(Key key) const { return up_.count(key) > 0; }      // went up this frame
    bool key_held(Key key) const { return held_.count(key) > 0; }

    // An action by its bindings: any of its keys or pad buttons held, or gone down this frame.
    bool held(Action action) const;
    bool pressed(Action action) const;
    const Bindings& bindings() const { return bindings_; }
    void set_bindings(const Bindings& bindings) { bindings_ = bindings; }
    // Any key or pad button went down this frame.
    bool any_pressed() const { return !down_.empty() || !pad_down_.empty(); }

    // The window is focused and shown (always, without a window); what changed this frame.
    bool window_attended() const { return focused_ && !minimized_; }
    const std::vector<WindowChange>& window_changes() const { return window_changes_; }
    // A pad went away this frame.
    bool gamepad_lost() const { return pad_lost_; }

    const std::vector<PointerInput>& pointer_inputs() const { return events_; }  // this frame's, in order
    std::vector<Pointer> pointers() const;

    const GamepadState& gamepad() const { return gamepad_; }
    bool gamepad_button_down(GamepadButton b) const { return pad_down_.count(b) > 0; }

    // Gravity in the device's axes, when the device has a tilt sensor.
    const std::optional<Vec3>& tilt() const { return tilt_; }

    void inject_key_down(Key key, Keycode keycode = 0) { queue_.push_back(KeyEvent{key, true, keycode}); }
    void inject_key_up(Key key, Keycode keycode = 0) { queue_.push_back(KeyEvent{key, false, keycode}); }
    void inject_pointer(int id, const Vec2& position, PointerPhase phase) {
        queue_.push_back(PointerInput{id, position, phase});
    }
    // A press and release in one frame.
    void inject_tap(int id, const Vec2& position) {
        inject_pointer(id, position, PointerPhase::Began);
        inject_pointer(id, position, PointerPhase::Ended);
    }
    void inject_gamepad_connected(bool connected) { queue_.push_back(PadConnect{connected}); }
    void inject_gamepad_axis(GamepadAxis axis, float value) { queue_.push_back(PadAxis{axis, value}); }
    void inject_gamepad_button(GamepadButton button, bool pressed) { queue_.push_back(PadButton{button, pressed}); }
    void inject_tilt(std::optional<Vec3> gravity) { queue_.push_back(Tilt{gravity}); }
    void inject_window(WindowChange change) { queue_.push_back(Window{change}); }

    // The running engine's input module, or an idle one that reports nothing.
    static const Input& get();

private:
    void apply(const KeyEvent& e);
    void apply(const PointerInput& e);
    void apply(const PadConnect& e);
    void apply(const PadAxis& e);
    void apply(const PadButton& e);
    void apply(const Tilt& e) { tilt_ = e.gravity; }
    void apply(const Window& e);

    std::vector<Event> queue_;
    FrameGate gate_;
    std::set<Key> held_, down_, up_;
    std::vector<PointerInput> events_;
    std::map<int, Pointer> pointers_;
    GamepadState gamepad_;
    std::set<GamepadButton> pad_down_;
    std::optional<Vec3> tilt_;
    Bindings bindings_;
    bool focused_ = true, minimized_ = false, pad_lost_ = false;
    std::vector<WindowChange> window_changes_;
};

std::optional<Input::WindowChange> window_change_from_name(std::string_view name);

}  // namespace engine
