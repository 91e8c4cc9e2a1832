// What keeps a replay bounded and its transcript one event a line: the
// limits of time, frames and positions, and the escapes of the transcript.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "app/slotplay/transcript.h"
#include "bridge/incalls.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace slotplay {
namespace {

// Parses one line as a whole script. The message is copied on success too, so a caller may pass
// the same string again without finding old text in it.
bool parses(const std::string& line, std::string* message = nullptr) {
    std::vector<Command> commands;
    ParseError error;
    const bool ok = parseScript(line + "\n", commands, error);
    if (message) *message = error.message;
    return ok;
}

TEST(ScriptLimits, ValuesPastTheLimitsAreRefusedAtTheirLine) {
    // Several values are just past a limit: 86400 seconds is one day, 5184000 frames is that day
    // at 60 frames a second, and positions end at 100000 either way. Others don't fit their
    // integer type at all, such as the twenty nines, and must be refused rather than wrapped into
    // range.
    const char* refused[] = {
        "wait 1e300",          "wait 1e15",
        "wait 86400.5",        "frames 9223372036854775807",
        "frames 5184001",      "hold 3 1e9",
        "swipe 0 0 1 1 90000", "tap 1e300 5",
        "tap 5 -100001",       "touch move 0 1e12",
        "swipe 0 0 1e9 1 0.5", "press 99999999999",
        "hold -3000000000 1",  "frames 99999999999999999999",
    };
    for (const char* line : refused) {
        std::string message;
        EXPECT_FALSE(parses(line, &message)) << line;
        EXPECT_FALSE(message.empty()) << line;
    }
    // The limits themselves are still allowed, and a tag may be negative.
    for (const char* line :
         {"wait 86400", "frames 5184000", "tap -100000 100000", "hold 3 86400", "press -7"}) {
        EXPECT_TRUE(parses(line)) << line;
    }
}

TEST(Transcript, ControlCharactersAndBrokenUtf8AreEscaped) {
    // Valid UTF-8, quotes and backslashes pass unchanged; each byte of a broken sequence is
    // escaped by itself. Broken includes a sequence longer than its character needs, a surrogate
    // (ED A0 80 is U+D800) and F4 90 80 80, which is U+110000, one past the last code point. The
    // text with a zero byte needs its length of 13 given, or it would end at "nul".
    struct Case {
        std::string raw;
        std::string written;
    } cases[] = {
        {"plain \"q\" \\", "plain \"q\" \\"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {std::string("nul\0bell\x07"
                     "del\x7f",
                     13),
         "nul\\x00bell\\x07del\\x7f"},
        {"caf\xC3\xA9 \xE7\x8E\xA9 \xF0\x9F\x8E\xB0", "caf\xC3\xA9 \xE7\x8E\xA9 \xF0\x9F\x8E\xB0"},
        {"cut \xE7\x8E", "cut \\xe7\\x8e"},
        {"lone \x80 and \xFF", "lone \\x80 and \\xff"},
        {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past the range \xF4\x90\x80\x80", "past the range \\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLine(c.raw), c.written) << c.written;
}

TEST(Transcript, AQuotedTextReadsBackFromItsEscapes) {
    // Every byte value, in and around multi-byte sequences.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const std::string& text :
         {all, std::string("\xE7\x8E\xA9\n\xE7\x8E"), std::string("\\n \\x41 \"")}) {
        // Quoting comes first and covers quotes and backslashes; escaping then covers control
        // characters and broken bytes. One pass of tokenize() must undo both. In the third text a
        // backslash followed by n has to come back as those two characters, not as a line break.
        const std::string written = escapeLine(bridge::quoteText(text));
        EXPECT_EQ(written.find('\n'), std::string::npos);
        std::vector<Token> tokens;
        ASSERT_FALSE(tokenize("edit " + written, tokens)) << written;
        ASSERT_EQ(tokens.size(), 2u);
        EXPECT_EQ(tokens[1].text, text);
    }
}

TEST(Transcript, AHostTextWithLineBreaksStaysOneEvent) {
    std::vector<Command> commands;
    ParseError error;
    ASSERT_TRUE(
        parseScript("host getPublicInfor \"7\" \"first\\nsecond\\x01\"\nframes 1\n"
                    "dump host PublicContent\n",
                    commands, error))
        << error.message;
    std::ostringstream out;
    {
        Options options;
        options.launch = [] { eng::Director::instance().runWithScene(eng::Scene::create()); };
        Session session(options, out);
        ASSERT_TRUE(session.run(commands, error)) << error.message;
    }
    eng::Director::instance().reset();
    // One frame at 60 a second is 0.01667 seconds, written as 0.017.
    EXPECT_EQ(out.str(), "0.000 scene Scene\n0.017 host PublicContent \"first\\nsecond\\x01\"\n");
}

}  // namespace
}  // namespace slotplay
