#include "core/par_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using board::Units;

constexpr double kFloatWeight =
    1e-6;  // the tables' weights are floats: exact shares differ from them by less

Units onlyOn(int slot, int units = 1) {
    Units bet{};
    bet[slot] = units;
    return bet;
}

// The sum runs in double, so adding the weights brings no single-precision rounding into the
// expected value. A lamp listed twice would count twice.
double weightOf(int selector, std::initializer_list<int> lamps) {
    double w = 0;
    for (const int lamp : lamps) w += CGameLogic::tableFor(selector)[lamp];
    return w;
}

TEST(ParTable, LampCountsFollowTheWeightsAndCoverEveryValueOnce) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        const par::TableSheet t = par::tableSheet(s, Units{});
        // The int64 zero sets the type that accumulate adds in; the total is 2^31, one more than a
        // 32-bit int can hold.
        EXPECT_EQ(std::accumulate(t.lampCount.begin(), t.lampCount.end(), std::int64_t{0}), par::kValues)
            << s;
        for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
            const double p = static_cast<double>(t.lampCount[lamp]) / par::kValues;
            EXPECT_NEAR(p, CGameLogic::tableFor(s)[lamp], kFloatWeight) << s << " lamp " << lamp;
            // No weight, no value, except that values past the float total stop on lamp 21.
            if (CGameLogic::tableFor(s)[lamp] == 0 && lamp != board::kLampCount - 1) {
                EXPECT_EQ(t.lampCount[lamp], 0) << s << " lamp " << lamp;
            }
        }
    }
}

// Hand-computed from the table: one unit on apple (lamps 6, 10, 19 pay 4).
TEST(ParTable, AppleOnThePropTable) {
    const par::TableSheet t = par::tableSheet(CGameLogic::kPropSelector, onlyOn(board::kApple));
    const double hit = weightOf(CGameLogic::kPropSelector, {6, 10, 19});  // 0.26
    EXPECT_NEAR(t.payout.mean, 4 * hit, 4 * kFloatWeight);
    EXPECT_NEAR(t.payout.hitFrequency, hit, kFloatWeight);
    // A stop pays 4 or nothing, so the variance is E[x^2] - mean^2: with a hit share of 0.26 that
    // is 4.16 - 1.0816 = 3.0784. The index below is 1.645 times its root, about 2.89.
    EXPECT_NEAR(t.payout.variance, 16 * hit - 16 * hit * hit, 1e-5);
    EXPECT_NEAR(t.payout.volatilityIndex, 1.645 * std::sqrt(16 * hit - 16 * hit * hit), 1e-5);
}

TEST(ParTable, ReturnIsPerUnitBet) {
    // Three units on bar: lamp 3 pays 150, lamp 4 pays 300, per 3 units 50 and 100.
    const par::TableSheet t = par::tableSheet(0, onlyOn(board::kBar, 3));
    // Lamp 3 brings 0.5 and lamp 4 another 0.5, a return of 1 per unit. The tolerance scales with
    // the larger pay, because a weight's error is multiplied by it.
    EXPECT_NEAR(t.payout.mean, 50 * 0.01 + 100 * 0.005, 100 * kFloatWeight);
    EXPECT_EQ(par::tableSheet(9, onlyOn(board::kBar, 3)).payout.mean, 0);  // no bar on this table
}

// Other tables go through the very arithmetic of the game's draw: for the
// built ones the ends and the stops are the engine's own.
TEST(ParOdds, TheBuiltTablesGiveTheEnginesEndsAndStops) {
    par::Tables weights;
    for (int s = 0; s < CGameLogic::kTableCount; ++s) weights[s] = CGameLogic::tableFor(s);
    const par::Odds odds = par::oddsOf(weights);
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        EXPECT_EQ(odds.ends[s].at, CGameLogic::endsFor(s).at) << s;
        for (const std::int32_t end : CGameLogic::endsFor(s).at) {
            for (const long r :
                 {static_cast<long>(end) - 1, static_cast<long>(end), static_cast<long>(end) + 1}) {
                EXPECT_EQ(odds.stopLamp(s, r), CGameLogic::stopLampOf(s, r)) << s << " value " << r;
            }
        }
        for (const long r : {-5L, 0L, 1L, 0x7FFFFFFFL, 0x80000000L})
            EXPECT_EQ(odds.stopLamp(s, r), CGameLogic::stopLampOf(s, r)) << s << " value " << r;
    }
}

