/*
 * Turns script text into checked commands, one line at a time. tokenize cuts a line into words,
 * quoted texts and arrays, and checkCommand holds the result against a table of argument shapes
 * and then against the limits of the command itself. parseScript joins the two and stops at the
 * first bad line. asInteger and asNumber serve both the checks here and the session's later
 * conversions, so a value that passed a check converts again without a test.
 */
#include "app/slotplay/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include "app/slotplay/host_side.h"

namespace slotplay {
namespace {

// A carriage return counts as blank because getline cuts only at the newline, so lines that end in
// CR LF parse like the others.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted text starting at s[i] == '"'; leaves i after the closing quote.
std::optional<std::string> readQuoted(const std::string& s, size_t& i, std::string& out) {
    // Skips the opening quote, which the caller has already seen at s[i].
    ++i;
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') return std::nullopt;
        if (c == '\\') {
            // A backslash as the last character has nothing to escape; leaving the loop reports
            // the text as unterminated.
            if (i >= s.size()) break;
            char e = s[i++];
            if (e == '"' || e == '\\') {
                out.push_back(e);
            } else if (e == 'n' || e == 'r' || e == 't') {
                out.push_back(e == 'n' ? '\n' : e == 'r' ? '\r' : '\t');
            } else if (e == 'x') {
                // \xHH, as the transcript writes control characters and stray bytes.
                unsigned byte = 0;
                // The range ends at the line's end or after two characters, whichever comes first.
                // With \x41 both digits are read and 'A' is stored; with \x4 before a closing
                // quote the parse stops after one digit and the check below refuses it.
                auto [end, ec] =
                    std::from_chars(s.data() + i, s.data() + std::min(i + 2, s.size()), byte, 16);
                if (ec != std::errc() || end != s.data() + i + 2)
                    return std::string("\\x needs two hex digits");
                out.push_back(static_cast<char>(byte));
                i += 2;
            } else {
                return std::string("unknown escape \\") + e;
            }
        } else {
            out.push_back(c);
        }
    }
    return std::string("unterminated text");
}

// Reads one quoted text or one bare word; s[i] must exist. A word ends before a blank, comma,
// bracket or '#', and that character is left for the caller to judge, so in `wait 2#x` the word is
// 2 and the rest is a comment.
std::optional<std::string> readElement(const std::string& s, size_t& i, Token& out) {
    if (s[i] == '"') {
        out.kind = Token::Kind::Text;
        return readQuoted(s, i, out.text);
    }
    out.kind = Token::Kind::Word;
    while (i < s.size() && !isBlank(s[i]) && s[i] != ',' && s[i] != ']' && s[i] != '[' && s[i] != '#') {
        if (s[i] == '"') return std::string("quote inside a word");
        out.text.push_back(s[i++]);
    }
    return std::nullopt;
}

// Reads from the opening bracket and leaves i after the closing one. Elements are words or quoted
// texts, separated by single commas with optional blanks around them.
std::optional<std::string> readArray(const std::string& s, size_t& i, Token& out) {
    out.kind = Token::Kind::Array;
    ++i;
    auto skip = [&] {
        while (i < s.size() && isBlank(s[i])) ++i;
    };
    skip();
    // The empty array is settled before the loop, because inside it a closing bracket where an
    // element should stand is an error: [] is accepted, [1,] is not.
    if (i < s.size() && s[i] == ']') {
        ++i;
        return std::nullopt;
    }
    while (true) {
        skip();
        if (i >= s.size()) return std::string("unterminated array");
        if (s[i] == ',' || s[i] == ']') return std::string("empty array element");
        if (s[i] == '[') return std::string("nested arrays are not supported");
        Token element;
        if (auto err = readElement(s, i, element)) return err;
        out.items.push_back(std::move(element));
        skip();
        if (i >= s.size()) return std::string("unterminated array");
        if (s[i] == ']') {
            ++i;
            return std::nullopt;
        }
        if (s[i] != ',') return std::string("expected , or ] in array");
        ++i;
    }
}

// The kinds an argument can be required to have. Any takes a bare word or a quoted text, but not
// an array.
enum class Arg { Integer, Number, Word, Any };

// The arguments a command must have, in order. With variadic set they are a minimum, and what
// follows them is not checked against a kind.
struct Shape {
    std::vector<Arg> args;
    bool variadic = false;  // host METHOD ARG...
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"size", {{Arg::Integer, Arg::Integer}}},
        {"clock", {{Arg::Integer}}},
        {"profile", {{Arg::Word, Arg::Word, Arg::Any}}},
        {"start", {{}}},
        {"host", {{Arg::Word}, true}},
        {"wait", {{Arg::Number}}},
        {"frames", {{Arg::Integer}}},
        {"tap", {{Arg::Number, Arg::Number}}},
        {"touch", {{Arg::Word, Arg::Number, Arg::Number}}},
        {"swipe", {{Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}}},
        {"press", {{Arg::Integer}}},
        {"hold", {{Arg::Integer, Arg::Number}}},
        {"edit", {{Arg::Any}}},
        {"key", {{Arg::Word}}},
        {"background", {{}}},
        {"foreground", {{}}},
        {"kill", {{}}},
        {"dump", {{Arg::Word}, true}},
        {"sim", {{Arg::Word}, true}},
    };
    return table;
}

