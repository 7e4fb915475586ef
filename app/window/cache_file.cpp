/*
 * Stores a block of bytes behind a fixed header and gives it back when header, length and checksum
 * agree. The writer fills a side file and renames it into place, and the reader answers any
 * mismatch with nothing, so a caller can simply make the data again. The same hash serves for the
 * checksum and, through hashed_name(), for file names.
 */
#include "app/window/cache_file.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace app {

namespace {
constexpr std::array<char, 4> kMagic{'S', 'H', 'C', 'F'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kMaxBytes = 64ull << 20;  // far above anything of ours

// Written and read as raw memory, so field order and sizes are the file format. The four 4-byte
// fields put size at offset 16, which leaves no padding before it.
struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t version = kVersion;
    std::uint32_t tag = 0;
    std::uint32_t unused = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};
}  // namespace

std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Passing an earlier result as h continues the hash over further data.
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

std::string hashed_name(std::uint64_t hash, const char* ending) {
    // Room for 16 digits, an ending of up to 23 characters and the terminator; a longer ending is
    // cut.
    char name[40];
    std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(hash), ending);
    return name;
}

std::optional<CacheEntry> read_cache_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The size is checked before it is used to allocate, so a damaged header cannot ask for more
    // than kMaxBytes.
    if (header.magic != kMagic || header.version != kVersion || header.size == 0 || header.size > kMaxBytes)
        return std::nullopt;
    CacheEntry entry{header.tag, std::vector<char>(header.size)};
    if (!in.read(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()))) return std::nullopt;
    // Bytes left after the stated size also make the file invalid.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    if (fnv1a(entry.bytes.data(), entry.bytes.size()) != header.checksum) return std::nullopt;
    return entry;
}

bool write_cache_file(const std::filesystem::path& file, const CacheEntry& entry) {
    if (entry.bytes.empty() || entry.bytes.size() > kMaxBytes) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    Header header;
    header.tag = entry.tag;
    header.size = entry.bytes.size();
    header.checksum = fnv1a(entry.bytes.data(), entry.bytes.size());
    const std::filesystem::path aside = file.string() + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
        // The flush pushes out buffered data, so a failed write shows here, before the old file is
        // replaced.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(aside, ec);
            return false;
        }
    }
    std::filesystem::rename(aside, file, ec);
    if (!ec) return true;
    std::filesystem::remove(aside, ec);
    return false;
}

}  // namespace app
