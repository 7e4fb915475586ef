/*
 * Builds GL programs from source, going through an on-disk cache of linked binaries when a folder
 * has been set. With a cache, the driver's names and both sources pick a file; a binary that loads
 * is used as it is, otherwise the program is compiled, linked and stored for next time. The cache
 * is one for the process, so the folder has to be set before the programs it should serve are
 * built.
 */
#include "app/window/gl_shader.h"

#include <epoxy/gl.h>

#include <optional>

#include "app/window/program_cache.h"

namespace app::gl {

// GLSL wants the version directive before anything else, so the haze function can only come after
// it.
std::string vertex_source(const char* body) { return std::string("#version 300 es\n") + kHazeGlsl + body; }

namespace {
std::optional<ProgramCache> cache;

// Returns a shader the caller must delete, or 0 with the compile log in error, cut to the buffer's
// size.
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

unsigned compile_and_link(const char* vertex_src, const char* fragment_src, std::string& error) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex_src, error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment_src, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes, so
    // no one has to keep their ids.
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

// What a stored binary was made by: another driver, or another version of it, takes none.
std::string driver() {
    std::string name;
    for (GLenum which : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        if (const GLubyte* s = glGetString(which)) name.append(reinterpret_cast<const char*>(s)).push_back('\n');
    return name;
}

unsigned load_program(const std::filesystem::path& file) {
    const std::optional<ProgramBinary> binary = ProgramCache::read(file);
    if (!binary) return 0;
    const GLuint p = glCreateProgram();
    glProgramBinary(p, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = 0;
    // A driver may refuse a binary it once made. That shows as a failed link, and the 0 returned
    // sends build_program on to compile from source.
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    glDeleteProgram(p);
    return 0;
}

void store_program(unsigned p, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;  // a driver that gives none back
    ProgramBinary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(p, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced, and only those belong to the binary.
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    ProgramCache::write(file, binary);
}
}  // namespace

void keep_programs_in(const std::filesystem::path& folder) {
    if (folder.empty())
        cache.reset();
    else
        cache.emplace(folder);
}

unsigned build_program(const char* vertex_src, const char* fragment_src, std::string& error) {
    if (!cache) return compile_and_link(vertex_src, fragment_src, error);
    const std::filesystem::path file = cache->file_for(driver(), vertex_src, fragment_src);
    if (const unsigned p = load_program(file)) return p;
    const unsigned p = compile_and_link(vertex_src, fragment_src, error);
    // Only a linked program is stored, so a source that fails is compiled again, and reports its
    // error, on each run.
    if (p) store_program(p, file);
    return p;
}

}  // namespace app::gl
