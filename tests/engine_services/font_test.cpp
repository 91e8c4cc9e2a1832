/*
 * Measures and wraps text with eng::Font and decodes UTF-8 with the free helpers. Expected widths
 * are mostly taken from other Font calls instead of written-out pixel values, so the checks are
 * about relations: longer is wider, kerning narrows, size scales. The shared instance must have
 * loaded a real font for this, while a second Font built from a bad path covers measuring without
 * one.
 */
#include "engine/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Font;

constexpr float kSize = 20;

TEST(FontTest, WidthsFollowTheGlyphs) {
    Font& font = Font::instance();
    ASSERT_TRUE(font.loaded());
    struct Case {
        const char* wider;
        const char* narrower;
    } cases[] = {
        {"WWW", "iii"},
        {"Hello, world", "Hello"},
        {"12345678", "1234567"},
        {"A V", "AV"},  // kerning pulls the pair together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wider) + " vs " + c.narrower);
        EXPECT_GT(font.lineWidth(c.wider, kSize), font.lineWidth(c.narrower, kSize));
    }
    EXPECT_LT(font.lineWidth("AV", kSize), font.lineWidth("A", kSize) + font.lineWidth("V", kSize));
    // Unhinted advances scale exactly with the size.
    EXPECT_FLOAT_EQ(font.lineWidth("Arial text", 40), 2 * font.lineWidth("Arial text", 20));
}

TEST(FontTest, MeasureTakesTheWidestLineAndCountsLines) {
    Font& font = Font::instance();
    eng::TextSize one = font.measure("short", kSize);
    // The newline at the end opens a third, empty line, which counts for the height but cannot win
    // the width.
    eng::TextSize three = font.measure("short\na much longer line\n", kSize);
    EXPECT_FLOAT_EQ(one.height, font.lineHeight(kSize));
    EXPECT_FLOAT_EQ(three.height, 3 * font.lineHeight(kSize));
    EXPECT_FLOAT_EQ(three.width, font.lineWidth("a much longer line", kSize));
    EXPECT_GT(font.lineHeight(kSize), kSize);
    EXPECT_EQ(font.measure("", kSize).width, 0);
}

TEST(FontTest, WrapBreaksBetweenWordsThenCharacters) {
    Font& font = Font::instance();
    // Exactly as wide as the first three words, so they fit with nothing to spare and the next
    // word has to move to a new line.
    const float box = font.lineWidth("the quick brown", kSize);
    // A box of 0 means no limit. For the CJK case the box is 2.5 * 20 = 50 wide, so two characters
    // go on each line although the text has no blanks to break at.
    struct Case {
        const char* name;
        std::string text;
        float box;
        std::vector<std::string> lines;
    } cases[] = {
        {"words", "the quick brown fox jumps", box, {"the quick brown", "fox jumps"}},
        {"blanks at a break dropped", "the quick brown   fox", box, {"the quick brown", "fox"}},
        {"newlines kept", "a\n\nb", box, {"a", "", "b"}},
        {"leading indent kept", "  the", box, {"  the"}},
        {"no box, no wrap", "the quick brown fox", 0, {"the quick brown fox"}},
        // Digits share one advance, so the cut points are known.
        {"long word cut",
         "0123456789012345678901234",
         font.lineWidth("0123456789", kSize),
         {"0123456789", "0123456789", "01234"}},
        {"cjk between characters",
         "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE5\xAD\x97",
         2.5f * kSize,
         {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87\xE5\xAD\x97"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = font.wrap(c.text, kSize, c.box);
        EXPECT_EQ(lines, c.lines);
        // No line may stick out of its box. The 0.01 leaves room for float rounding, since some
        // boxes are exactly the width of the text they hold.
        for (const std::string& line : lines) {
            if (c.box > 0) {
                EXPECT_LE(font.lineWidth(line, kSize), c.box + 0.01f) << line;
            }
        }
    }
}

TEST(FontTest, MissingFontFileStillMeasures) {
    Font missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_GT(missing.measure("1234", kSize).width, missing.measure("12", kSize).width);
    EXPECT_GT(missing.lineHeight(kSize), kSize);
    // The box is 80 wide: without a font file each word still has to fit on a line of its own,
    // while both together must not.
    EXPECT_EQ(missing.wrap("aaaa aaaa", kSize, 4 * kSize).size(), 2u);
}

TEST(Utf8Test, DecodesAndCountsCharacters) {
    // Characters are counted, not bytes: c, a, f, the two-byte e with accent, a blank, one of
    // three bytes and one of four make 7 out of 13 bytes.
    EXPECT_EQ(eng::utf8Length("caf\xC3\xA9 \xE4\xB8\xAD\xF0\x9F\x8E\xB0"), 7u);
    EXPECT_EQ(eng::decodeUtf8("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB0"), U"\u00E9\u4E2D\U0001F3B0");
    // A broken sequence costs one replacement per byte and does not eat the next character.
    EXPECT_EQ(eng::decodeUtf8("a\xC3z\xFF"), U"a\uFFFDz\uFFFD");
    // One character of each encoded length, 1 to 4 bytes, so the round trip goes through every
    // branch of the encoding.
    const std::string mixed = "x\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\xB0";
    EXPECT_EQ(eng::encodeUtf8(eng::decodeUtf8(mixed)), mixed);
}

}  // namespace
