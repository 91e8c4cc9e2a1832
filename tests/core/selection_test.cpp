/*
 * Pins down how a player's figures choose a weight table and how a number from 0 to 1 then chooses
 * a lamp. The selection tests use values on both sides of the borders between tables. The table
 * tests check that the weights sum to one and that the running sums are built in float, because
 * pickLamp compares against exactly those sums. The last tests feed it edge values, above all 1,
 * which can lie above a table's float total.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/board.h"
#include "core/game_logic.h"

namespace {

// Member order is that of Pselcondition's parameters, since the rows fill it by position.
struct Figures {
    int d, p, g, n;
};

struct SelectCase {
    Figures f;
    int expected;
    const char* why;
};

// Many rows come in pairs around a border, such as 499 and 500 coins or 49 and 50 runs, so a
// comparison off by one fails. From 100 diamonds up, each hundred is set against 50000 bought: 250
// / 100001 leaves 50 / 1. In the INT_MAX row 21474836 hundreds times 50000 is about 1.07e12, which
// needs arithmetic wider than 32 bits.
const SelectCase kSelectCases[] = {
    // Few diamonds: the beginner table whatever else.
    {{0, 99999, 99999, 999}, 10, "no diamonds"},
    {{4, 0, 0, 0}, 10, "four diamonds"},
    {{-7, 80000, 6000, 60}, 10, "negative diamonds"},
    // 5-19 diamonds.
    {{5, 0, 499, 50}, 6, "5-19, low band, many runs"},
    {{5, 0, 499, 49}, 0, "5-19, low band, 49 runs is not many"},
    {{12, 0, -20, 80}, 6, "5-19, negative balance is the low band"},
    {{19, 0, 500, 99}, 1, "5-19, middle band from 500"},
    {{19, 0, 4999, 0}, 1, "5-19, middle band up to 4999"},
    {{10, 0, 5000, 99}, 2, "5-19, high band"},
    // 20-39 diamonds with more than 2499 bought.
    {{20, 2500, 0, 50}, 7, "20-39 bought, low, many runs"},
    {{39, 2500, 499, 49}, 0, "20-39 bought, low"},
    {{20, 2500, 500, 50}, 4, "20-39 bought, middle"},
    {{20, 9000, 5000, 50}, 5, "20-39 bought, high"},
    // 20-39 diamonds with at most 2499 bought.
    {{25, 1000, 0, 60}, 8, "20-39, many runs, low"},
    {{25, 1000, 99999, 60}, 8, "20-39, many runs, high"},
    {{25, 2499, 0, 0}, 6, "20-39, low"},
    {{25, 2499, 600, 0}, 7, "20-39, middle"},
    {{39, -5, 5000, 49}, 8, "20-39, high"},
    // 40-79 diamonds.
    {{40, 7200, 0, 49}, 3, "40-79 bought, low"},
    {{60, 7200, 500, 0}, 4, "40-79 bought, middle"},
    {{79, 7200, 5000, 0}, 5, "40-79 bought, high"},
    {{40, 7200, 0, 50}, 6, "40-79 bought but many runs, low"},
    {{79, 9000, 4999, 50}, 7, "40-79 bought but many runs, middle"},
    {{40, 7199, 5000, 0}, 8, "40-79 too little bought, high"},
    {{40, 7199, 0, 0}, 6, "40-79 too little bought, low"},
    // 80-99 diamonds.
    {{80, 50000, 9999, 99}, 9, "80-99 up to 50000 bought"},
    {{99, 50001, 0, 50}, 8, "80-99, many runs"},
    {{80, 50001, 0, 49}, 3, "80-99, low"},
    {{80, 50001, 500, 0}, 4, "80-99, middle"},
    {{99, 60000, 5000, 0}, 5, "80-99, high"},
    // 100 diamonds and more: each hundred is worth 50000 bought.
    {{150, 40000, 600, 10}, 9, "one hundred, within 50000"},
    {{100, 50000, 0, 0}, 9, "one hundred, exactly 50000"},
    {{150, 60000, 600, 10}, 4, "150 / 60000 goes on as 50 / 10000"},
    {{100, 50001, 5000, 99}, 10, "one hundred, the rest is no diamonds"},
    {{250, 100000, 0, 0}, 9, "two hundreds, within 100000"},
    {{250, 100001, 0, 0}, 6, "250 / 100001 goes on as 50 / 1"},
    {{180, 100000, 0, 99}, 9, "180 / 100000 goes on as 80 / 50000"},
    {{199, 200000, 0, 10}, 3, "199 / 200000 goes on as 99 / 150000"},
    {{INT_MAX, INT_MAX, 0, 0}, 9, "huge figures stay within the hundreds rule"},
    {{2'000'000'000, -5, 0, 0}, 9, "a negative purchase total with many hundreds"},
};

TEST(Pselcondition, EveryRowOfTheSelection) {
    for (const auto& c : kSelectCases) {
        EXPECT_EQ(CGameLogic::Pselcondition(c.f.d, c.f.p, c.f.g, c.f.n), c.expected)
            << c.why << " (" << c.f.d << ", " << c.f.p << ", " << c.f.g << ", " << c.f.n << ")";
    }
}

TEST(Pselcondition, NoDiamondsSelectsTheBeginnerTableWhateverTheRest) {
    for (const int p : {INT_MIN, -1, 0, 2499, 2500, 7200, 50001, INT_MAX}) {
        for (const int g : {INT_MIN, 0, 499, 500, 4999, 5000, INT_MAX}) {
            for (const int n : {INT_MIN, 0, 49, 50, INT_MAX})
                EXPECT_EQ(CGameLogic::Pselcondition(0, p, g, n), 10);
        }
    }
}

TEST(SelectorFor, PropOutranksBonusWhichOutranksTheFigures) {
    const Figures f{25, 1000, 0, 60};  // selector 8
    EXPECT_EQ(CGameLogic::selectorFor(f.d, f.p, f.g, f.n, false, false), 8);
    EXPECT_EQ(CGameLogic::selectorFor(f.d, f.p, f.g, f.n, true, false), CGameLogic::kBonusSelector);
    EXPECT_EQ(CGameLogic::selectorFor(f.d, f.p, f.g, f.n, false, true), CGameLogic::kPropSelector);
    // Both flags set is the one call that shows their order; the two before it would pass
    // whichever flag came first.
    EXPECT_EQ(CGameLogic::selectorFor(f.d, f.p, f.g, f.n, true, true), CGameLogic::kPropSelector);
}

TEST(WeightTables, EachSumsToOneWithNoNegativeWeight) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        // Added in double so that the sum's own rounding does not blur the check; a float total
        // can fall short of 1, as the prop table's does.
        double total = 0;
        for (const float w : CGameLogic::tableFor(s)) {
            EXPECT_GE(w, 0.0f) << "table " << s;
            total += w;
        }
        EXPECT_NEAR(total, 1.0, 1e-6) << "table " << s;
    }
}

TEST(WeightTables, DrawsUseTheTablesOwnFloatRunningSums) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        float sum = 0.0f;
        for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
            // Must add in float and in lamp order: another type or order can round differently,
            // and the comparison below is exact.
            sum += CGameLogic::tableFor(s)[lamp];
            EXPECT_EQ(CGameLogic::sumsFor(s).at[lamp], sum) << "table " << s << " lamp " << lamp;
        }
    }
}

TEST(WeightTables, FamiliesNeverStopWhereTheyMustNot) {
    struct Case {
        const CGameLogic::Table* table;
        std::initializer_list<int> never;
    };
    const Case cases[] = {
        {&CGameLogic::g_cFruitP_EST, {3, 4, 9, 14, 20}},
        {&CGameLogic::g_cFruitP5, {9, 14, 20}},
        {&CGameLogic::g_cFruitP_daoju, {5, 8, 13, 17, 21, 9, 14, 20}},
    };
    for (const auto& c : cases) {
        for (const int lamp : c.never) EXPECT_EQ((*c.table)[lamp], 0.0f) << "lamp " << lamp;
    }
    // The beginner table is the luck lamp's best chance.
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        // Less or equal, so a table that ties with this weight passes.
        EXPECT_LE(CGameLogic::tableFor(s)[board::kLuckLamp], CGameLogic::g_cFruitP4[board::kLuckLamp]) << s;
    }
}

TEST(ToUniform, MapsTheGeneratorsRangeOntoZeroToOne) {
    EXPECT_EQ(CGameLogic::toUniform(0), 0.0f);
    EXPECT_EQ(CGameLogic::toUniform(1L << 30), 0.5f);
    EXPECT_EQ(CGameLogic::toUniform((1L << 31) - 1), 1.0f);  // rounds up in single precision
    // Floats just below 2^31 lie 128 apart, so 2^31 - 129 rounds to 2^31 - 128, the largest result
    // under 1.
    EXPECT_LT(CGameLogic::toUniform((1L << 31) - 129), 1.0f);
}

// Lamp 0 carries half, lamp 1 nothing, lamp 2 a quarter: the float total is 0.75.
constexpr auto kThreeQuarters = CGameLogic::runningSums({0.5f, 0.0f, 0.25f});

TEST(PickLamp, FirstLampWhoseRunningSumReachesU) {
    struct Case {
        float u;
        int lamp;
        const char* why;
    };
    const float above = std::nextafter(0.75f, 1.0f);
    // Lamps 0 and 1 share the running sum 0.5, so the first of them wins and lamp 1 is never
    // picked. Lamps 2 to 21 all hold 0.75, so lamp 21 comes up only past the total.
    const Case cases[] = {
        {0.0f, 0, "u = 0 is lamp 0"},
        {-0.5f, 0, "below zero is lamp 0"},
        {1e-30f, 0, "just above zero"},
        {0.5f, 0, "a running sum equal to u reaches it"},
        {std::nextafter(0.5f, 1.0f), 2, "a zero-weight lamp is skipped"},
        {0.75f, 2, "the total itself"},
        {above, 21, "above the total is the last lamp"},
        {1.0f, 21, "one, above the total"},
    };
    for (const auto& c : cases) EXPECT_EQ(CGameLogic::pickLamp(kThreeQuarters, c.u), c.lamp) << c.why;
}

TEST(PickLamp, OneAgainstATableSummingJustBelowOneStopsOnLamp21) {
    // The prop table's float total falls short of 1 and gives lamp 21 no weight.
    const auto& sums = CGameLogic::sumsFor(CGameLogic::kPropSelector);
    const float total = sums.total();
    ASSERT_LT(total, 1.0f);
    EXPECT_EQ(CGameLogic::pickLamp(sums, 1.0f), 21);
    // The total is first reached at lamp 19; lamps 20 and 21 have no weight and repeat the same
    // sum. The line above needs the fallback to lamp 21, because the generator's top values round
    // up to 1.
    EXPECT_EQ(CGameLogic::pickLamp(sums, total), 19);
}

TEST(PickLamp, NeverLeavesTheRing) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        // NaN compares false with any sum, and 2 lies beyond the totals; the lamp must still be 0
        // to 21.
        for (const float u : {0.0f, 1e-9f, 0.25f, 0.999f, 0.99999994f, 1.0f, 2.0f, INFINITY, NAN}) {
            const int lamp = CGameLogic::pickLamp(CGameLogic::sumsFor(s), u);
            EXPECT_TRUE(lamp >= 0 && lamp < board::kLampCount) << "table " << s << " u " << u;
        }
    }
}

}  // namespace
