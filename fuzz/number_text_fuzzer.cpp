// The host's number texts against a plain reference: blanks, a sign, digits up
// to the first non-digit, and the result stopped at the type's limits.
#include <cstdint>
#include <limits>
#include <string_view>

#include "bridge/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

template <typename Int>
Int reference(std::string_view text) {
    size_t i = 0;
    // The "C" locale's blanks, which is what std::isspace sees in this process.
    while (i < text.size() && std::string_view(" \t\n\v\f\r").find(text[i]) != std::string_view::npos) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Wide enough that stopping at 2^64 cannot hide which side of a limit the text is.
    __int128 value = 0;
    constexpr __int128 kCap = static_cast<__int128>(1) << 64;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kCap) value = kCap;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    if (value < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(bridge::leadingNumber<int>(text) == reference<int>(text));
    FUZZ_CHECK(bridge::leadingNumber<long long>(text) == reference<long long>(text));
    return 0;
}
