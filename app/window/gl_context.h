#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (through libepoxy).
#include <string>

struct SDL_Window;

namespace app {

class GlWindow {
public:
    // Returns false with `error` set when no display or no GL ES 3 context can be had.
    bool open(const std::string& title, int width, int height, std::string& error);
    void close();
    ~GlWindow() { close(); }

    void swap();
    void toggle_fullscreen();
    // Size of the drawable in pixels.
    int width() const;
    int height() const;
    SDL_Window* sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool gamepads_ = false;  // the game controller subsystem is up
};

}  // namespace app
