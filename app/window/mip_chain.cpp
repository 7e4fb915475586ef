/*
 * Halves an RGBA image by averaging blocks of 2 by 2 pixels, each channel by itself.
 */
#include "app/window/mip_chain.h"

#include <algorithm>

namespace app {

MipLevel next_mip_level(const std::uint8_t* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters when a side is 1 pixel: both samples then take the same row. An odd
        // side rounds down, so 5 gives 2 and reads 0 to 3.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                // At most 1020, and the 2 added below rounds to nearest: a sum of 6 becomes 2.
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace app
