#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (through libepoxy).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Window;

namespace app {

class GlWindow {
public:
    // Returns false with `error` set when no display or no GL ES 3 context can be had. Centred
    // unless `at` gives the window's top-left corner.
    bool open(const std::string& title, int width, int height, std::string& error,
              std::optional<std::pair<int, int>> at = std::nullopt);
    void close();
    ~GlWindow() { close(); }

    void swap();
    void toggle_fullscreen();
    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in points and its top-left corner on the desktop.
    void place(int& width, int& height, int& x, int& y) const;
    // Asks the driver to wait for the display's refresh; false when it refuses.
    bool set_vsync(bool on);
    // The display's refresh rate in Hz, or 0 where SDL does not know it.
    int refresh_rate() const;
    // Size of the drawable in pixels.
    int width() const;
    int height() const;
    SDL_Window* sdl() const { return window_; }
    // What draws: the GL renderer's name and the version it gives ("llvmpipe (LLVM 15.0.6,
    // 256 bits), OpenGL ES 3.2 Mesa 22.3.6").
    std::string renderer() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool gamepads_ = false;  // the game controller subsystem is up
    int swaps_ = 0;
};

// Whether a renderer's name is one that draws on the processor (Mesa's llvmpipe, softpipe and
// swrast, and the like): the game then says so, since it runs slowly there.
bool is_software_renderer(std::string_view renderer);

}  // namespace app
