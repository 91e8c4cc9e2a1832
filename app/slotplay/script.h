#pragma once
// Replay-script lines: tokenising and checking the shape of each command.
// Nothing here touches the game; the session runs what this parses.
#include <optional>
#include <string>
#include <vector>

namespace slotplay {

// Limits of one command, so that a slip in a script stops with an error
// instead of running for ever or overflowing: a day of virtual time (enough to
// cross the daily sign-in), its frames, and positions far outside any screen.
constexpr int kMaxSeconds = 86400;
constexpr long long kMaxFrames = kMaxSeconds * 60LL;
constexpr int kMaxCoordinate = 100000;
// The simulated calendar's days since the last visit: ten years.
constexpr int kMaxDays = 3650;

struct Token {
    enum class Kind { Word, Text, Array };
    Kind kind = Kind::Word;
    std::string text;          // Word, Text
    std::vector<Token> items;  // Array: Word or Text elements
};

struct Command {
    int line = 0;
    std::string name;         // "size", "tap", "host", ...
    std::vector<Token> args;  // the words after the name, unchecked types
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Splits one line into tokens. Returns an error text for unbalanced quotes,
// bad escapes or brackets. A line holding only blanks or a comment gives none.
std::optional<std::string> tokenize(const std::string& line, std::vector<Token>& out);

// Parses a whole script; every command is checked for its argument count and
// simple types (numbers, the fixed words). Host in-call arguments are checked
// later against the method's parameters.
bool parseScript(const std::string& text, std::vector<Command>& out, ParseError& error);

// Number words: whole decimal, or decimal with a fraction.
std::optional<long long> asInteger(const Token& token);
std::optional<double> asNumber(const Token& token);

// Numbers as transcripts write them: floats in their shortest form that reads back.
std::string shortestFloat(double value);
std::string shortestFloat(float value);

}  // namespace slotplay