// A table the draw's float sums round: two halves, and values that round to
// 0.5 stop on the first of them.
TEST(ParOdds, ADesignersTableIsCountedThroughTheFloatSums) {
    par::Tables weights = par::builtOdds().weights;
    weights[10].fill(0);
    weights[10][3] = 0.5f;
    weights[10][4] = 0.5f;
    const par::TableSheet t = par::tableSheet(10, Units{}, par::oddsOf(weights));
    EXPECT_EQ(t.lampCount[0], 1);  // the value 0 only: its uniform is 0, which lamp 0 reaches
    // float(r) keeps 24 bits: above 2^30 the floats lie 128 apart, so every r up
    // to 2^30 + 64 (the tie, to even) rounds to 2^30, a uniform of 0.5.
    EXPECT_EQ(t.lampCount[3], (std::int64_t{1} << 30) + 64);
    EXPECT_EQ(t.lampCount[4], par::kValues - 1 - t.lampCount[3]);
    EXPECT_EQ(par::tableSheet(10, onlyOn(board::kBar), par::oddsOf(weights)).payout.mean,
              (50.0 * t.lampCount[3] + 100.0 * t.lampCount[4]) / par::kValues);
}

TEST(ParStart, ATableWithoutSpecialLampsIsItsOwnStart) {
    const par::Player player{std::nullopt, 9, 1};
    const par::StartSheet s = par::startSheet(player, onlyOn(board::kApple));
    const par::TableSheet t = par::tableSheet(9, onlyOn(board::kApple));
    EXPECT_DOUBLE_EQ(s.payout.mean, t.payout.mean);
    EXPECT_DOUBLE_EQ(s.payout.variance, t.payout.variance);
    EXPECT_EQ(s.chanceShare + s.luckShare, 0);
}

// Apple only with the beginner table: its own stop, the bonus runs of a
// chance lamp (2.25 runs from the bonus table), and the jackpot run from the
// same table that draws again on a chance lamp (a factor 1 / (1 - chance)).
TEST(ParStart, AppleOnTheBeginnerTableByHand) {
    const par::Player player{std::nullopt, 10, 1};
    const par::StartSheet s = par::startSheet(player, onlyOn(board::kApple));
    const double apples = weightOf(10, {6, 10, 19});
    const double chance = weightOf(10, {9, 20});
    const double own = 4 * apples;
    // 2.25 is the mean run count without props: 0.5 * 1 + 0.125 * (2 + 3 + 4 + 5).
    const double bonus = chance * 2.25 * 4 * weightOf(CGameLogic::kBonusSelector, {6, 10, 19});
    // The factor sums the endless series 1 + chance + chance^2 and so on. Redrawing ends after six
    // tries, so the tolerance has to cover the part left out, which is of the order chance^7.
    const double jackpot = weightOf(10, {14}) * 4 * apples / (1 - chance);
    EXPECT_NEAR(s.plainReturn, own, 1e-5);
    EXPECT_NEAR(s.bonusReturn, bonus, 1e-5);
    EXPECT_NEAR(s.jackpotRunReturn, jackpot, 1e-5);
    EXPECT_NEAR(s.payout.mean, own + bonus + jackpot, 1e-5);
    EXPECT_NEAR(s.jackpotRunOnChance, std::pow(chance, 7), 1e-12);
    // A luck stop gives a diamond, a second one in the jackpot run two more.
    EXPECT_NEAR(s.diamonds, 0.15 * (1 + 0.15 / (1 - chance) * 2), 1e-5);
    EXPECT_NEAR(s.drainLuck, 0.15 * 0.15 / (1 - chance) / 10, 1e-6);
    double total = 0;
    for (const auto& [x, p] : s.distribution) total += p;
    EXPECT_NEAR(total, 1, 1e-12);
}

