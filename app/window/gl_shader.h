#pragma once
// Compiling and linking GLSL ES 3.0 programs.
#include <string>

namespace app::gl {

// The distance haze of the 3D view's shaders: 0 near the eye, 1 where it hides everything.
inline constexpr const char* kHazeGlsl = R"(
float haze_at(vec3 world, vec3 eye, vec2 range) {
    float h = clamp((distance(world, eye) - range.x) / (range.y - range.x), 0.0, 1.0);
    return h * (2.0 - h);
}
)";
// A vertex shader's source: the version line, kHazeGlsl, then `body`.
std::string vertex_source(const char* body);

// Returns 0 and sets `error` when a stage fails to compile or the program fails to link. Taken
// from the program cache when one is kept (program_cache.h) and it holds the program.
unsigned build_program(const char* vertex_src, const char* fragment_src, std::string& error);

}  // namespace app::gl
