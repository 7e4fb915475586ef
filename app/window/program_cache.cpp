/*
 * Names cached shader programs by a hash of what they were built from, and turns them to and from
 * generic cache entries, whose tag holds the driver's binary format.
 */
#include "app/window/program_cache.h"

#include "app/window/cache_file.h"

namespace app::gl {

std::filesystem::path ProgramCache::file_for(const std::string& driver, const std::string& vertex,
                                             const std::string& fragment) const {
    std::uint64_t h = fnv1a(driver.data(), driver.size());
    for (const std::string* part : {&vertex, &fragment}) {
        // Without a break, sources "ab" and "c" would hash the same as "a" and "bc".
        h = fnv1a("", 1, h);  // a separator no source holds
        h = fnv1a(part->data(), part->size(), h);
    }
    return folder_ / hashed_name(h, ".bin");
}

std::optional<ProgramBinary> ProgramCache::read(const std::filesystem::path& file) {
    std::optional<CacheEntry> entry = read_cache_file(file);
    if (!entry) return std::nullopt;
    return ProgramBinary{entry->tag, std::move(entry->bytes)};
}

bool ProgramCache::write(const std::filesystem::path& file, const ProgramBinary& binary) {
    return write_cache_file(file, CacheEntry{binary.format, binary.bytes});
}

}  // namespace app::gl
