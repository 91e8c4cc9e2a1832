#pragma once
// Small helpers the scene's files share: the model's number texts, the profile.
#include "engine/store.h"
#include "game/machine_numbers.h"

namespace gameutil {

// Balances, bets and host data are decimal texts, parsed when used.
using machine::number;
using machine::text;

inline eng::UserDefault& profile() {
    return eng::UserDefault::instance();
}

}  // namespace gameutil
