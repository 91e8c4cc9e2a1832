/*
 * Checks how replay scripts are read, from single lines to whole scripts. tokenize splits a line
 * into words, quoted texts and arrays, and returns an error when the line is malformed.
 * parseScript turns a script into commands that keep their line numbers, or fills a ParseError
 * with the line and a message. The last test covers writing numbers back in their shortest form.
 */
#include "app/slotplay/script.h"

#include <gtest/gtest.h>

namespace slotplay {
namespace {

TEST(ScriptTokens, WordsTextsAndArrays) {
    std::vector<Token> t;
    // The array counts as one token with its own items, and the note after # gives none, so eight
    // remain. Quoting is kept in the kind, which tells an empty text from a missing one.
    ASSERT_FALSE(tokenize(R"(host Foo "a b" "" "q\"\\" [1, 2,3] [] ["x y", z] # note)", t));
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[1].text, "Foo");
    EXPECT_EQ(t[2].kind, Token::Kind::Text);
    EXPECT_EQ(t[2].text, "a b");
    EXPECT_EQ(t[3].text, "");
    EXPECT_EQ(t[3].kind, Token::Kind::Text);
    EXPECT_EQ(t[4].text, "q\"\\");
    ASSERT_EQ(t[5].items.size(), 3u);
    EXPECT_EQ(t[5].items[2].text, "3");
    EXPECT_EQ(t[6].kind, Token::Kind::Array);
    EXPECT_TRUE(t[6].items.empty());
    EXPECT_EQ(t[7].items[0].text, "x y");
    EXPECT_EQ(t[7].items[0].kind, Token::Kind::Text);
}

TEST(ScriptTokens, MalformedLinesAreRefused) {
    for (const char* line :
         {R"(edit "open)", R"(edit "bad \q")", R"(edit "\x4")", R"(edit "\xzz")", "host X [1, 2",
          "host X [1,,2]", "host X [[1]]", R"(edit a"b)", R"(edit "a"b)", "host X ]"}) {
        std::vector<Token> t;
        EXPECT_TRUE(tokenize(line, t).has_value()) << line;
    }
}

TEST(ScriptParse, ErrorsCarryTheLineNumber) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"start\nwait x\n", 2},
        {"# c\n\nfly 1 2\n", 3},
        {"tap 1\n", 1},
        {"size 800 480 1\n", 1},
        {"touch press 1 2\n", 1},
        {"key home\n", 1},
        {"profile a int 1.5\n", 1},
        {"profile a int 2147483648\n", 1},
        {"size 99999999999 480\n", 1},
        {"profile a long 1\n", 1},
        {"dump host\n", 1},
        {"dump screen\n", 1},
        {"wait -1\n", 1},
        {"press abc\n", 1},
        {"\"start\"\n", 1},
        {"sim day -1\n", 1},
        {"sim day 3651\n", 1},
        {"sim seed 4294967296\n", 1},
        {"sim seed x\n", 1},
        {"sim payment maybe\n", 1},
        {"sim next-day 1\n", 1},
        {"sim weather rain\n", 1},
    };
    for (const auto& c : cases) {
        std::vector<Command> commands;
        ParseError error;
        EXPECT_FALSE(parseScript(c.script, commands, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ScriptParse, EveryCommandShapeIsAccepted) {
    const char* script = R"(size 1024 600
clock 1767225600
profile userName string "Ann <&>"
profile isplay bool false
profile InternetMoney int 42
profile vol float 0.5
start
host SendNetStatue 1
host Foo [1, 2] ["a", "b"] "x"
wait 0.5
frames 3
tap 400 240
touch down 10 20
touch move 11.5 20
touch up 12 20
swipe 100 100 300 100 0.25
press 7
hold 3 1.2
edit "Bob"
key back
key menu
background
foreground
dump profile
dump host Usermoney
dump scene
dump tree
)";
    std::vector<Command> commands;
    ParseError error;
    ASSERT_TRUE(parseScript(script, commands, error)) << error.line << ": " << error.message;
    // The script has 27 lines with one command each, so the count and the last line number agree.
    EXPECT_EQ(commands.size(), 27u);
    EXPECT_EQ(commands[2].args[2].text, "Ann <&>");
    EXPECT_EQ(commands.back().line, 27);
}

TEST(ScriptValues, ShortestNumberForms) {
    // Widened to double, 0.1f would print as 0.100000001490116; the shortest text that reads back
    // as the same float is wanted.
    EXPECT_EQ(shortestFloat(0.1f), "0.1");
    EXPECT_EQ(shortestFloat(2.5), "2.5");
    EXPECT_EQ(shortestFloat(3.0), "3");
}

}  // namespace
}  // namespace slotplay
