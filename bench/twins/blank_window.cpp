// The floor for the game's window: a blank SDL2 window with an OpenGL ES 3.0 context that
// clears and presents one frame, then stays up for a given number of frames. It prints the
// same lines as the game's window, so tools/bench compares the two side by side.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "blank window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "blank window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    constexpr int kWarmUp = 60;  // as the game's window counts
    double warm = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame == kWarmUp) warm = cpu_seconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == 1) {
            std::fprintf(stderr, "Window: first frame on screen\n");
            std::fflush(stderr);
        }
    }
    // The floor under the game's own CPU time a frame: clearing and showing 1280x720.
    if (frames > kWarmUp)
        std::fprintf(stderr, "Window: CPU %.2f ms a frame\n", (cpu_seconds() - warm) * 1000 / (frames - kWarmUp + 1));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "Window: peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
