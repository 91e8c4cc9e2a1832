#include "bridge/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, ValidTextRoundTrips) {
    const Utf8Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE7\x8E\xA9\xE5\xAE\xB6", u"\u73A9\u5BB6"},
        // Outside the Basic Multilingual Plane: a surrogate pair, not two 3-byte groups.
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(bridge::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(bridge::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, BrokenUtf8BecomesReplacementCharacters) {
    const Utf8Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},  // stray continuation byte
        {"a\xC3", u"a\uFFFD"},    // cut short at the end
        {"\xE7\x8E"
         "z",
         u"\uFFFDz"},                                       // cut short before a letter
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong lead
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFF", u"\uFFFD"},
        // Java's modified UTF-8 for an emoji is not UTF-8.
        {"\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(bridge::utf8ToUtf16(c.utf8), c.utf16);
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(bridge::utf16ToUtf8(u"a\xD83Dz"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(bridge::utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD");
    EXPECT_EQ(bridge::utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
}

}  // namespace
