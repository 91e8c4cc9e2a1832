#pragma once
// The model's number texts, shared by the files of game/machine.h's rules.
#include <cstdint>
#include <string>

#include "bridge/number_text.h"

namespace machine {

inline std::int64_t number(const std::string& text) {
    return bridge::leadingNumber<std::int64_t>(text);
}
inline std::string text(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace machine
