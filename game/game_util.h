#pragma once
// Small helpers the machine's files share: decimal texts, the profile.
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

inline eng::UserDefault& profile() {
    return eng::UserDefault::instance();
}

}  // namespace gameutil
