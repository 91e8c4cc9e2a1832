// The lobby's small rules: the coin band of the banker-mode analytics and the
// money tree's coin count.
#include <gtest/gtest.h>

#include <climits>

#include "frame/analytics_labels.h"
#include "lobby/money_tree.h"

namespace {

TEST(CoinBandLabel, BandsChangeAtTheirFirstCoin) {
    struct Case {
        long long coins;
        const char* label;
    };
    const Case cases[] = {{LLONG_MIN, "500less"}, {-1, "500less"},      {499, "500less"},
                          {500, "500-3000"},      {2999, "500-3000"},   {3000, "3000-2w"},
                          {19999, "3000-2w"},     {20000, "2w-10w"},    {99999, "2w-10w"},
                          {100000, "10w-20w"},    {199999, "10w-20w"},  {200000, "20w-100w"},
                          {999999, "20w-100w"},   {1000000, "100W_up"}, {LLONG_MAX, "100W_up"}};
    for (const Case& c : cases) EXPECT_EQ(analytics::coinBandLabel(c.coins), c.label) << c.coins;
}

TEST(MoneyTreeCoinCount, TenMeansFullWhateverTheLevel) {
    struct Case {
        int stock, level, count;
    };
    // Level L grows 4·(L + 1) a step up to 20·(L + 1); a stock just above the limit still counts 10.
    const Case cases[] = {{20, 0, 10}, {21, 0, 10},   {22, 0, 11}, {19, 0, 9},  {50, 2, 8},
                          {68, 2, 11}, {420, 20, 10}, {0, 5, 0},   {100, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::MoneyTree::coinCount(c.stock, c.level), c.count) << c.stock << " at " << c.level;
    }
}

}  // namespace
