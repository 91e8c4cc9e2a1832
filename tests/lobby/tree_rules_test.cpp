// The money tree's rules and the daily sign-in's, as tables of cases.
#include "lobby/tree_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "lobby/sign_in_rules.h"

namespace {

// One coin stands for half a step, 2·(L + 1), rounded down: 50 at level 2 gives 50 / 6 = 8, and 68
// gives 11. Full means a count of 10, so a stock well above the limit is not full.
TEST(MoneyTreeRules, CoinCountIsTenFromTheLimitToHalfAStepAbove) {
    struct Case {
        int stock, level, count;
        bool full;
    };
    // Level L grows 4·(L + 1) a step up to 20·(L + 1); a stock just above the limit still counts 10.
    const Case cases[] = {
        {20, 0, 10, true},
        {21, 0, 10, true},
        {22, 0, 11, false},
        {19, 0, 9, false},
        {50, 2, 8, false},
        {68, 2, 11, false},
        {420, 20, 10, true},
        {0, 5, 0, false},
        {-40, 0, 0, false},
        {20, -1, 10, true},                // a negative level reads as level 0
        {INT_MAX, 0, INT_MAX / 2, false},  // no overflow on a huge stock
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree::coinCount(c.stock, c.level), c.count) << c.stock << " at " << c.level;
        EXPECT_EQ(tree::isFull(c.stock, c.level), c.full) << c.stock << " at " << c.level;
    }
}

