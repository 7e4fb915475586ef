#pragma once
// RGBA8 textures made in code, so the game ships no image files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_codec.h"
#include "engine/core/math.h"

namespace engine {

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the bottom, 4 bytes per pixel

    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, const Color& c);
    // Gives back the pixels once the picture is on the GPU, which the window keeps for as long
    // as the texture lives; a freed texture reads as clear and takes no writes.
    void free_cpu_copy();
    bool cpu_copy_freed() const { return pixels.empty() && width > 0 && height > 0; }

    static std::shared_ptr<Texture> solid(std::string name, int width, int height, const Color& c);
    // Squares of `cell` pixels, a at the bottom-left corner.
    static std::shared_ptr<Texture> checker(std::string name, int width, int height, int cell, const Color& a,
                                            const Color& b);
    // Bands of `band` pixels across x (vertical stripes) or across y.
    static std::shared_ptr<Texture> stripes(std::string name, int width, int height, int band, const Color& a,
                                            const Color& b, bool vertical = true);
    // Smooth value noise between a and b; the same seed gives the same picture.
    static std::shared_ptr<Texture> noise(std::string name, int width, int height, int cell, unsigned seed,
                                          const Color& a, const Color& b);

    // A filled circle (inner = 0) or a ring whose hole is `inner` of the radius, on clear.
    static std::shared_ptr<Texture> disc(std::string name, int size, float inner, const Color& c);

private:
    static std::shared_ptr<Texture> blank(std::string name, int width, int height);
};

void ensure_builtin_render_assets(Assets& assets);

template <>
struct AssetKind<Texture> {
    static constexpr const char* name = "texture";
    static void ensure_builtins(Assets& shared) { ensure_builtin_render_assets(shared); }
};

}  // namespace engine
