/*
 * Decodes one UTF-8 sequence per call: the lead byte gives the length and the top bits, later
 * bytes add six bits each, and a final check refuses values that UTF-8 may not carry.
 */
#include "app/window/utf8.h"

namespace app {

// Reads a byte at once, so `at` must be below text.size().
char32_t next_code_point(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07, least = 0x10000;
    else {
        ++at;
        return kReplacement;
    }
    if (at + extra >= text.size()) {  // cut off
        ++at;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        // E2 82 AC runs 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 gives 0, below its least of 0x80, so it is refused as overlong.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += extra + 1;
    return cp;
}

}  // namespace app