// The luck stop's diamonds and the streak's are the room's: at stake 10 three
// a luck stop, as the machine gives them.
TEST(ParStart, DiamondsAreTheRoomsOwn) {
    struct Case {
        int stake;
        int luck;
        std::array<int, 5> streak;
    };
    const Case cases[] = {
        {1, 1, {0, 0, 1, 2, 5}},
        {10, 3, {0, 0, 3, 6, 15}},
        {100, 9, {0, 0, 9, 18, 45}},
    };
    const double chance = weightOf(10, {9, 20});
    for (const Case& c : cases) {
        const par::StartSheet s =
            par::startSheet(par::Player{std::nullopt, 10, c.stake}, onlyOn(board::kApple));
        EXPECT_NEAR(s.diamonds, c.luck * 0.15 * (1 + 0.15 / (1 - chance) * 2), 1e-5) << c.stake;
        EXPECT_EQ(par::streakDiamonds(c.stake), c.streak) << c.stake;
    }
}

// A win of fifteen units or more is held for the double-up; fourteen is not.
TEST(ParStart, ABigWinIsFifteenUnitsOrMore) {
    struct Case {
        int slot;
        int units;
        std::initializer_list<int> bigLamps;
    };
    const Case cases[] = {
        {board::kApple, 3, {}},           // 12 on an apple lamp
        {board::kApple, 4, {6, 10, 19}},  // 16
        {board::kWatermelon, 1, {7}},     // exactly 15; its small lamp pays 2
        {board::kBell, 1, {}},            // 10
    };
    for (const Case& c : cases) {
        // Table 9 has no special lamps: the start is the table's own draw.
        const par::StartSheet s = par::startSheet(par::Player{std::nullopt, 9, 1}, onlyOn(c.slot, c.units));
        EXPECT_NEAR(s.bigWin, weightOf(9, c.bigLamps), kFloatWeight) << c.slot << " x" << c.units;
    }
}

TEST(ParStart, TheLuckLampsDiamondsCanMoveTheJackpotRunToAnotherTable) {
    struct Case {
        par::Figures f;
        int stake, start, jackpot;
    };
    // Third row: one diamond turns 4 into 5, which with 600 coins leaves table 10 for table 1.
    // Fourth row: 19 diamonds pass 20, and with 3000 bought the middle coin band selects table 4.
    const Case cases[] = {
        {{0, 0, 0, 0}, 1, 10, 10},
        {{0, 0, 0, 0}, 100, 10, 0},  // 9 diamonds: the 5-19 row
        {{4, 0, 600, 0}, 1, 10, 1},
        {{19, 3000, 600, 0}, 10, 1, 4},
    };
    for (const auto& c : cases) {
        const par::StartSheet s =
            par::startSheet(par::Player{c.f, 0, c.stake}, Units{1, 1, 1, 1, 1, 1, 1, 1});
        EXPECT_EQ(s.selector, c.start) << c.f.diamonds << " stake " << c.stake;
        EXPECT_EQ(s.jackpotSelector, c.jackpot) << c.f.diamonds << " stake " << c.stake;
    }
}

