#pragma once
// A file the window keeps so that later runs skip work (linked programs, font bakes): a header
// with a tag, the size and a checksum, then the bytes. Written aside and renamed over the old
// file, so it is whole or absent; read back only when whole and unchanged, else nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CacheEntry {
    std::uint32_t tag = 0;  // what the bytes are, in the maker's terms (a driver's binary format)
    std::vector<char> bytes;
};

std::optional<CacheEntry> read_cache_file(const std::filesystem::path& file);
// False when nothing is written (no bytes, or the folder or file cannot be made).
bool write_cache_file(const std::filesystem::path& file, const CacheEntry& entry);

// FNV-1a: a damaged file, or two sets of sources, told apart.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ull);
// "0123456789abcdef.bin" for a hash and an ending.
std::string hashed_name(std::uint64_t hash, const char* ending);

}  // namespace app
