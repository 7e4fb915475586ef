#include "app/window/program_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app::gl {

namespace {
constexpr std::array<char, 4> kMagic{'S', 'H', 'P', 'B'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kMaxBytes = 64ull << 20;  // far above any program of ours

struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t version = kVersion;
    std::uint32_t format = 0;
    std::uint32_t unused = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

// FNV-1a: a damaged file, or two sets of sources, told apart.
std::uint64_t fnv1a(const void* data, size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}
}  // namespace

std::filesystem::path ProgramCache::file_for(const std::string& driver, const std::string& vertex,
                                             const std::string& fragment) const {
    std::uint64_t h = fnv1a(driver.data(), driver.size());
    for (const std::string* part : {&vertex, &fragment}) {
        h = fnv1a("", 1, h);  // a separator no source holds
        h = fnv1a(part->data(), part->size(), h);
    }
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return folder_ / name;
}

std::optional<ProgramBinary> ProgramCache::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (header.magic != kMagic || header.version != kVersion || header.size == 0 || header.size > kMaxBytes)
        return std::nullopt;
    ProgramBinary binary{header.format, std::vector<char>(header.size)};
    if (!in.read(binary.bytes.data(), static_cast<std::streamsize>(binary.bytes.size()))) return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    if (fnv1a(binary.bytes.data(), binary.bytes.size()) != header.checksum) return std::nullopt;
    return binary;
}

bool ProgramCache::write(const std::filesystem::path& file, const ProgramBinary& binary) {
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBytes) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    Header header;
    header.format = binary.format;
    header.size = binary.bytes.size();
    header.checksum = fnv1a(binary.bytes.data(), binary.bytes.size());
    const std::filesystem::path aside = file.string() + ".part";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.bytes.data(), static_cast<std::streamsize>(binary.bytes.size()));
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

}  // namespace app::gl
