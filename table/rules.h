#pragma once
// The banker table's fixed rules, the same for every table: what a stop pays
// on a set of bets, what the banker wins from the table, and what a player's
// report may hold (bets within the caps, chat lines, numbers).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/board.h"

namespace table {

using Coins = std::int64_t;
constexpr int kColumns = 8;
// By column, left to right: bar, 777, stars, watermelon, bell, mango, orange, apple.
using Columns = std::array<Coins, kColumns>;

// A column takes a chip while it holds less than 9000, and the biggest chip
// is 1000: so one player's column ends a round at 9999 at most.
constexpr Coins kColumnCap = board::kBankerColumnCap;
constexpr Coins kColumnMost = kColumnCap - 1 + 1000;
// What the chat box lets a player type.
constexpr int kChatLetters = 15;

// A stop value: a plain lamp 0–21 (not the lucky lamps 9, 14, 20) or a
// special 22–27, which pays the symbols of the lamps its walk lights.
constexpr int kFirstSpecial = board::kFirstSpecial;
constexpr int kLastSpecial = board::kLastSpecial;
bool isStopValue(int value);

// Coins the bets win at a stop value; a value that is no stop pays nothing.
Coins payout(int stop, const Columns& bets);
// What the banker takes from these bets at that stop: the stakes less the payout.
Coins bankerTake(int stop, const Columns& bets);

// A whole decimal number from 0 to `most`, digits only; nullopt otherwise.
std::optional<Coins> parseCoins(std::string_view text, Coins most);
// UTF-8 without control characters, at most that many letters.
bool isText(std::string_view text, int mostLetters);
inline bool isChatText(std::string_view text) {
    return isText(text, kChatLetters);
}

}  // namespace table
