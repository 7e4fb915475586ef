/*
 * Pairs each kind of GL object with a call that makes one and a call that frees one. The free
 * functions are the template arguments of the owner types, so an owner's destructor ends up here.
 * Both directions need the GL context to be current.
 */
#include "app/window/gl_object.h"

#include <epoxy/gl.h>

namespace app::gl {

void free_program(unsigned id) { glDeleteProgram(id); }
void free_buffer(unsigned id) { glDeleteBuffers(1, &id); }
void free_vertex_array(unsigned id) { glDeleteVertexArrays(1, &id); }
void free_texture(unsigned id) { glDeleteTextures(1, &id); }
void free_framebuffer(unsigned id) { glDeleteFramebuffers(1, &id); }
void free_renderbuffer(unsigned id) { glDeleteRenderbuffers(1, &id); }
void free_sampler(unsigned id) { glDeleteSamplers(1, &id); }

namespace {
// Every glGen* has this form.
GLuint generated(void (*gen)(GLsizei, GLuint*)) {
    GLuint id = 0;
    gen(1, &id);
    return id;
}
}  // namespace

Buffer make_buffer() { return Buffer(generated(glGenBuffers)); }
VertexArray make_vertex_array() { return VertexArray(generated(glGenVertexArrays)); }
Texture make_texture() { return Texture(generated(glGenTextures)); }
Framebuffer make_framebuffer() { return Framebuffer(generated(glGenFramebuffers)); }
Renderbuffer make_renderbuffer() { return Renderbuffer(generated(glGenRenderbuffers)); }
Sampler make_sampler() { return Sampler(generated(glGenSamplers)); }

}  // namespace app::gl
