/*
 * Serves the UI font by size, filling an entry the first time its size is asked for. A request is
 * rounded to a bake size and looked up; a miss may evict an older entry, then takes the font and
 * atlas from the kept file or the font file and uploads the atlas. Each lookup stamps its entry
 * with the current frame and eviction goes by that stamp, so entries are freed only if next_frame
 * is called between frames. The folder for kept bakes is shared by all instances.
 */
#include "app/window/font_bakes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "app/window/cache_file.h"

namespace app {

FontBakes::~FontBakes() {
    for (auto& [size, e] : bakes_)
        if (e.baked.texture) gpu_.release(e.baked.texture);
}

namespace {
constexpr std::uint32_t kBakeTag = 0x464e5402;  // a kept bake of this layout, version 2
std::optional<std::filesystem::path> kept_folder;

// Named after what the bake was made from: the font file (path, size and time) and the size.
std::filesystem::path kept_file(const std::string& ttf_path, int size) {
    if (!kept_folder) return {};
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(ttf_path, ec);
    const auto time = std::filesystem::last_write_time(ttf_path, ec);
    if (ec) return {};
    const long long facts[] = {static_cast<long long>(bytes), static_cast<long long>(time.time_since_epoch().count()),
                               size, kBakeTag};
    // The path's hash feeds the hash of the facts, so a changed font gets another file name and
    // its old bake is not picked up.
    const std::uint64_t h = fnv1a(facts, sizeof facts, fnv1a(ttf_path.data(), ttf_path.size()));
    return *kept_folder / hashed_name(h, ".bake");
}
}  // namespace

void FontBakes::keep_bakes_in(const std::filesystem::path& folder) {
    if (folder.empty()) kept_folder.reset();
    else kept_folder = folder;
}

bool FontBakes::bake(int size, Font& font, std::vector<unsigned char>& atlas) const {
    const std::filesystem::path file = kept_file(ttf_path_, size);
    if (!file.empty())
        if (auto kept = read_cache_file(file); kept && kept->tag == kBakeTag && font.restore(kept->bytes, atlas)) return true;
    if (!font.load(Font::read(ttf_path_), static_cast<float>(size), atlas)) return false;
    if (!file.empty()) write_cache_file(file, CacheEntry{kBakeTag, font.save(atlas)});
    return true;
}

// Rounds to the nearest step, then clamps: 33.2 gives 34 (step 2), 70 gives 72 (step 8), 200 gives
// 160.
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
        if (bake(size, e.baked.font, atlas))
            e.baked.texture = gpu_.upload(atlas, e.baked.font.atlas_width(), e.baked.font.atlas_height());
        else
            e.failed = size != kFallbackSize;
        it = bakes_.emplace(size, std::move(e)).first;
    }
    // An entry stamped now is not evicted before next_frame, so the returned reference holds for
    // the rest of the frame.
    it->second.used = frame_;
    // The failed entry stays, so its size is not tried again on each call. The fallback itself is
    // never marked failed, which ends this recursion.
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
