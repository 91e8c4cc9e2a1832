/*
 * Converts text between UTF-8 and UTF-16 without ever failing: broken input turns into U+FFFD and
 * reading goes on. Towards UTF-16, decodeOne takes one code point at a time and the caller splits
 * large ones into surrogate pairs. The way back joins pairs and lets appendUtf8 write the bytes.
 */
#include "bridge/utf16.h"

namespace bridge {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one code point at text[i], advancing i past what was used. An invalid
// lead or a sequence cut short gives U+FFFD and leaves i at the first byte that
// cannot continue it.
char32_t decodeOne(std::string_view text, size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    char32_t lowest;  // below this the sequence is overlong
    // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they end in
    // the last branch together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, lowest = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) return kReplacement;
        const char32_t next = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        // Overlong forms, surrogates and values past U+10FFFF show at the second
        // byte; that byte is then read afresh.
        if (k == 0) {
            // low and high are the smallest and largest values the sequence can still reach. ED A0
            // gives 0xD800 to 0xD83F, all surrogates, and E0 80 gives 0 to 0x3F, below 0x800; both
            // are refused before i moves past the second byte.
            const int rest = 6 * (extra - 1);
            const char32_t low = next << rest;
            const char32_t high = low | ((char32_t{1} << rest) - 1);
            if (high < lowest || low > 0x10FFFF || (low >= 0xD800 && high <= 0xDFFF)) return kReplacement;
        }
        cp = next;
        ++i;
    }
    return cp;
}

// Expects a valid code point and checks nothing; both branches of utf16ToUtf8 that could meet a
// surrogate deal with it first. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and four bytes yield at most two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = decodeOne(text, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // A high surrogate without a low one after it is replaced alone, and the next unit is read
        // afresh.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace bridge