TEST(ParBonusRuns, ChancesOfTheRunCounts) {
    struct Case {
        bool firstProp, propOn;
        std::array<double, 6> count;
    };
    const Case cases[] = {
        {false, false, {0, 0.5, 0.125, 0.125, 0.125, 0.125}},
        {false, true, {0, 0, 0, 0, 0.5, 0.5}},
        {true, true, {0, 0, 0, 0, 0, 1}},
        {true, false, {0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const par::BonusRuns r = par::bonusRuns(c.firstProp, c.propOn);
        double total = 0;
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(r.count[k], c.count[k], 1e-7) << c.firstProp << c.propOn << " runs " << k;
            total += r.count[k];
        }
        EXPECT_NEAR(total, 1, 1e-15);
    }
    // The die's 0 and 1 have one value more than 2-5 (2^31 mod 6 = 2), and a
    // quarter of the values give one run.
    const par::BonusRuns plain = par::bonusRuns(false, false);
    // One run comes from the quarter directly and from die values 0 and 1 in the rest: 1/4 + 3/4 *
    // 2/6 = 1/2. Each of 2-5 gets 3/4 * 1/6 = 1/8. The two spare values push the first just above
    // and the others just below.
    EXPECT_GT(plain.count[1], 0.5);
    EXPECT_LT(plain.count[2], 0.125);
}

TEST(ParRedraw, SpecialStopsAreDrawnAgainSixTimesAtMost) {
    const auto stop = par::redrawnStop(10, board::isChanceLamp);
    const double chance = weightOf(10, {9, 20});
    EXPECT_NEAR(stop[9] + stop[20], std::pow(chance, 7), 1e-12);
    EXPECT_NEAR(stop[14], weightOf(10, {14}) * (1 - std::pow(chance, 7)) / (1 - chance), 1e-6);
    EXPECT_NEAR(std::accumulate(stop.begin(), stop.end(), 0.0), 1, 1e-12);
}

TEST(ParDoubleUp, ChancesValuesAndTheBestRule) {
    // 2^31 = 3 * 715827882 + 2, so remainders 0 and 1 each occur 715827883 times and remainder 2
    // once less.
    const double twoThirds = 1431655766.0 / par::kValues;  // b = 0 or 1 of mod 3
    const double third = 715827882.0 / par::kValues;
    struct Case {
        int selector;
        std::array<double, 5> chance;
        double best;
        int bestFlips;
    };
    // With table 0 the first three flips are worth 4/3 each, so the best value is (4/3)^3, about
    // 2.37; the fourth is worth exactly 1 and adds nothing. Fair flips do not count towards
    // bestFlips, which is why table 10 expects 0.
    const Case cases[] = {
        {0, {twoThirds, twoThirds, twoThirds, 0.5, third}, std::pow(2 * twoThirds, 3), 3},
        {4, {0.5, 0.5, 0.5, third, 0.25}, 1, 0},
        {9, {0, 0, 0, 0, 0}, 1, 0},
        {10, {0.5, 0.5, 0.5, 0.5, 0.5}, 1, 0},
    };
    for (const auto& c : cases) {
        const par::DoubleUp d = par::doubleUp({c.selector, c.selector, c.selector, c.selector, c.selector});
        for (int n = 0; n < 5; ++n) {
            EXPECT_DOUBLE_EQ(d.winChance[n], c.chance[n]) << c.selector << " flip " << n + 1;
            EXPECT_DOUBLE_EQ(d.flipValue[n], 2 * c.chance[n]);
        }
        EXPECT_NEAR(d.bestValue, c.best, 1e-12) << c.selector;
        EXPECT_EQ(d.bestFlips, c.bestFlips) << c.selector;
        EXPECT_NEAR(d.reachFive, c.chance[0] * c.chance[1] * c.chance[2] * c.chance[3] * c.chance[4], 1e-15);
    }
}

TEST(ParDoubleUp, StreakDiamondsMoveLaterFlipsToTheirTable) {
    // Two diamonds at stake 100: flips 1-3 on the beginner table; 9 after the
    // third right guess (the 5-19 row), 27 more after the fourth (20-39).
    const par::Player player{par::Figures{2, 0, 0, 0}, 0, 100};
    const par::StartSheet s = par::startSheet(player, Units{1, 1, 1, 1, 1, 1, 1, 1});
    // At the start 2 diamonds hold for three flips, then 11 select table 0 and 38 table 6. After a
    // luck stop the 9 extra make 11, then 20 and 47, which both select table 6.
    EXPECT_EQ(s.doubleUpAtStart.selector, (std::array<int, 5>{10, 10, 10, 0, 6}));
    EXPECT_EQ(s.doubleUpAfterLuck.selector, (std::array<int, 5>{0, 0, 0, 6, 6}));
}

TEST(ParBet, LayoutsAndTheirErrors) {
    std::string error;
    EXPECT_EQ(par::parseBet("", error), (Units{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(par::parseBet("apple=3,bar=1", error), (Units{1, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(par::parseBet("777=0,stars=1000000", error), (Units{0, 0, 1000000, 0, 0, 0, 0, 0}));
    struct Bad {
        const char* text;
        const char* says;
    };
    const Bad bad[] = {
        {"apple", "not SYMBOL=UNITS"},
        {"plum=1", "unknown bet symbol \"plum\""},
        {"Apple=1", "unknown bet symbol"},
        {"apple=1,apple=2", "given twice"},
        {"apple=-1", "whole number from 0 to 1000000"},
        {"apple=1000001", "whole number"},
        {"apple=1x", "whole number"},
        {"apple=", "whole number"},
        {"apple=1,", "not SYMBOL=UNITS"},
        {"apple=0,bar=0", "holds no unit"},
        {" apple=1", "unknown bet symbol"},
    };
    for (const auto& b : bad) {
        // Cleared so that a message left by the previous row cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(par::parseBet(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
    }
}

}  // namespace
