/*
 * Checks the board's fixed data and the rules computed from it: where the lamps sit, what a lamp
 * pays, how the symbols are spread, and how the light walks to its stop. Payout tests feed bets
 * per slot through the lamp table, while the table tests hold that same table against the odds and
 * against literal counts. The walk tests keep lamp and phase in local variables that stepRun
 * advances in place, so each call continues from the one before. No state passes from one test to
 * another.
 */
#include "core/board.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using board::LampKind;
using board::Units;

// Braces zero the other slots, so a payout can come only from the slot named here.
Units only(int slot, int units) {
    Units u{};
    u[slot] = units;
    return u;
}

TEST(LampPosition, CornersAndSidesSitOnTheRing) {
    struct Case {
        int lamp;
        board::LampCentre centre;
    };
    // Lamps 0, 7, 11 and 18 are the corners. The top side runs from 264 to 747 in seven steps of
    // 69 and the right side from 52 to 328 in four of 69, which makes 22 lamps in all.
    const Case cases[] = {
        {0, {264, 52}},   {7, {747, 52}},   {8, {747, 121}},  {11, {747, 328}},
        {12, {678, 328}}, {18, {264, 328}}, {19, {264, 259}}, {21, {264, 121}},
    };
    for (const auto& c : cases) EXPECT_EQ(board::lampPosition(c.lamp), c.centre) << "lamp " << c.lamp;
}

TEST(LampPosition, NeighboursAreOnePitchApartAllRoundTheRing) {
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        const auto a = board::lampPosition(lamp);
        // The remainder closes the ring by pairing lamp 21 with lamp 0.
        const auto b = board::lampPosition((lamp + 1) % board::kLampCount);
        EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.d - b.d), board::kLampPitch) << "lamp " << lamp;
    }
}

TEST(LampPosition, NumbersOffTheRingWrapRoundIt) {
    EXPECT_EQ(board::lampPosition(22), board::lampPosition(0));
    // Negative numbers need care: in C++ -1 % 22 is -1, not 21, so a bare remainder would not land
    // on the ring.
    EXPECT_EQ(board::lampPosition(-1), board::lampPosition(21));
    EXPECT_EQ(board::lampPosition(47), board::lampPosition(3));
}

TEST(Payout, PaysTheUnitsOnTheLampsSlotTimesItsMultiplier) {
    struct Case {
        int lamp;
        Units units;
        long long expected;
    };
    // Lamps of one symbol can pay differently: three units on the bar give 3 * 100 = 300 at lamp 4
    // but 3 * 50 = 150 at lamp 3.
    const Case cases[] = {
        {4, only(board::kBar, 3), 300},          {3, only(board::kBar, 3), 150},
        {13, only(board::k777, 7), 14},          {15, only(board::k777, 7), 210},
        {6, only(board::kApple, 1), 4},          {10, only(board::kApple, 1), 4},
        {19, only(board::kApple, 1), 4},         {0, only(board::kOrange, 2), 10},
        {21, only(board::kBell, 5), 10},         {1, only(board::kBell, 5), 50},
        {18, only(board::kStars, 9999), 199980}, {7, only(board::kWatermelon, 1), 15},
    };
    for (const auto& c : cases) EXPECT_EQ(board::payout(c.lamp, c.units), c.expected) << "lamp " << c.lamp;
}

TEST(Payout, NothingWithoutABetOnTheSlotWhateverTheOthersHold) {
    Units all{};
    all.fill(50);
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        // Special lamps carry slot -1, which must not be used as an index into the bets below.
        if (board::isSpecialLamp(lamp)) continue;
        Units others = all;
        others[board::kLamps[lamp].slot] = 0;
        EXPECT_EQ(board::payout(lamp, others), 0) << "lamp " << lamp;
        others[board::kLamps[lamp].slot] = -3;
        EXPECT_EQ(board::payout(lamp, others), 0) << "negative bet, lamp " << lamp;
    }
}

TEST(Payout, SpecialLampsAndNumbersOffTheRingPayNothing) {
    Units all{};
    all.fill(10);
    // Lamps 9, 14 and 20 are the special ones. Unlike lampPosition, payout does not wrap: 22 pays
    // nothing instead of counting as lamp 0.
    for (const int lamp : {9, 14, 20, -1, 22, 1000})
        EXPECT_EQ(board::payout(lamp, all), 0) << "lamp " << lamp;
}

