#pragma once
// A 64-bit FNV-1a hash written as 16 hex digits: the checksum of a record file and the digests
// of a run's settings, scene files and end state. Not a defence against tampering, only a
// sure sign that two things differ.
#include <cstdint>
#include <string>
#include <string_view>

namespace app::record {

class Fingerprint {
public:
    Fingerprint& add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
        return *this;
    }
    std::string hex() const;

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

inline std::string fingerprint(std::string_view bytes) { return Fingerprint().add(bytes).hex(); }

}  // namespace app::record
