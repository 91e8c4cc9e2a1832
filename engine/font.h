#pragma once
// Text metrics from a real font (FreeType). Every font name the game asks for
// ("Arial") is served by one face, Liberation Sans, which has Arial's metrics.
// Widths are the sum of unhinted advances plus kerning, in pixels of fontSize.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// FreeType's own handle types, so users of this header need not include FreeType.
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace eng {

struct TextSize {
    float width = 0;
    float height = 0;
};

class Font {
  public:
    // The face of file(). When it cannot be opened, metrics fall back to
    // an estimate (0.55 em per character) and the failure is logged once.
    static Font& instance();
    // The font file: the SLOT_FONT environment variable, else the packaged
    // Liberation Sans.
    static std::string file();
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return face_ != nullptr; }
    float lineHeight(float fontSize) const;
    // One line of text (newlines are not special here).
    float lineWidth(std::string_view utf8, float fontSize);
    // Lines split at '\n': the widest line by the number of lines times lineHeight.
    TextSize measure(std::string_view utf8, float fontSize);
    // Lines that fit boxWidth: breaks at '\n', then between words, and for CJK
    // text or a word wider than the box between characters. Blanks at a break
    // are dropped. A box width of 0 or less means no wrapping.
    std::vector<std::string> wrap(std::string_view utf8, float fontSize, float boxWidth);

  private:
    struct Glyph {
        unsigned index = 0;
        long advance = 0;  // font units
    };
    const Glyph& glyph(char32_t cp);
    long kerning(unsigned left, unsigned right);            // font units; mutex held
    float width(std::u32string_view text, float fontSize);  // mutex held

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    float unitsPerEm_ = 1;
    float lineUnits_ = 0;  // ascender - descender + gap
    bool kerned_ = false;
    // Advances and kerning in font units serve every size; FreeType's
    // kerning look-up is most of a label's layout.
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, long> kerning_;  // by glyph pair
};

// UTF-8 helpers shared by the text widgets. Invalid bytes count as U+FFFD, one per byte.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);
std::size_t utf8Length(std::string_view utf8);

}  // namespace eng
