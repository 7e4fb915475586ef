/*
 * Two stages are compiled and linked into a program, and at the first failure the driver's log
 * goes to the caller and the objects made so far are deleted.
 */
#include "app/window/gl_shader.h"

#include <epoxy/gl.h>

namespace app::gl {

// GLSL wants the version line before everything else, so `body` must not bring its own; it can
// call haze_at because that is defined ahead of it.
std::string vertex_source(const char* body) { return std::string("#version 300 es\n") + kHazeGlsl + body; }

namespace {
unsigned compile(GLenum stage, const char* src, std::string& error) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned build_program(const char* vertex_src, const char* fragment_src, std::string& error) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex_src, error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_src, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here: they live on until the program is
    // deleted, so deleting the program is enough later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace app::gl
