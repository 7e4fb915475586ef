#pragma once
// Turns SDL events into the engine's input: the mouse and fingers as pointers (touch), keys,
// a gamepad. Returns false when the window asks to close.
union SDL_Event;

namespace engine {
class Input;
}

namespace app {

class GlWindow;

class SdlInput {
public:
    SdlInput(engine::Input& input, GlWindow& window) : input_(input), window_(window) {}
    ~SdlInput();
    bool pump();

private:
    void handle(const SDL_Event& e);
    void open_gamepad(int device_index);

    engine::Input& input_;
    GlWindow& window_;
    void* gamepad_ = nullptr;
    bool mouse_down_ = false;
    bool quit_ = false;
};

}  // namespace app
