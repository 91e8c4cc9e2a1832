#pragma once
// A strict JSON reader for files a person edits: every value keeps the line it
// starts on, so an error can name it, and a number keeps its text, so it can be
// read to a float with one rounding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slotmath {

struct JsonValue {
    enum class Kind { Null, Bool, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    int line = 0;      // 1 for the first line
    std::string text;  // a number as written, a text decoded, "true" or "false"
    // An array's items, or an object's member values, in the file's order; the
    // member names are in keys (one vector of the incomplete type, which is allowed).
    std::vector<JsonValue> items;
    std::vector<std::string> keys;
};

struct JsonError {
    int line = 0;
    std::string what;
};

// The one value the text holds, or nothing and where and what is wrong in error.
std::optional<JsonValue> parseJson(std::string_view text, JsonError& error);

}  // namespace slotmath
