// The draw's look-up against the plain walk over float sums it replaces.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "core/game_logic.h"

namespace {

constexpr long kLastValue = static_cast<long>(CGameLogic::kDrawValues - 1);

// The draw as written down: add weights in float until the sum reaches u.
int walkedLamp(const CGameLogic::Table& table, long r) {
    const float u = static_cast<float>(r) * 0x1p-31f;
    float sum = 0.0f;
    int i = 0;
    while (sum < u && i < board::kLampCount) sum += table[i++];
    return i == 0 ? 0 : i - 1;
}

// A sweep across the whole range, the values next to every lamp end, next to
// the look-up's block edges, and the top where the float rounds up to 1.
std::vector<long> valuesToCheck(int selector) {
    std::vector<long> values;
    for (long r = 0; r <= kLastValue; r += 4093) values.push_back(r);
    auto around = [&](long v) {
        for (long d = -2; d <= 2; ++d) {
            if (v + d >= 0 && v + d <= kLastValue) values.push_back(v + d);
        }
    };
    for (const std::int32_t end : CGameLogic::endsFor(selector).at) around(end);
    for (std::int64_t edge = 0; edge <= CGameLogic::kDrawValues; edge += std::int64_t{1} << 21)
        around(static_cast<long>(edge));
    for (long r = kLastValue - 300; r <= kLastValue; ++r) values.push_back(r);
    return values;
}

TEST(FastDraw, EveryValueStopsOnTheLampOfTheFloatWalk) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        const CGameLogic::Table& table = CGameLogic::tableFor(s);
        long mismatches = 0;
        for (const long r : valuesToCheck(s)) {
            const int walked = walkedLamp(table, r);
            if (CGameLogic::stopLampOf(s, r) != walked && ++mismatches <= 5) {
                ADD_FAILURE() << "selector " << s << " value " << r << ": look-up "
                              << CGameLogic::stopLampOf(s, r) << ", walk " << walked;
            }
        }
        EXPECT_EQ(mismatches, 0) << "selector " << s;
    }
}

TEST(FastDraw, EachEndIsTheLastValueOfItsLamp) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        const auto& ends = CGameLogic::endsFor(s).at;
        for (int lamp = 0; lamp + 1 < board::kLampCount; ++lamp) {
            EXPECT_LE(walkedLamp(CGameLogic::tableFor(s), ends[lamp]), lamp) << s << " " << lamp;
            if (ends[lamp] < kLastValue) {
                EXPECT_GT(walkedLamp(CGameLogic::tableFor(s), ends[lamp] + 1L), lamp) << s << " " << lamp;
            }
        }
    }
}

TEST(FastDraw, ValuesOutsideTheGeneratorsRangeCountAsTheNearest) {
    for (int s = 0; s < CGameLogic::kTableCount; ++s) {
        EXPECT_EQ(CGameLogic::stopLampOf(s, -1), CGameLogic::stopLampOf(s, 0)) << s;
        EXPECT_EQ(CGameLogic::stopLampOf(s, LONG_MIN), CGameLogic::stopLampOf(s, 0)) << s;
        EXPECT_EQ(CGameLogic::stopLampOf(s, kLastValue + 1L), CGameLogic::stopLampOf(s, kLastValue)) << s;
        EXPECT_EQ(CGameLogic::stopLampOf(s, LONG_MAX), CGameLogic::stopLampOf(s, kLastValue)) << s;
    }
    EXPECT_EQ(CGameLogic::stopLampOf(99, 5), CGameLogic::stopLampOf(CGameLogic::kFallbackSelector, 5));
}

// The draw keeps the last figures' table: every figure on its own must still
// move the draw to the table its new value selects.
TEST(FastDraw, ChangedFiguresSwitchTheTableAtTheNextDraw) {
    struct Step {
        int d, p, g, n;
        bool bonus, prop;
    };
    const Step steps[] = {
        {0, 0, 0, 0, false, false},        // 10
        {5, 0, 0, 0, false, false},        // diamonds: 0
        {5, 0, 500, 0, false, false},      // coins: 1
        {5, 0, 500, 0, true, false},       // bonus table, figures kept
        {5, 0, 500, 0, false, false},      // back to 1
        {5, 0, 499, 49, false, false},     // still 0: the low band, not many runs
        {5, 0, 499, 50, false, false},     // runs: 6
        {5, 0, 0, 50, false, false},       // 6
        {25, 3000, 0, 50, false, false},   // 7
        {25, 1000, 0, 50, false, false},   // bought: 8
        {25, 1000, 0, 50, false, true},    // prop table
        {150, 1000, 0, 50, false, false},  // 9
        {150, 60000, 600, 10, false, false}, {0, 0, 0, 0, false, false},
    };
    constexpr long kSeed = 4711;
    constexpr int kRounds = 5;
    srand48(kSeed);
    std::vector<long> stream(std::size(steps) * kRounds * 3 + 1);
    for (auto& r : stream) r = lrand48();
    srand48(kSeed);
    std::size_t k = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const Step& st : steps) {
            const int selector = CGameLogic::selectorFor(st.d, st.p, st.g, st.n, st.bonus, st.prop);
            // Drawn again with the same figures, and once more after the other entry point.
            for (int again = 0; again < 3; ++again, ++k) {
                const int lamp =
                    again == 1 ? CGameLogic::NomalMonteCarloPsel(st.d, st.p, st.g, st.n, st.bonus, st.prop)
                               : CGameLogic::MonteCarloPsel(st.d, st.p, st.g, st.n, st.bonus, st.prop);
                ASSERT_EQ(lamp, walkedLamp(CGameLogic::tableFor(selector), stream[k]))
                    << "figures " << st.d << "," << st.p << "," << st.g << "," << st.n << " draw " << k;
            }
        }
    }
    // One number a draw, no more.
    EXPECT_EQ(lrand48(), stream[k]);
}

}  // namespace
