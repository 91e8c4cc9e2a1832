/*
 * Turns coin balances and money-tree levels into the fixed labels of analytics events.
 */
#include "lobby/analytics_labels.h"

namespace lobby {

// Bounds are tested in rising order and exclude their own value: 499 gives "500less", 500 gives
// "500-3000".
std::string coinBandLabel(long long coins) {
    if (coins < 500) return "500less";
    if (coins < 3000) return "500-3000";
    if (coins < 20000) return "3000-2w";
    if (coins < 100000) return "2w-10w";
    if (coins < 200000) return "10w-20w";
    if (coins < 1000000) return "20w-100w";
    return "100W_up";
}

std::string levelLabel(int level) {
    if (level <= 7) return std::to_string(level + 30);
    return level <= 14 ? "38" : "39";
}

}  // namespace lobby