// `sim WHAT ...`: settings and moves of the simulated host.
std::optional<std::string> checkSim(const Command& c) {
    // The shape of `sim` guarantees a first word, so args[0] exists; the count below leaves it
    // out.
    const std::string& what = c.args[0].text;
    const std::size_t given = c.args.size() - 1;
    // Checks for exactly one whole number between two inclusive bounds. The bounds for seed and
    // day keep the session's later narrowing casts from changing the value.
    auto whole = [&](long long lowest, long long highest) -> std::optional<std::string> {
        if (given != 1) return "sim " + what + " takes one number";
        const auto value = asInteger(c.args[1]);
        if (!value || *value < lowest || *value > highest) {
            return "sim " + what + " is a whole number from " + std::to_string(lowest) + " to " +
                   std::to_string(highest);
        }
        return std::nullopt;
    };
    if (what == "seed") return whole(0, UINT32_MAX);
    if (what == "day") return whole(0, kMaxDays);
    if (what == "payment") {
        // The session converts the word with the same function, so the words accepted here are the
        // ones it can use.
        if (given != 1 || !simPayment(c.args[1].text))
            return std::string("sim payment is pay, refuse, cancel or never");
        return std::nullopt;
    }
    if (what == "next-day") {
        if (given != 0) return std::string("sim next-day takes no argument");
        return std::nullopt;
    }
    return std::string("sim what? seed S, day N, payment pay|refuse|cancel|never or next-day");
}

// Checks in a fixed order: the name, the number of arguments, their kinds, then the values. The
// value checks dereference asInteger and asNumber without a test, which holds only because the
// kind loop has already returned for arguments that do not convert.
std::optional<std::string> checkCommand(const Command& c) {
    auto it = shapes().find(c.name);
    if (it == shapes().end()) return "unknown command '" + c.name + "'";
    const Shape& shape = it->second;
    // Variadic lifts only the upper limit: `tap 1` and `tap 1 2 3` both fail, while `host` needs
    // one word and may have more.
    if (c.args.size() < shape.args.size() || (!shape.variadic && c.args.size() > shape.args.size())) {
        return "'" + c.name + "' takes " + std::to_string(shape.args.size()) + " argument(s)";
    }
    for (size_t k = 0; k < shape.args.size(); ++k) {
        const Token& t = c.args[k];
        switch (shape.args[k]) {
            case Arg::Integer:
                if (!asInteger(t))
                    return "'" + c.name + "': argument " + std::to_string(k + 1) + " must be a whole number";
                break;
            case Arg::Number:
                if (!asNumber(t))
                    return "'" + c.name + "': argument " + std::to_string(k + 1) + " must be a number";
                break;
            case Arg::Word:
                if (t.kind != Token::Kind::Word)
                    return "'" + c.name + "': argument " + std::to_string(k + 1) + " must be a word";
                break;
            case Arg::Any:
                if (t.kind == Token::Kind::Array)
                    return "'" + c.name + "': argument " + std::to_string(k + 1) + " cannot be an array";
                break;
        }
    }
    const std::string first = c.args.empty() ? "" : c.args[0].text;
    if (c.name == "touch" && first != "down" && first != "move" && first != "up")
        return "touch phase must be down, move or up";
    if (c.name == "key" && first != "back" && first != "menu") return "key must be back or menu";
    if (c.name == "size") {
        constexpr long long kLargest = 16384;  // a window no screen has
        for (const Token& side : c.args) {
            if (*asInteger(side) <= 0 || *asInteger(side) > kLargest)
                return "size must be 1 to 16384 pixels a side";
        }
    }
    // In all three commands the seconds are the last argument, after no, four or one others.
    if (c.name == "wait" || c.name == "swipe" || c.name == "hold") {
        const double seconds = *asNumber(c.args.back());
        if (seconds < 0) return "seconds must not be negative";
        if (seconds > kMaxSeconds) return "seconds must be at most " + std::to_string(kMaxSeconds);
    }
    if (c.name == "frames") {
        if (*asInteger(c.args[0]) < 0) return "frames must not be negative";
        if (*asInteger(c.args[0]) > kMaxFrames) return "frames must be at most " + std::to_string(kMaxFrames);
    }
    if (c.name == "tap" || c.name == "touch" || c.name == "swipe") {
        // This `first` is an index and hides the word above. It skips the phase of touch, and the
        // count of 4 leaves out the seconds that end a swipe.
        const std::size_t first = c.name == "touch" ? 1 : 0;
        const std::size_t count = c.name == "swipe" ? 4 : 2;
        for (std::size_t k = first; k < first + count; ++k) {
            if (std::fabs(*asNumber(c.args[k])) > kMaxCoordinate)
                return "positions must be within " + std::to_string(kMaxCoordinate) + " of the origin";
        }
    }
    // The session casts the tag to int, so a value outside that range would end up naming another
    // button.
    if ((c.name == "press" || c.name == "hold") &&
        (*asInteger(c.args[0]) < INT32_MIN || *asInteger(c.args[0]) > INT32_MAX)) {
        return "a tag is an int";
    }
    if (c.name == "profile") {
        const std::string& type = c.args[1].text;
        if (type != "bool" && type != "int" && type != "float" && type != "string")
            return "profile type must be bool, int, float or string";
        // Numbers must be bare words, since asInteger and asNumber refuse quoted text: `profile
        // coins int "5"` fails. The bool check below compares only the text, so a quoted "true"
        // passes.
        if ((type == "int" && !asInteger(c.args[2])) || (type == "float" && !asNumber(c.args[2])))
            return "profile value does not match its type";
        if (type == "int" && (*asInteger(c.args[2]) < INT32_MIN || *asInteger(c.args[2]) > INT32_MAX))
            return "profile int is out of range";
        if (type == "bool" && c.args[2].text != "true" && c.args[2].text != "false" &&
            c.args[2].text != "0" && c.args[2].text != "1") {
            return "profile bool must be true, false, 0 or 1";
        }
    }
    // The shape of `dump` is variadic because only `host` takes a second word, so the exact count
    // is checked here for each form.
    if (c.name == "dump") {
        if (first == "host") {
            if (c.args.size() != 2 || c.args[1].kind != Token::Kind::Word)
                return "dump host takes one field name";
        } else if (first == "profile" || first == "scene" || first == "tree") {
            if (c.args.size() != 1) return "dump " + first + " takes no argument";
        } else {
            return "dump what? profile, host FIELD, scene or tree";
        }
    }
    if (c.name == "sim") return checkSim(c);
    return std::nullopt;
}

}  // namespace

