/*
 * Measures and wraps text with a FreeType face, and converts between UTF-8 and code points.
 * lineWidth, measure and wrap lock the mutex, decode their input and pass it to width, which sums
 * cached advances and kerning in font units and scales the total to pixels. The private helpers
 * take no lock and rely on the caller holding it; the locking methods must not call one another,
 * because std::mutex is not recursive. Without a usable face, widths and line heights are
 * estimated from the font size.
 */
#include "engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdlib>

#include "engine/log.h"

namespace eng {
namespace {

constexpr float kFallbackAdvance = 0.55f;  // em, a typical Latin average
constexpr float kFallbackLine = 1.15f;     // em, Liberation Sans' own line height
constexpr char32_t kReplacement = 0xFFFD;

// East Asian wide characters: each is a break opportunity and one em wide.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The shift leaves just the payload bits of the lead byte: for C3 A9, C3 & 1F is 3, and
        // the loop adds 29 to make E9.
        char32_t cp = len <= 1 ? c : c & (0x7F >> len);
        // A sequence cut off by the end of the input fails here, before the loop could read past
        // it.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values beyond Unicode: C0 AF would decode to 2F,
        // below the two-byte minimum of 80. Testing ok first keeps len within the table.
        if (ok && (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        out += ok ? cp : kReplacement;
        // After a bad sequence decoding resumes at the very next byte, so E2 82 41 gives two
        // replacements and then "A", and valid text after the damage survives.
        i += ok ? len : 1;
    }
    return out;
}

// Does not check its input. An invalid byte that decodeUtf8 replaced comes out as the three bytes
// EF BF BD, so a round trip can lengthen damaged text.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view utf8) {
    return decodeUtf8(utf8).size();
}

std::string Font::file() {
    const char* env = std::getenv("SLOT_FONT");
    return env && *env ? env : "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
}

Font& Font::instance() {
    // file() is read on the first call only; changing SLOT_FONT later has no effect on this
    // instance.
    static Font font(file());
    return font;
}

Font::Font(const std::string& file) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log("Font: FreeType did not start; text sizes are estimates");
        return;
    }
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0 || !FT_IS_SCALABLE(face_)) {
        // A face that opened but is not scalable is released here. The null face_ then switches
        // width and lineHeight to estimates.
        if (face_) FT_Done_Face(face_);
        face_ = nullptr;
        warn("Font: cannot open %s; text sizes are estimates", file.c_str());
        return;
    }
    unitsPerEm_ = face_->units_per_EM;
    lineUnits_ = face_->height;
    kerned_ = FT_HAS_KERNING(face_);
}

Font::~Font() {
    // The face goes first: closing the library frees its remaining faces, and face_ would then
    // dangle.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

// Needs an open face. The returned reference stays valid while the cache grows, as unordered_map
// does not move its elements on a rehash.
const Font::Glyph& Font::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.index = FT_Get_Char_Index(face_, cp);
    FT_Fixed advance = 0;
    // Index 0 means the face lacks the character. Narrow ones fall through and take the advance of
    // glyph 0, the missing-glyph shape.
    if (g.index == 0 && isWide(cp)) {
        // The face has no CJK glyphs; such text is set one em per character.
        advance = face_->units_per_EM;
    } else if (FT_Get_Advance(face_, g.index, FT_LOAD_NO_SCALE, &advance) != 0) {
        advance = static_cast<FT_Fixed>(kFallbackAdvance * unitsPerEm_);
    }
    g.advance = static_cast<long>(advance);
    return glyphs_.emplace(cp, g).first->second;
}

long Font::kerning(unsigned left, unsigned right) {
    // The left glyph fills the upper 32 bits, so the pairs (3, 5) and (5, 3) have separate
    // entries.
    const std::uint64_t pair = (std::uint64_t{left} << 32) | right;
    auto it = kerning_.find(pair);
    if (it == kerning_.end()) {
        FT_Vector kern{};
        // A failed look-up is cached as 0, so it is not repeated.
        const long units = FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &kern) == 0 ? kern.x : 0;
        it = kerning_.emplace(pair, units).first;
    }
    return it->second;
}

