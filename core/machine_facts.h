#pragma once
// Facts of the single-player machine that the machine plays by and the PAR
// sheet counts with; the diamonds of a luck stop per room are in rooms.h.
#include <array>

#include "core/rooms.h"

namespace facts {

// A win of this many stakes or more is big: held for the double-up.
inline constexpr int kBigWinStakes = 15;
// A stop on a lamp the run may not end on is drawn again at most this often.
inline constexpr int kRedraws = 6;
// Right guesses of the double-up before the gamble ends.
inline constexpr int kLongestStreak = 5;

// Diamonds the 1st to 5th right guess in a row gives: the room's luck
// diamonds times 0, 0, 1, 2, 5.
inline int streakDiamonds(int stake, int streak) {
    constexpr std::array<int, kLongestStreak> kTimesLuck = {0, 0, 1, 2, 5};
    if (streak < 1 || streak > kLongestStreak) return 0;
    return kTimesLuck[static_cast<std::size_t>(streak - 1)] * rooms::forStake(stake).luckDiamonds;
}

}  // namespace facts
