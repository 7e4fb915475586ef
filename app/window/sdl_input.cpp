/*
 * Translates between SDL's event queue and the engine's input. pump() empties the queue through
 * handle(), which converts each event's codes and coordinates and injects the result into input_.
 * post_key() and post_pointer() work the other way: they build SDL events that reach the engine at
 * the next pump, along the same path as real ones. Positions change between SDL's y-down window
 * points or normalised units and the engine's y-up drawable pixels. mouse_down_ gates the mouse's
 * moves and releases, and gamepad_ holds the one pad kept open.
 */
#include "app/window/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "app/window/gl_context.h"
#include "engine/input/input.h"

namespace app {

namespace {
// The mouse is pointer 0; fingers follow from 1 by their SDL order.
constexpr int kMousePointer = 0;
// The touch device the console's fingers come from.
constexpr SDL_TouchID kConsoleTouchDevice = 1;

// Keys by place: SDL's scancodes are the engine's. A phone's back key is Escape.
std::optional<engine::Key> key_of(SDL_Scancode code) {
    if (code == SDL_SCANCODE_AC_BACK) return engine::kBackKey;
    return engine::key_from_scancode(static_cast<int>(code));
}

// The character the layout gives a key, when it is one.
engine::Keycode keycode_of(SDL_Keycode sym) {
    // Keys without a character (arrows, F1) carry SDLK_SCANCODE_MASK in their keycode and give 0,
    // as do control codes such as Return (13) and Escape (27). The A key passes through as 97.
    return (sym & SDLK_SCANCODE_MASK) || sym < 0x20 || sym == SDLK_DELETE ? 0 : static_cast<engine::Keycode>(sym);
}

std::optional<engine::GamepadAxis> axis_of(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return engine::GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return engine::GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return engine::GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return engine::GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return engine::GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return engine::GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Buttons outside this list, such as the guide button and the stick clicks, give nullopt, and
// handle() drops their events.
std::optional<engine::GamepadButton> button_of(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return engine::GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return engine::GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return engine::GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return engine::GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return engine::GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return engine::GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return engine::GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return engine::GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

float axis_value(Uint8 axis, Sint16 raw) {
    // Triggers report 0 to 32767 and so give 0 to 1. Sticks reach -32768, which gives a hair
    // beyond 1 in size, about 1.00003, as nothing is clamped here.
    const float v = static_cast<float>(raw) / 32767.f;
    // Sticks report y down; the engine's y is up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) return -v;
    return v;
}
}  // namespace

SdlInput::~SdlInput() {
    // Closes the pad directly instead of through close_gamepad(), so input_ is told of no
    // disconnection during destruction.
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
}

// A pad plugged in takes over from the one before.
void SdlInput::open_gamepad(int device_index) {
    // The index is a place in SDL's current device list. Joysticks SDL has no controller mapping
    // for are passed over.
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return;
    // SDL returns the same pointer for a pad already open. The close gives back just this extra
    // open, so gamepad_ stays usable and no second connection is injected.
    if (pad == gamepad_) {  // opened again: SDL counts each open
        SDL_GameControllerClose(pad);
        return;
    }
    // The old pad goes only once the new one is open, so a failed open leaves the current pad in
    // use. The engine sees a disconnection, then a connection.
    close_gamepad();
    gamepad_ = pad;
    input_.inject_gamepad_connected(true);
}

void SdlInput::close_gamepad() {
    // Without a pad nothing is injected, so a disconnection is reported only after a connection.
    if (!gamepad_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    gamepad_ = nullptr;
    input_.inject_gamepad_connected(false);
}

void SdlInput::post_key(engine::Key key, bool down, engine::Keycode keycode) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_.sdl());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    // A keycode of 0 means none was given, and the current layout supplies the one for that
    // scancode.
    e.key.keysym.sym = keycode ? static_cast<SDL_Keycode>(keycode) : SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

void SdlInput::post_pointer(int id, engine::Vec2 at, engine::PointerPhase phase) {
    // `at` is in drawable pixels with y up, and the conversions below are the inverse of those in
    // handle(). With a 1600x1200 drawable in an 800x600 window, (400, 900) is posted as the point
    // (200, 150), which handle() turns back into (400, 900).
    const float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
    // Zeroed, so the mouse events' `which` is 0 and not SDL_TOUCH_MOUSEID, which handle() would
    // drop.
    SDL_Event e{};
    if (id == kMousePointer) {
        // Window points, y down, as the mouse reports them.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.sdl(), &ww, &wh);
        // SDL's mouse positions are whole points, so the round trip can move a position by up to
        // half a point.
        const int x = static_cast<int>(std::lround(at.x * static_cast<float>(ww) / w));
        const int y = static_cast<int>(std::lround((h - at.y) * static_cast<float>(wh) / h));
        if (phase == engine::PointerPhase::Moved) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = SDL_GetWindowID(window_.sdl());
            // This is the button's state when posting, not when the event is taken. handle() goes
            // by its own mouse_down_, so a press and a move posted before the same pump still
            // arrive as a drag.
            e.motion.state = mouse_down_ ? SDL_BUTTON_LMASK : 0;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            const bool down = phase == engine::PointerPhase::Began;
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(window_.sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        // Fingers: normalised to the window, y down; finger n is pointer n + 1.
        e.type = phase == engine::PointerPhase::Began   ? SDL_FINGERDOWN
                 : phase == engine::PointerPhase::Moved ? SDL_FINGERMOTION
                                                        : SDL_FINGERUP;
        e.tfinger.touchId = kConsoleTouchDevice;
        e.tfinger.fingerId = id - 1;
        e.tfinger.x = at.x / w;
        e.tfinger.y = (h - at.y) / h;
        e.tfinger.pressure = phase == engine::PointerPhase::Ended ? 0.f : 1.f;
    }
    SDL_PushEvent(&e);
}

bool SdlInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // quit_ is never cleared: after one quit event every later call returns false too. Events
    // queued behind it are still handled.
    return !quit_;
}

void SdlInput::handle(const SDL_Event& e) {
    const float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
    int ww = 1, wh = 1;
    // Read again for each event, so a resized window changes the mapping from the next event on.
    SDL_GetWindowSize(window_.sdl(), &ww, &wh);
    // Mouse coordinates are in window points, y down; the engine's pointers are drawable
    // pixels with y up.
    auto mouse_at = [&](int x, int y) {
        return engine::Vec2(static_cast<float>(x) * w / ww, h - static_cast<float>(y) * h / wh);
    };
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; dropping the repeats gives the engine one down
            // for a press.
            if (e.key.repeat) break;
            if (auto k = key_of(e.key.keysym.scancode)) input_.inject_key_down(*k, keycode_of(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (auto k = key_of(e.key.keysym.scancode)) input_.inject_key_up(*k, keycode_of(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT: {
            using C = engine::Input::WindowChange;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: input_.inject_window(C::FocusLost); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: input_.inject_window(C::FocusGained); break;
                case SDL_WINDOWEVENT_MINIMIZED: input_.inject_window(C::Minimized); break;
                case SDL_WINDOWEVENT_RESTORED: input_.inject_window(C::Restored); break;
                default: break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. The finger cases below deliver those
            // touches, so without this check one finger would act as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = true;
            input_.inject_pointer(kMousePointer, mouse_at(e.button.x, e.button.y), engine::PointerPhase::Began);
            break;
        case SDL_MOUSEMOTION:
            // A mouse moving with no button held is not a pointer to the engine, so only drags get
            // through.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            input_.inject_pointer(kMousePointer, mouse_at(e.motion.x, e.motion.y), engine::PointerPhase::Moved);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken here is dropped, so the mouse's Ended always
            // follows a Began.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
            mouse_down_ = false;
            input_.inject_pointer(kMousePointer, mouse_at(e.button.x, e.button.y), engine::PointerPhase::Ended);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Keeps the low 16 bits of SDL's 64-bit finger id, so the pointer lies in 1 to 65536
            // and cannot collide with the mouse's 0. Finger 2 is pointer 3.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
            const engine::Vec2 at(e.tfinger.x * w, h - e.tfinger.y * h);
            const auto phase = e.type == SDL_FINGERDOWN   ? engine::PointerPhase::Began
                               : e.type == SDL_FINGERUP ? engine::PointerPhase::Ended
                                                        : engine::PointerPhase::Moved;
            input_.inject_pointer(id, at, phase);
            break;
        }
        // `which` is a device index in this event, but a joystick instance id in the removal
        // below, hence the different lookup there.
        case SDL_CONTROLLERDEVICEADDED: open_gamepad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Ours went: any other pad still plugged in takes over.
            if (gamepad_ && e.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                                      static_cast<SDL_GameController*>(gamepad_)))) {
                // Must come before the loop, which runs only while gamepad_ is null and stops at
                // the first pad that opens.
                close_gamepad();
                for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) open_gamepad(i);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL sends axis and button events for opened controllers, and one is kept open, so
            // the event's own id is not compared with it.
            if (auto a = axis_of(e.caxis.axis)) input_.inject_gamepad_axis(*a, axis_value(e.caxis.axis, e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = button_of(e.cbutton.button))
                input_.inject_gamepad_button(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

}  // namespace app
