/*
 * Computes the money tree's numbers as plain functions of stock, level and shakes, keeping no
 * state between calls. The limit and the step both grow with the clamped level plus one, so at
 * every level a stock equal to the limit draws ten coins.
 */
#include "lobby/tree_rules.h"

#include <algorithm>

namespace tree {
namespace {

constexpr int kLongestCountdown = 99 * 60 + 59;

}  // namespace

int clampLevel(int level) {
    return std::clamp(level, 0, kTopLevel);
}

int limit(int level) {
    return 20 * (clampLevel(level) + 1);
}

int step(int level) {
    return 4 * (clampLevel(level) + 1);
}

int coinCount(int stock, int level) {
    if (stock <= 0) return 0;
    // At level 0 the step is 4, so a stock of 20 gives 40 / 4 = 10 coins. The product is widened
    // first because doubling a large int could overflow.
    return static_cast<int>(2LL * stock / step(level));
}

bool isFull(int stock, int level) {
    return coinCount(stock, level) == kFullCount;
}

bool canShake(int stock, int level, int shakesUsed) {
    return isFull(stock, level) && shakesUsed < kShakesPerDay;
}

int produce(int stock, int level) {
    return stock < limit(level) ? std::max(stock, 0) + step(level) : stock;
}

int countdownFrom(long long milliseconds) {
    return static_cast<int>(std::clamp<long long>(milliseconds / 1000, 1, kLongestCountdown));
}

std::array<int, 4> countdownDigits(int seconds) {
    const int r = std::clamp(seconds, 0, kLongestCountdown);
    // 754 seconds give 1, 2, 3, 4, which reads as 12:34.
    return {r / 600, (r / 60) % 10, (r / 10) % 6, r % 10};
}

bool countdownRuns(int stock, int level, int shakesUsed) {
    // Below the limit is below the full coin count too.
    return shakesUsed < kShakesPerDay && stock < limit(level);
}

StockDigits stockDigits(int value) {
    if (value < 0 || value >= 1000) return {};
    return {true, value / 100, (value % 100) / 10, value % 10};
}

LevelUpTier levelUpTier(int level) {
    if (level <= 2) return {"1000", "500", "Text7"};
    if (level == 3) return {"2500", "1000", "Text8"};
    return {"4000", "1500", "Text9"};
}

int levelAfterUpgrade(int level) {
    return level < kTopLevel - 1 ? clampLevel(level + 2) : kTopLevel;
}

int levelUpCoins(int paid) {
    return paid / 2;
}

}  // namespace tree
