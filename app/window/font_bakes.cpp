#include "app/window/font_bakes.h"

#include <algorithm>
#include <cmath>

namespace app {

FontBakes::~FontBakes() {
    for (auto& [size, e] : bakes_)
        if (e.baked.texture) gpu_.release(e.baked.texture);
}

int FontBakes::bake_size(float pixels) {
    const int step = pixels < 65 ? 2 : 8;
    return std::clamp(static_cast<int>(std::lround(pixels / static_cast<float>(step))) * step, 8, 160);
}

const FontBakes::Baked& FontBakes::at(float pixels) {
    const int size = bake_size(pixels);
    auto it = bakes_.find(size);
    if (it == bakes_.end()) {
        if (bakes_.size() >= kMaxBakes) evict_one();
        Entry e;
        std::vector<unsigned char> atlas;  // on the GPU from here on; the CPU lets it go
        if (e.baked.font.load(Font::read(ttf_path_), static_cast<float>(size), atlas))
            e.baked.texture = gpu_.upload(atlas, e.baked.font.atlas_width(), e.baked.font.atlas_height());
        else
            e.failed = size != kFallbackSize;
        it = bakes_.emplace(size, std::move(e)).first;
    }
    it->second.used = frame_;
    if (it->second.failed) return at(kFallbackSize);
    return it->second.baked.font.loaded() ? it->second.baked : none_;
}

void FontBakes::evict_one() {
    auto oldest = bakes_.end();
    for (auto it = bakes_.begin(); it != bakes_.end(); ++it)
        if (it->second.used < frame_ && (oldest == bakes_.end() || it->second.used < oldest->second.used)) oldest = it;
    if (oldest == bakes_.end()) return;  // all drawn this frame: one more for now
    if (oldest->second.baked.texture) gpu_.release(oldest->second.baked.texture);
    bakes_.erase(oldest);
}

}  // namespace app