TEST(Payout, LargeBetsDoNotOverflow) {
    // The bet still fits a 32-bit int, but 2,000,000,000 * 100 does not, so the product has to be
    // formed in 64 bits.
    EXPECT_EQ(board::payout(4, only(board::kBar, 2'000'000'000)), 200'000'000'000LL);
}

TEST(BoardTables, BigLampsPayTheOddsSmallOnesTwo) {
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        const auto& l = board::kLamps[lamp];
        switch (l.kind) {
            case LampKind::kBig: {
                const int odds = board::kBetSymbols[l.slot].odds;
                // Lamp 4 is the one big lamp that pays twice its symbol's odds.
                EXPECT_EQ(l.multiplier, lamp == 4 ? 2 * odds : odds) << "lamp " << lamp;
                break;
            }
            case LampKind::kSmall:
                EXPECT_EQ(l.multiplier, 2) << "lamp " << lamp;
                break;
            case LampKind::kChance:
            case LampKind::kLuck:
                EXPECT_TRUE(board::isSpecialLamp(lamp)) << "lamp " << lamp;
                EXPECT_EQ(l.slot, -1) << "lamp " << lamp;
                break;
        }
    }
}

TEST(BoardTables, LampsPerSymbol) {
    struct Count {
        int big = 0;
        int small = 0;
    };
    Count counts[board::kSlotCount];
    int chance = 0;
    int luck = 0;
    for (const auto& l : board::kLamps) {
        if (l.kind == LampKind::kBig) ++counts[l.slot].big;
        if (l.kind == LampKind::kSmall) ++counts[l.slot].small;
        chance += l.kind == LampKind::kChance;
        luck += l.kind == LampKind::kLuck;
    }
    // Each pair is big, then small, in slot order. The sums are 14 big and 5 small, which with two
    // chance lamps and one luck lamp fill the 22 places.
    const Count expected[board::kSlotCount] = {{2, 0}, {1, 1}, {1, 1}, {1, 1},
                                               {2, 1}, {2, 1}, {2, 0}, {3, 0}};
    for (int slot = 0; slot < board::kSlotCount; ++slot) {
        EXPECT_EQ(counts[slot].big, expected[slot].big) << board::kBetSymbols[slot].symbol;
        EXPECT_EQ(counts[slot].small, expected[slot].small) << board::kBetSymbols[slot].symbol;
    }
    EXPECT_EQ(chance, 2);
    EXPECT_EQ(luck, 1);
    EXPECT_EQ(board::kLamps[board::kLuckLamp].kind, LampKind::kLuck);
    for (const int lamp : board::kChanceLamps) EXPECT_TRUE(board::isChanceLamp(lamp));
}

}  // namespace

// The whole walk to each stop: the waits are what a player sees as two quick
// laps and a slowing approach, then the light finishes its lap after the blinks.
TEST(RunWalk, TwoLapsThenASlowingApproachThenTheLapIsFinished) {
    for (int stop : {0, 1, 4, 5, 13, 21}) {
        int lamp = 0, phase = 0;
        std::vector<float> approach;
        int steps = 0;
        for (;;) {
            // stepRun may change the phase during the call, so the wait is filed under the phase
            // the step started in.
            const int phaseBefore = phase;
            const board::RunStep step = board::stepRun(lamp, phase, stop);
            ASSERT_FALSE(step.halted) << "stop " << stop;
            if (step.stopped) break;
            ++steps;
            if (phaseBefore == 2) approach.push_back(step.wait);
            // The longest walk here is 2 * 22 + 21 = 65 steps, so 100 is reached only if the stop
            // is missed.
            ASSERT_LT(steps, 100) << "stop " << stop << ": the walk never ends";
        }
        EXPECT_EQ(steps, 2 * board::kLampCount + stop) << "stop " << stop;
        EXPECT_EQ(lamp, stop);
        ASSERT_EQ(approach.size(), static_cast<std::size_t>(stop));
        for (int i = 0; i < stop; ++i) {
            const int reached = i + 1;
            // The last three lamps wait 0.8 and the two before them 0.4. For stop 13 that is lamps
            // 11 to 13 and lamps 9 and 10, with 0.05 for lamps 1 to 8. A stop below 5 has no fast
            // part.
            const float want = reached >= stop - 2 ? 0.8f : reached >= stop - 4 ? 0.4f : 0.05f;
            EXPECT_EQ(approach[i], want) << "stop " << stop << ", lamp " << reached;
        }
        // Finishing the lap: back to lamp 0 and ready for the next start.
        int finishing = 0;
        while (phase == board::kRunStopped) {
            ASSERT_FALSE(board::stepRun(lamp, phase, stop).halted);
            ++finishing;
        }
        // From stop 13 nine steps lead back to lamp 0; from stop 0 a whole lap of 22 is walked.
        EXPECT_EQ(finishing, board::kLampCount - stop) << "stop " << stop;
        EXPECT_EQ(lamp, 0);
        EXPECT_EQ(phase, 0);
    }
}

TEST(RunWalk, ALampOrPhaseOffTheWalkHalts) {
    struct Case {
        int lamp, phase, stop;
    };
    // In the third case lamp 9 already lies beyond stop 5 in phase 2. A halted step must also
    // leave lamp and phase as they were.
    for (const Case& c : {Case{22, 0, 5}, Case{-1, 1, 5}, Case{9, 2, 5}, Case{-1, 2, 5}, Case{0, 3, 5}}) {
        int lamp = c.lamp, phase = c.phase;
        EXPECT_TRUE(board::stepRun(lamp, phase, c.stop).halted) << c.lamp << "/" << c.phase;
        EXPECT_EQ(lamp, c.lamp);
        EXPECT_EQ(phase, c.phase);
    }
}
