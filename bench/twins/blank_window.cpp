// The floor for the game's window: a blank SDL2 window with an OpenGL ES 3.0 context that
// clears and presents one frame, then stays up for a given number of frames. It prints the
// same lines as the game's window, so tools/bench compares the two side by side.
//
//     twin_blank_window FRAMES [shaded]
//
// "shaded" also draws two triangles a frame, one lit and one textured, each with its own
// program: what a GL driver costs a window that draws anything at all.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
GLuint stage(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

GLuint program(bool textured) {
    const char* vertex = "#version 300 es\n"
                         "layout(location = 0) in vec3 a_position;\n"
                         "layout(location = 1) in vec3 a_normal;\n"
                         "out vec4 v_color;\n"
                         "out vec2 v_uv;\n"
                         "void main() {\n"
                         "    v_color = vec4(vec3(0.3 + 0.7 * max(dot(normalize(a_normal), vec3(0.3, 0.9, 0.3)), 0.0)), 1.0);\n"
                         "    v_uv = a_position.xy;\n"
                         "    gl_Position = vec4(a_position, 1.0);\n"
                         "}\n";
    const char* fragment = textured ? "#version 300 es\nprecision mediump float;\nin vec4 v_color;\nin vec2 v_uv;\n"
                                      "uniform sampler2D u_tex;\nout vec4 frag;\n"
                                      "void main() { frag = v_color * texture(u_tex, v_uv); }\n"
                                    : "#version 300 es\nprecision mediump float;\nin vec4 v_color;\nin vec2 v_uv;\n"
                                      "out vec4 frag;\nvoid main() { frag = v_color; }\n";
    const GLuint p = glCreateProgram();
    const GLuint vs = stage(GL_VERTEX_SHADER, vertex), fs = stage(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

// One lit and one textured triangle, each with its program.
struct Triangles {
    GLuint programs[2] = {0, 0};
    GLuint vao = 0, vbo = 0, texture = 0;

    void make() {
        programs[0] = program(false);
        programs[1] = program(true);
        const float corners[] = {-0.5f, -0.5f, 0, 0, 0, 1, 0.5f, -0.5f, 0, 0, 0, 1, 0, 0.5f, 0, 0, 0, 1};
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        unsigned char pixels[16 * 16 * 4];
        for (unsigned i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 37);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glEnable(GL_DEPTH_TEST);
    }
    void draw() const {
        for (GLuint p : programs) {
            glUseProgram(p);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
};

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool shaded = argc > 2 && std::strcmp(argv[2], "shaded") == 0;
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
    Triangles triangles;
    if (shaded) triangles.make();
    constexpr int kWarmUp = 60;  // as the game's window counts
    double warm = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame == kWarmUp) warm = cpu_seconds();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (shaded) triangles.draw();
        SDL_GL_SwapWindow(window);
        if (frame == 1) {
            std::fprintf(stderr, "Window: first frame on screen\n");
            std::fflush(stderr);
        }
    }
    std::fprintf(stderr, "Window: last frame drawn\n");
    std::fflush(stderr);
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
