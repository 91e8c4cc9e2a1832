#pragma once
// Small helpers the machine's files share: decimal texts, the profile.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "bridge/number_text.h"
#include "engine/store.h"

namespace gameutil {

// Balances, bets and host data are decimal texts, parsed when used.
inline std::int64_t num(const std::string& text) {
    return bridge::leadingNumber<std::int64_t>(text);
}
inline std::string text(std::int64_t value) {
    return std::to_string(value);
}

// The wallet keeps ints; a sum past their range stops at the limit.
inline int walletInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

inline eng::UserDefault& profile() {
    return eng::UserDefault::instance();
}

}  // namespace gameutil
