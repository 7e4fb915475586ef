#include "app/window/gl_object.h"

#include <epoxy/gl.h>

namespace app::gl {

void free_program(unsigned id) { glDeleteProgram(id); }
void free_buffer(unsigned id) { glDeleteBuffers(1, &id); }
void free_vertex_array(unsigned id) { glDeleteVertexArrays(1, &id); }

Buffer make_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}

VertexArray make_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}

}  // namespace app::gl
