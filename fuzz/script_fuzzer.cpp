// The replay-script parser on arbitrary text. Beyond never faulting: tokens
// written back as script text tokenize to the same tokens, the commands
// parseScript returns are exactly the lines' tokens, and an error names a line
// of the text.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "app/slotplay/script.h"
#include "fuzz/fuzz_support.h"

namespace {

using slotplay::Token;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string render(const Token& t) {
    if (t.kind == Token::Kind::Word) return t.text;
    if (t.kind == Token::Kind::Text) return quoted(t.text);
    std::string out = "[";
    for (const Token& item : t.items) {
        if (out.size() > 1) out += ", ";
        out += render(item);
    }
    return out + "]";
}

bool same(const Token& a, const Token& b) {
    if (a.kind != b.kind || a.text != b.text || a.items.size() != b.items.size()) return false;
    for (size_t k = 0; k < a.items.size(); ++k) {
        if (!same(a.items[k], b.items[k])) return false;
    }
    return true;
}

bool same(const std::vector<Token>& a, const std::vector<Token>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (!same(a[k], b[k])) return false;
    }
    return true;
}

void checkToken(const Token& t) {
    if (t.kind == Token::Kind::Word) FUZZ_CHECK(!t.text.empty());
    if (t.kind != Token::Kind::Array) FUZZ_CHECK(t.items.empty());
    for (const Token& item : t.items) FUZZ_CHECK(item.kind != Token::Kind::Array);
    // A number word's shortest text reads back as the same number.
    if (std::optional<double> number = slotplay::asNumber(t)) {
        const std::string text = slotplay::shortestFloat(*number);
        double back = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        FUZZ_CHECK(ec == std::errc() && end == text.data() + text.size() && back == *number);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The lines as std::getline gives them to parseScript.
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    std::vector<std::vector<Token>> tokenized;  // the non-empty lines, up to the first bad one
    std::vector<int> lineNumbers;
    int badLine = 0;  // the first line tokenize refuses
    for (size_t k = 0; k < lines.size() && !badLine; ++k) {
        std::vector<Token> tokens;
        if (std::optional<std::string> error = slotplay::tokenize(lines[k], tokens)) {
            FUZZ_CHECK(!error->empty());
            badLine = static_cast<int>(k + 1);
            break;
        }
        for (const Token& t : tokens) checkToken(t);
        std::string written;
        for (const Token& t : tokens) written += render(t) + " ";
        std::vector<Token> again;
        FUZZ_CHECK(!slotplay::tokenize(written, again));
        FUZZ_CHECK(same(tokens, again));
        if (!tokens.empty()) {
            tokenized.push_back(std::move(tokens));
            lineNumbers.push_back(static_cast<int>(k + 1));
        }
    }

    std::vector<slotplay::Command> commands;
    slotplay::ParseError error;
    if (slotplay::parseScript(text, commands, error)) {
        FUZZ_CHECK(badLine == 0);
        FUZZ_CHECK(commands.size() == tokenized.size());
        for (size_t k = 0; k < commands.size(); ++k) {
            const slotplay::Command& c = commands[k];
            FUZZ_CHECK(c.line == lineNumbers[k]);
            FUZZ_CHECK(tokenized[k][0].kind == Token::Kind::Word && c.name == tokenized[k][0].text);
            FUZZ_CHECK(same(c.args, std::vector<Token>(tokenized[k].begin() + 1, tokenized[k].end())));
        }
    } else {
        FUZZ_CHECK(error.line >= 1 && static_cast<size_t>(error.line) <= lines.size());
        FUZZ_CHECK(!error.message.empty());
        FUZZ_CHECK(badLine == 0 || error.line <= badLine);
        // Commands before the bad line were taken in order.
        for (const slotplay::Command& c : commands) FUZZ_CHECK(c.line < error.line);
    }
    return 0;
}