float Font::width(std::u32string_view text, float fontSize) {
    if (!face_) {
        float ems = 0;
        for (char32_t c : text) ems += isWide(c) ? 1.0f : kFallbackAdvance;
        return ems * fontSize;
    }
    long units = 0;
    unsigned previous = 0;
    for (char32_t c : text) {
        const Glyph& g = glyph(c);
        // previous is 0 at the start and after a missing glyph, so neither case is kerned.
        if (kerned_ && previous && g.index) units += kerning(previous, g.index);
        units += g.advance;
        previous = g.index;
    }
    // Scaling once at the end keeps the sum in whole units: 1024 units at size 20, with 2048 units
    // per em, are 10 pixels.
    return static_cast<float>(units) * fontSize / unitsPerEm_;
}

float Font::lineHeight(float fontSize) const {
    return face_ ? lineUnits_ * fontSize / unitsPerEm_ : kFallbackLine * fontSize;
}

float Font::lineWidth(std::string_view utf8, float fontSize) {
    std::lock_guard<std::mutex> lock(mutex_);
    return width(decodeUtf8(utf8), fontSize);
}

TextSize Font::measure(std::string_view utf8, float fontSize) {
    // Empty text measures zero in height too, not one line.
    if (utf8.empty()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    TextSize size;
    int lines = 0;
    for (std::size_t start = 0;; ++lines) {
        std::size_t end = utf8.find('\n', start);
        // On the last line end is npos, and substr clamps the oversized count to what is left.
        size.width = std::max(size.width, width(decodeUtf8(utf8.substr(start, end - start)), fontSize));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // lines counts the newlines passed, hence the + 1: "a\nb" leaves the loop with 1 and is two
    // lines high.
    size.height = static_cast<float>(lines + 1) * lineHeight(fontSize);
    return size;
}

// Each paragraph yields at least one line, even when empty, so empty text returns one empty
// string.
std::vector<std::string> Font::wrap(std::string_view utf8, float fontSize, float boxWidth) {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lock(mutex_);
    const float limit = boxWidth + 0.01f;  // a text measured exactly at the box width fits
    for (std::size_t start = 0;;) {
        std::size_t end = utf8.find('\n', start);
        std::u32string para = decodeUtf8(utf8.substr(start, end - start));
        if (boxWidth <= 0) {
            lines.push_back(encodeUtf8(para));
        } else {
            std::u32string line;
            std::u32string blanks;  // held back until a word follows them on the same line
            bool broken = false;    // blanks right after a break are dropped
            auto newLine = [&] {
                lines.push_back(encodeUtf8(line));
                line.clear();
                blanks.clear();
                broken = true;
            };
            for (std::size_t i = 0; i < para.size();) {
                std::size_t j = i + 1;
                // Blanks wait to be measured with the next word; at the end of a paragraph none
                // follows, so when wrapping "a " becomes "a".
                if (isBlank(para[i])) {
                    while (j < para.size() && isBlank(para[j])) ++j;
                    if (!line.empty() || !broken) blanks.append(para, i, j - i);
                    i = j;
                    continue;
                }
                // A wide character stays a word by itself, which allows a break on either side of
                // it.
                if (!isWide(para[i])) {
                    while (j < para.size() && !isBlank(para[j]) && !isWide(para[j])) ++j;
                }
                std::u32string_view word(para.data() + i, j - i);
                i = j;
                // The joined line is measured as a whole because kerning across the joins counts
                // towards its width.
                if (width(line + blanks + std::u32string(word), fontSize) <= limit) {
                    line += blanks;
                    line += word;
                    blanks.clear();
                    continue;
                }
                // In a box three equal characters wide, "ab cdefg" stores "ab", then "cde", and
                // leaves "fg" as the open line that later words may join.
                if (!line.empty()) newLine();
                blanks.clear();
                for (char32_t c : word) {  // a word wider than the box is cut between characters
                    // The empty test puts at least one character on each line, so a box narrower
                    // than a character yields no empty lines.
                    if (!line.empty() && width(line + c, fontSize) > limit) newLine();
                    line += c;
                }
            }
            lines.push_back(encodeUtf8(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng
