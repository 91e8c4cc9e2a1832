/*
 * Rewrites a text so that it fits on one transcript line and stays valid UTF-8. The text is walked
 * once from the front: printable ASCII and whole multi-byte characters are copied, and the rest
 * becomes backslash escapes.
 */
#include "app/slotplay/transcript.h"

#include <cstddef>

namespace slotplay {
namespace {

// Length of the valid UTF-8 sequence of two or more bytes at s[i], 0 if there is none.
std::size_t multiByteLength(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, which keeps the reads after it inside the text.
    if (i + length > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string escapeLine(std::string_view line) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            // A broken sequence is escaped byte by byte: E2 82 AC is copied whole, but E2 82 at
            // the end of the text becomes \xe2\x82.
            ++i;
        } else if (std::size_t length = c >= 0x80 ? multiByteLength(line, i) : 0) {
            out.append(line.substr(i, length));
            i += length;
        } else {
            out += "\\x";
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0xF]);
            ++i;
        }
    }
    return out;
}

}  // namespace slotplay
