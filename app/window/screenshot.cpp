/*
 * Reads the bottom-left width by height pixels of the current framebuffer back into memory and has
 * stb encode them as a PNG.
 */
#include "app/window/screenshot.h"

#include <epoxy/gl.h>

#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

bool write_screenshot(const std::string& path, int width, int height) {
    // The cast comes first so that the whole product is worked out in size_t.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // This is a global stb setting and stays on.
    stbi_flip_vertically_on_write(1);  // GL's rows start at the bottom
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace app
