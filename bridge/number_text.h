#pragma once
// Numbers the host and the profile send as decimal text. Leading blanks, an
// optional sign, then digits up to the first non-digit; no digits gives 0.
// Values past the type's range stop at its limit rather than wrapping, since
// server texts are not checked anywhere else.
#include <cctype>
#include <limits>
#include <string_view>

namespace bridge {

template <typename Int = int>
Int leadingNumber(std::string_view text) {
    static_assert(std::numeric_limits<Int>::is_signed, "negative texts need a signed type");
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate towards the sign's side so the minimum is reachable too.
    Int value = 0;
    constexpr Int kMax = std::numeric_limits<Int>::max();
    constexpr Int kMin = std::numeric_limits<Int>::min();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const Int digit = static_cast<Int>(text[i] - '0');
        if (negative) {
            if (value < (kMin + digit) / 10) return kMin;
            value = static_cast<Int>(value * 10 - digit);
        } else {
            if (value > (kMax - digit) / 10) return kMax;
            value = static_cast<Int>(value * 10 + digit);
        }
    }
    return value;
}

}  // namespace bridge
