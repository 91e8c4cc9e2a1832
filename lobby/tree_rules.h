#pragma once
// The money tree's rules without the engine: what a level produces and holds,
// when the tree may be shaken, the countdown's digits and the level-up's
// price tiers. The scenes animate what these decide.
#include <array>

namespace tree {

inline constexpr int kTopLevel = 20;
inline constexpr int kCountdownSeconds = 600;
inline constexpr int kShakesPerDay = 2;
// The coin count at which the tree is full and can be shaken.
inline constexpr int kFullCount = 10;

// A level read from a damaged profile or the server, kept within 0–20.
int clampLevel(int level);

// The largest stock that still grows, and what one countdown adds.
int limit(int level);
int step(int level);
// Coins drawn on the tree: (2·stock) / step, 0 for an empty or negative stock.
int coinCount(int stock, int level);
// Full: the coin count is exactly 10, which the bottom bar's dot shows.
bool isFull(int stock, int level);
// A full tree can be shaken while the day's shakes are not used up.
bool canShake(int stock, int level, int shakesUsed);

// The stock after one finished countdown: one step more while below the limit.
int produce(int stock, int level);

// Seconds the dialog counts down from the host's milliseconds; a countdown
// that is already over (or negative) still takes one tick to produce, and
// one too long for two minute digits stops at 99:59.
int countdownFrom(long long milliseconds);
// Minute tens, minute units, second tens, second units.
std::array<int, 4> countdownDigits(int seconds);
// The countdown runs only while the tree can still grow and shakes are left.
bool countdownRuns(int stock, int level, int shakesUsed);

// Hundreds, tens and units shown for a stock; no digits below 0 or from 1000.
struct StockDigits {
    bool shown = false;
    int hundreds = 0, tens = 0, units = 0;
};
StockDigits stockDigits(int value);

// The level-up's offer at a level.
struct LevelUpTier {
    const char* price;      // sent with payCoin
    const char* bonus;      // coins the dialog promises
    const char* priceText;  // text key of the price line
};
LevelUpTier levelUpTier(int level);
// Two levels up, at most the top level.
int levelAfterUpgrade(int level);
// Coins a completed payment credits: half of what the host reports.
int levelUpCoins(int paid);

}  // namespace tree