// Appends to `out` and does not clear it; on an error the tokens read before it stay there.
std::optional<std::string> tokenize(const std::string& s, std::vector<Token>& out) {
    size_t i = 0;
    while (true) {
        while (i < s.size() && isBlank(s[i])) ++i;
        // A '#' starts a comment only between tokens or right after one. Inside quotes readQuoted
        // has already consumed it as plain text.
        if (i >= s.size() || s[i] == '#') return std::nullopt;
        Token token;
        if (s[i] == '[') {
            if (auto err = readArray(s, i, token)) return err;
        } else if (s[i] == ']' || s[i] == ',') {
            return std::string("unexpected '") + s[i] + "'";
        } else {
            if (auto err = readElement(s, i, token)) return err;
        }
        // Without this, `tap 1,2` or "a""b" would be split silently into more arguments than the
        // line seems to have.
        if (i < s.size() && !isBlank(s[i]) && s[i] != '#')
            return std::string("missing blank after an argument");
        out.push_back(std::move(token));
    }
}

// Commands are appended to `out`, and on failure those from the earlier lines remain, so the
// result counts only when this returns true.
bool parseScript(const std::string& text, std::vector<Command>& out, ParseError& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<Token> tokens;
        if (auto err = tokenize(line, tokens)) {
            error = {number, *err};
            return false;
        }
        // Blank and comment lines give no command but have been counted, so the numbers in errors
        // match the script's own lines, starting at 1.
        if (tokens.empty()) continue;
        if (tokens[0].kind != Token::Kind::Word) {
            error = {number, "a line starts with a command word"};
            return false;
        }
        Command command;
        command.line = number;
        command.name = tokens[0].text;
        command.args.assign(tokens.begin() + 1, tokens.end());
        if (auto err = checkCommand(command)) {
            error = {number, *err};
            return false;
        }
        out.push_back(std::move(command));
    }
    return true;
}

// The whole word must be consumed, so 12x and 1.5 give nothing, and neither does a value too large
// for long long. A leading minus is accepted, a leading plus is not.
std::optional<long long> asInteger(const Token& token) {
    if (token.kind != Token::Kind::Word || token.text.empty()) return std::nullopt;
    long long value = 0;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> asNumber(const Token& token) {
    if (token.kind != Token::Kind::Word || token.text.empty()) return std::nullopt;
    double value = 0;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars also reads inf and nan. They are refused here because a nan compares false with
    // every limit and would slip through the range checks.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Works in the type it is given, since the shortest digits depend on it: 0.1f prints as 0.1, but
// the same value widened to double would need 0.10000000149011612. Hence the two overloads below,
// instead of one that takes a double.
template <typename F>
static std::string shortest(F value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

std::string shortestFloat(double value) {
    return shortest(value);
}
std::string shortestFloat(float value) {
    return shortest(value);
}

}  // namespace slotplay