TEST(MoneyTreeRules, ShakesOnlyAFullTreeTwiceADay) {
    struct Case {
        int stock, level, shakes;
        bool can;
    };
    // Two conditions meet here: 20 at level 0 is full and allows shakes 0 and 1 but not a third,
    // while 68 at level 2 fails before any shake.
    const Case cases[] = {{20, 0, 0, true},  {20, 0, 1, true}, {20, 0, 2, false},
                          {19, 0, 0, false}, {60, 2, 0, true}, {68, 2, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(tree::canShake(c.stock, c.level, c.shakes), c.can)
            << c.stock << " at " << c.level << " after " << c.shakes;
    }
}

TEST(MoneyTreeRules, ProductionAddsAStepWhileBelowTheLimit) {
    struct Case {
        int stock, level, after;
        bool countsOn;  // the countdown starts again afterwards (no shakes used)
    };
    // The limit is tested before adding, so a step may overshoot it: 50 at level 2 is below 60 and
    // becomes 62. The countdown goes on only if the result is still below the limit, as with 44 +
    // 12 = 56.
    const Case cases[] = {
        {0, 0, 4, true},    {16, 0, 20, false},    {20, 0, 20, false},  // full: nothing more
        {50, 2, 62, false}, {56, 2, 68, false},    {48, 2, 60, false},
        {44, 2, 56, true},  {416, 20, 500, false}, {-5, 0, 4, true},  // a negative stock starts from nothing
    };
    for (const Case& c : cases) {
        const int after = tree::produce(c.stock, c.level);
        EXPECT_EQ(after, c.after) << c.stock << " at " << c.level;
        // Uses the stock after production, because that decides whether another round is due.
        EXPECT_EQ(tree::countdownRuns(after, c.level, 0), c.countsOn) << c.stock << " at " << c.level;
    }
    EXPECT_FALSE(tree::countdownRuns(0, 0, 2)) << "no countdown once the day's shakes are used";
    EXPECT_EQ(tree::limit(20), 420);
    EXPECT_EQ(tree::step(20), 84);
    EXPECT_EQ(tree::limit(99), 420) << "a level above the top grows as the top level";
}

TEST(MoneyTreeRules, CountdownStartsFromTheHostsMillisecondsAndShowsFourDigits) {
    struct Case {
        long long ms;
        int seconds;
        std::array<int, 4> digits;
    };
    // Milliseconds are cut to whole seconds, so 75999 gives 75, then kept between 1 and 5999. The
    // digits are minutes and seconds: 75 reads 01:15 and 5999 reads 99:59.
    const Case cases[] = {
        {600000, 600, {1, 0, 0, 0}},     {75000, 75, {0, 1, 1, 5}}, {75999, 75, {0, 1, 1, 5}},
        {59000, 59, {0, 0, 5, 9}},       {1000, 1, {0, 0, 0, 1}},   {0, 1, {0, 0, 0, 1}},
        {-5000, 1, {0, 0, 0, 1}},  // over already: one tick to produce
        {LLONG_MAX, 5999, {9, 9, 5, 9}},
    };
    for (const Case& c : cases) {
        const int seconds = tree::countdownFrom(c.ms);
        EXPECT_EQ(seconds, c.seconds) << c.ms;
        EXPECT_EQ(tree::countdownDigits(seconds), c.digits) << c.ms;
    }
}

TEST(MoneyTreeRules, StockShowsThreeDigitsBelowAThousand) {
    struct Case {
        int value;
        bool shown;
        int h, t, u;
    };
    const Case cases[] = {{0, true, 0, 0, 0},   {20, true, 0, 2, 0},    {420, true, 4, 2, 0},
                          {999, true, 9, 9, 9}, {1000, false, 0, 0, 0}, {-1, false, 0, 0, 0}};
    for (const Case& c : cases) {
        const tree::StockDigits d = tree::stockDigits(c.value);
        EXPECT_EQ(d.shown, c.shown) << c.value;
        // The digits are compared only when they are shown; for 1000 and -1 just the flag counts.
        if (c.shown) {
            EXPECT_EQ(d.hundreds * 100 + d.tens * 10 + d.units, c.h * 100 + c.t * 10 + c.u) << c.value;
        }
    }
}

TEST(TreeLevelUpRules, ThreePriceTiersAndTwoLevelsUpToTwenty) {
    struct Case {
        int level;
        std::string price, bonus, text;
        int next;
    };
    // Level 2 still has the first price, 3 has its own and 4 starts the last. The next level is
    // two higher but at most 20, so 19 and 18 both lead to 20.
    const Case cases[] = {
        {0, "1000", "500", "Text7", 2},    {2, "1000", "500", "Text7", 4},
        {3, "2500", "1000", "Text8", 5},   {4, "4000", "1500", "Text9", 6},
        {18, "4000", "1500", "Text9", 20}, {19, "4000", "1500", "Text9", 20},
        {20, "4000", "1500", "Text9", 20},
    };
    for (const Case& c : cases) {
        const tree::LevelUpTier tier = tree::levelUpTier(c.level);
        EXPECT_EQ(tier.price, c.price) << c.level;
        EXPECT_EQ(tier.bonus, c.bonus) << c.level;
        EXPECT_EQ(tier.priceText, c.text) << c.level;
        EXPECT_EQ(tree::levelAfterUpgrade(c.level), c.next) << c.level;
    }
    // The dialog's figures at 2 and 19.
    EXPECT_EQ(tree::step(tree::levelAfterUpgrade(2)), 20);
    EXPECT_EQ(tree::limit(tree::levelAfterUpgrade(2)), 100);
    EXPECT_EQ(tree::step(tree::levelAfterUpgrade(19)), 84);
    EXPECT_EQ(tree::limit(tree::levelAfterUpgrade(19)), 420);
    // Half of what the host reports, whatever the dialog promised.
    EXPECT_EQ(tree::levelUpCoins(2500), 1250);
    // An odd amount is rounded down: 1001 / 2 = 500.
    EXPECT_EQ(tree::levelUpCoins(1001), 500);
}

TEST(SignInRules, TheRunGoesOneToSixThenCyclesTwoToSix) {
    struct Case {
        bool signedBefore;
        int stored, visited;
        bool changes, reward;
        int day, coins, frames;
    };
    // A visited value of 1 continues the run, 3 breaks it, 2 means handled and 0 unanswered. After
    // day 6 comes day 2, not 1, and a stored 9 is treated the same way. On a first start the
    // stored day and the host's answer are both ignored.
    const Case cases[] = {
        {false, 1, 0, true, true, 1, 50, 1},  // first start, whatever the host says
        {false, 4, 2, true, true, 1, 50, 1},   {true, 1, 1, true, true, 2, 100, 2},
        {true, 4, 1, true, true, 5, 500, 5},   {true, 5, 1, true, true, 6, 500, 1},
        {true, 6, 1, true, true, 2, 100, 2},   {true, 9, 1, true, true, 2, 100, 2},
        {true, 4, 3, true, true, 1, 50, 1},     // a broken run starts over
        {true, 4, 2, false, false, 4, 300, 4},  // handled today
        {true, 4, 0, false, false, 4, 300, 4},  // no answer yet
        {true, 0, 1, true, true, 1, 50, 1},     // a damaged day starts over
    };
    for (const Case& c : cases) {
        const signin::Decision d = signin::decide(c.signedBefore, c.stored, c.visited);
        EXPECT_EQ(d.changes, c.changes) << c.stored << " / " << c.visited;
        EXPECT_EQ(d.reward, c.reward) << c.stored << " / " << c.visited;
        EXPECT_EQ(d.day, c.day) << c.stored << " / " << c.visited;
        // Coins and frames are looked up from the decided day even when nothing is granted: day 4
        // still reads 300 coins and 4 frames. Day 6 lights a single frame, like day 1.
        EXPECT_EQ(signin::reward(d.day), c.coins) << c.stored << " / " << c.visited;
        EXPECT_EQ(signin::litFrames(d.day), c.frames) << c.stored << " / " << c.visited;
    }
}

}  // namespace
