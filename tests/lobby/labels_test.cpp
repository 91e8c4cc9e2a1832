// The analytics labels the lobby sends: the coin band of the banker-mode
// event and the money tree's level label.
#include <gtest/gtest.h>

#include <climits>

#include "lobby/analytics_labels.h"

namespace {

TEST(CoinBandLabel, BandsChangeAtTheirFirstCoin) {
    struct Case {
        long long coins;
        const char* label;
    };
    // A band includes its lower edge and stops before the next one: 499 is still 500less, 500 is
    // already 500-3000. The w in a label counts ten thousands, so 2w-10w starts at 20000 coins.
    // Negative amounts join the lowest band.
    const Case cases[] = {{LLONG_MIN, "500less"}, {-1, "500less"},      {499, "500less"},
                          {500, "500-3000"},      {2999, "500-3000"},   {3000, "3000-2w"},
                          {19999, "3000-2w"},     {20000, "2w-10w"},    {99999, "2w-10w"},
                          {100000, "10w-20w"},    {199999, "10w-20w"},  {200000, "20w-100w"},
                          {999999, "20w-100w"},   {1000000, "100W_up"}, {LLONG_MAX, "100W_up"}};
    for (const Case& c : cases) EXPECT_EQ(lobby::coinBandLabel(c.coins), c.label) << c.coins;
}

TEST(LevelLabel, LevelsUpToSevenHaveTheirOwnLabel) {
    struct Case {
        int level;
        const char* label;
    };
    // Up to 7 the label is a 3 followed by the level; from 8 levels share one, with 8 and 14 both
    // giving 38.
    const Case cases[] = {{0, "30"}, {2, "32"}, {7, "37"}, {8, "38"}, {14, "38"}, {15, "39"}, {20, "39"}};
    for (const Case& c : cases) EXPECT_EQ(lobby::levelLabel(c.level), c.label) << c.level;
}

}  // namespace
