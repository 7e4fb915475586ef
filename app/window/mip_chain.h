#pragma once
// Mipmap levels made on the CPU. The GL driver's own glGenerateMipmap draws each level with a
// shader, which a software renderer first has to compile: a tenth of a second or more before
// the first picture, for textures of a few kilobytes.
#include <cstdint>
#include <vector>

namespace app {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows in the order given
};

// The level below an RGBA8 picture: half the size (at least 1) on each side, each pixel the
// mean of the two by two it covers (fewer at an odd edge).
MipLevel next_mip_level(const std::uint8_t* rgba, int width, int height);

}  // namespace app
