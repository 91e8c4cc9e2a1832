#pragma once
// Java strings are UTF-16; the game keeps UTF-8. JNI's own "UTF" functions use
// modified UTF-8 (surrogates as two 3-byte groups, NUL as two bytes), which
// mangles emoji both ways, so the bridge converts through UTF-16 itself.
#include <string>
#include <string_view>

namespace bridge {

// Broken sequences become U+FFFD, one per maximal invalid part.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace bridge
