/*
 * Remembers the last vertex array and texture bound through it and skips binds that would change
 * nothing.
 */
#include "app/window/gl_state.h"

#include <epoxy/gl.h>

namespace app {

void GlBindings::vertex_array(unsigned id) {
    if (id == vertex_array_) return;
    vertex_array_ = id;
    glBindVertexArray(id);
}

void GlBindings::texture(unsigned id) {
    if (id == texture_) return;
    texture_ = id;
    glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace app
