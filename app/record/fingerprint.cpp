/*
 * Writes the hash as exactly 16 lower-case hex digits, padded with leading zeros.
 */
#include "app/record/fingerprint.h"

#include <cstdio>

namespace app::record {

std::string Fingerprint::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace app::record
