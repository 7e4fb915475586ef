#pragma once
// The UI font baked at the sizes text is drawn at, each on its own GPU atlas. Small sizes (every
// HUD and menu text) bake in steps of two pixels, so they stay as crisp as drawn at their own
// size; larger ones in coarser steps, drawn scaled a few per cent. Only so many bakes stay: the
// one used longest ago goes first, never one drawn this frame. The font file is read again for
// each bake and let go after it: baking is rare, and the file is most of a megabyte. Bakes are
// kept on disk (keep_bakes_in), so a later run's text costs no baking at its start.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/window/font.h"

namespace app {

class FontBakes {
public:
    // Puts an atlas (one byte a pixel) on the GPU, and takes it off again.
    struct Gpu {
        std::function<unsigned(const std::vector<unsigned char>& pixels, int width, int height)> upload;
        std::function<void(unsigned texture)> release;
    };
    struct Baked {
        Font font;
        unsigned texture = 0;
    };
    static constexpr int kFallbackSize = 48;  // stands in for a size that does not bake
    static constexpr std::size_t kMaxBakes = 12;

    FontBakes(std::string ttf_path, Gpu gpu) : ttf_path_(std::move(ttf_path)), gpu_(std::move(gpu)) {}
    ~FontBakes();
    FontBakes(const FontBakes&) = delete;
    FontBakes& operator=(const FontBakes&) = delete;

    // The bake for text drawn `pixels` high (baked now if it is not yet); its font is not loaded
    // when even the fallback does not bake.
    const Baked& at(float pixels);
    // Bakes asked for from now on belong to a new frame.
    void next_frame() { ++frame_; }

    static int bake_size(float pixels);
    // Where bakes are kept from now on, so a later run reads a bake back instead of making it
    // again (each is named after the font file, its size and time, and the bake's size); an
    // empty path keeps none.
    static void keep_bakes_in(const std::filesystem::path& folder);
    std::size_t count() const { return bakes_.size(); }

private:
    struct Entry {
        Baked baked;
        bool failed = false;  // drawn with the fallback's glyphs
        std::uint64_t used = 0;
    };
    void evict_one();
    // Read back from the kept bakes, else made (and kept); false when the font does not bake.
    bool bake(int size, Font& font, std::vector<unsigned char>& atlas) const;

    std::string ttf_path_;
    Gpu gpu_;
    std::map<int, Entry> bakes_;
    std::uint64_t frame_ = 0;
    Baked none_;
};

}  // namespace app
