#include "app/window/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#ifdef __EMSCRIPTEN__
extern "C" void sirenhound_page_gpu_name(char* buffer, int size);  // app/web/page_library.js
#endif

namespace app {

namespace {
// SDL falls back to these when no display answers (a stale DISPLAY): a window there is never
// seen, and the game would run flat out into nothing.
constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

std::string display_names() {
    std::string out;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) out += std::string(out.empty() ? "" : ", ") + var + "=" + v;
    return out.empty() ? "no display is set" : out;
}

// Why a window on this driver would show nothing; empty when it shows.
std::string refused_video_driver(const char* driver) {
    const std::string_view name = driver ? driver : "";
    for (std::string_view invisible : kInvisibleDrivers)
        if (name == invisible)
            return "SDL's video driver is '" + std::string(name) + "', which shows nothing (" +
                   display_names() + ": is that display running and reachable?)";
    return "";
}
}  // namespace

bool GlWindow::open(const std::string& title, int width, int height, std::string& error,
                    std::optional<std::pair<int, int>> at) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (std::string why = refused_video_driver(SDL_GetCurrentVideoDriver()); !why.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = why;
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int x = at ? at->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = at ? at->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("the window cannot be opened with OpenGL ES 3.0, which the game needs (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("the game needs OpenGL ES 3.0 and this display's driver gives no such context (") +
                SDL_GetError() + ")";
        close();
        return false;
    }
    return true;
}

bool GlWindow::set_vsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int GlWindow::refresh_rate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void GlWindow::place(int& width, int& height, int& x, int& y) const {
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowPosition(window_, &x, &y);
}

void GlWindow::set_fullscreen(bool on) {
    if (on == fullscreen_) return;
    toggle_fullscreen();
}

void GlWindow::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The video subsystem stays up until the process ends: quitting it closes the display and
    // unloads the GL driver, whose own allocations for the whole process are then left behind.
    gamepads_ = false;
    swaps_ = 0;
    context_ = nullptr;
    window_ = nullptr;
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    // Gamepads are looked for once the first frame is on screen (at the second frame's end, so
    // the first is shown the moment it is drawn): the search walks the system's input devices,
    // and a pad found later arrives as an event like one plugged in.
    if (!gamepads_ && ++swaps_ > 1) {
        gamepads_ = true;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GlWindow::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop kind of fullscreen keeps the display's own mode; 0 goes back to a window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string GlWindow::renderer() const {
    auto text = [](GLenum which) {
        const GLubyte* s = glGetString(which);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
    };
#ifdef __EMSCRIPTEN__
    // A browser names itself as the renderer ("WebKit WebGL"); the GPU's own name, which tells
    // one that draws on the processor, comes from the page where the browser gives it.
    char gpu[256] = "";
    sirenhound_page_gpu_name(gpu, sizeof gpu);
    if (*gpu) return std::string(gpu) + ", " + text(GL_VERSION);
#endif
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

bool is_software_renderer(std::string_view renderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

int GlWindow::width() const {
    int w = 0, h = 0;
    // On a high-DPI display this can be larger than the window size, which SDL counts in screen
    // units.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace app
