/*
 * Parses one JSON text by recursive descent into a tree of JsonValue. parseJson makes a fresh
 * Reader for each call, document reads the outermost value, and value picks the reader for an
 * object, array, text or number by the next character; objects and arrays call value again one
 * level deeper. They share the cursor at_, which only moves forward, and the line count line_.
 * When one of these readers returns false, fail has stored a reason, and the false is passed
 * straight up to document, which turns it into the JsonError.
 */
#include "app/slotmath/json_value.h"

#include <cstdint>

namespace slotmath {
namespace {

// Deeper nesting is refused instead of overflowing the stack.
constexpr int kMaxDepth = 64;

class Reader {
  public:
    explicit Reader(std::string_view s) : s_(s) {}

    // Only blanks may follow the value, so "1 2" fails at the second number. error is written on
    // failure alone.
    std::optional<JsonValue> document(JsonError& error) {
        JsonValue v;
        if (value(v, 0)) {
            space();
            if (at_ == s_.size()) return v;
            fail("more text after the value");
        }
        // The line is the one where reading stopped. eat skips blanks before it looks, so a
        // missing comma is reported on the line of the next token.
        error = {line_, why_};
        return std::nullopt;
    }

  private:
    // Keeps the first reason, and returns false so that a reader can leave with "return
    // fail(...)".
    bool fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }
    bool more() const { return at_ < s_.size(); }
    // The '\0' at the end matches no token, so callers can test the next character without a
    // bounds check.
    char peek() const { return more() ? s_[at_] : '\0'; }
    // Line feeds are counted here alone. That is enough because text refuses raw control
    // characters, so no token spans two lines.
    void space() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            if (peek() == '\n') ++line_;
            ++at_;
        }
    }
    bool eat(char c) {
        space();
        if (peek() != c) return false;
        ++at_;
        return true;
    }

    bool value(JsonValue& v, int depth) {
        space();
        v.line = line_;
        if (!more()) return fail("a value is missing at the end of the file");
        // The outermost value has depth 0, so 64 nested arrays may still hold a number at depth
        // 64; a value at depth 65 is refused.
        if (depth > kMaxDepth) return fail("nested more than " + std::to_string(kMaxDepth) + " deep");
        const char c = peek();
        if (c == '{') return object(v, depth);
        if (c == '[') return array(v, depth);
        if (c == '"') {
            v.kind = JsonValue::Kind::Text;
            return text(v.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(v);
        // What follows the word is not checked here: in "trues" the leftover s fails in the
        // caller, as a missing comma or as more text after the value.
        for (const char* word : {"true", "false", "null"}) {
            const std::string_view w(word);
            if (s_.substr(at_, w.size()) == w) {
                at_ += w.size();
                v.kind = w == "null" ? JsonValue::Kind::Null : JsonValue::Kind::Bool;
                if (v.kind == JsonValue::Kind::Bool) v.text = w;
                return true;
            }
        }
        return fail(std::string("unexpected '") + c + "' where a value should be");
    }

    bool object(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Object;
        ++at_;
        // The empty object is settled before the loop, so that inside it a comma must be followed
        // by another member: {"a":1,} is refused.
        if (eat('}')) return true;
        do {
            space();
            if (peek() != '"') return fail("a member name in double quotes is expected");
            // keys and items grow in step, so keys[i] names items[i]. A repeated name is not
            // merged: both members stay, in order.
            std::string& key = v.keys.emplace_back();
            if (!text(key)) return false;
            if (!eat(':')) return fail("':' is expected after the member name \"" + key + "\"");
            if (!value(v.items.emplace_back(), depth + 1)) return false;
        } while (eat(','));
        return eat('}') || fail("',' or '}' is expected after a member");
    }

    bool array(JsonValue& v, int depth) {
        v.kind = JsonValue::Kind::Array;
        ++at_;
        if (eat(']')) return true;
        do {
            // The item is filled in place. The recursive call adds only to the item's own vectors,
            // so the reference stays valid.
            if (!value(v.items.emplace_back(), depth + 1)) return false;
        } while (eat(','));
        return eat(']') || fail("',' or ']' is expected after an array item");
    }

    // The first byte holds the top bits and each later byte six more: 0xE9 gives 0xC0 | 3 = 0xC3,
    // then 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Reads exactly four digits, so "00e9" gives 14 * 16 + 9 = 233. At the end of the text peek
    // gives '\0', which is no digit, so a short escape fails too.
    bool hex4(std::uint32_t& code) {
        code = 0;
        for (int k = 0; k < 4; ++k, ++at_) {
            const char h = peek();
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return fail("\\u needs four hexadecimal digits");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool text(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            if (!more()) return fail("a text is not closed");
            const char c = s_[at_++];
            if (c == '"') return true;
            // The cast matters where char is signed: without it the bytes of a UTF-8 character,
            // 0x80 and up, would be negative and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("a text runs past the end of its line");
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = peek();
            // If the text ends after the backslash, this moves at_ one past the end; e is then
            // '\0', and the default case fails before anything is read there.
            ++at_;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hex4(code)) return false;
                    if (code >= 0xD800 && code < 0xDC00 && s_.substr(at_, 2) == "\\u") {
                        at_ += 2;
                        std::uint32_t low = 0;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low >= 0xE000) return fail("a \\u surrogate pair is broken");
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    return fail("unknown escape in a text");
            }
        }
    }

    bool digits() {
        const std::size_t from = at_;
        while (peek() >= '0' && peek() <= '9') ++at_;
        return at_ > from;
    }

    bool number(JsonValue& v) {
        v.kind = JsonValue::Kind::Number;
        const std::size_t from = at_;
        if (peek() == '-') ++at_;
        // A leading 0 stands alone, as JSON demands: for 012 the number ends after the 0, and the
        // check on the next character refuses it.
        if (peek() == '0') {
            ++at_;
        } else if (!digits()) {
            return fail("a number needs digits");
        }
        if (peek() == '.') {
            ++at_;
            if (!digits()) return fail("a number needs digits after its '.'");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!digits()) return fail("a number needs digits in its exponent");
        }
        // The text is kept as written and not converted, so no range is checked and no digit is
        // lost here.
        v.text = s_.substr(from, at_ - from);
        const char next = peek();
        if ((next >= '0' && next <= '9') || next == '.' || (next >= 'a' && next <= 'z') ||
            (next >= 'A' && next <= 'Z'))
            return fail("a number is malformed (\"" + v.text + next + "...\")");
        return true;
    }

    // A view, not a copy: the caller's text must live as long as the Reader.
    std::string_view s_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::string why_;
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, JsonError& error) {
    return Reader(text).document(error);
}

}  // namespace slotmath
