#pragma once
// Turns SDL events into the engine's input: the mouse and fingers as pointers (touch), keys,
// a gamepad (the one plugged in last), the window's focus. Returns false when the window asks
// to close.
#include "engine/input/input.h"

union SDL_Event;

namespace app {

class GlWindow;

class SdlInput {
public:
    SdlInput(engine::Input& input, GlWindow& window) : input_(input), window_(window) {}
    ~SdlInput();
    bool pump();

    // Puts a key or a pointer event on SDL's queue, as the keyboard, the mouse (pointer 0) or
    // a finger (pointer n, SDL's finger n - 1) would; the next pump() takes it.
    void post_key(engine::Key key, bool down, engine::Keycode keycode);
    void post_pointer(int id, engine::Vec2 at, engine::PointerPhase phase);

private:
    void handle(const SDL_Event& e);
    void open_gamepad(int device_index);
    void close_gamepad();

    engine::Input& input_;
    GlWindow& window_;
    void* gamepad_ = nullptr;
    bool mouse_down_ = false;
    bool quit_ = false;
};

}  // namespace app
