/*
 * Checks the game's random decisions in two ways: exactly, by replaying a seed and predicting each
 * result from the raw numbers, and statistically, by comparing shares over many draws with the
 * expected chances. All of it runs on the single global state behind srand48 and lrand48, so each
 * test that draws seeds it first. The helpers that replay a seed also reseed that state.
 * Predictions are therefore taken before the seeding that precedes the calls under test, and the
 * count of consumed draws is read after those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/game_logic.h"

namespace {

using Chance = CGameLogic::CoinChance;

constexpr int kDraws = 100000;

// Within five standard deviations of the expected share: a fixed seed makes
// the check exact, the margin keeps it independent of which seed is chosen.
void expectShare(long hits, double p, const std::string& what) {
    const double share = static_cast<double>(hits) / kDraws;
    // For p = 0.5 the margin is 5 * sqrt(0.25 / 100000), about 0.0079, so shares from roughly
    // 0.492 to 0.508 pass. The tiny addend leaves room for rounding where p is 0 or 1 and the
    // deviation vanishes.
    const double margin = 5 * std::sqrt(p * (1 - p) / kDraws) + 1e-9;
    EXPECT_NEAR(share, p, margin) << what;
}

// The generator's next numbers after srand48(seed), to check how many draws a
// call consumed and which number it used.
std::vector<long> streamOf(long seed, int count) {
    // This resets the global generator and leaves it count draws further on, so callers must seed
    // again before running the code they want to compare.
    srand48(seed);
    std::vector<long> out(count);
    for (auto& r : out) r = lrand48();
    return out;
}

// How far the generator has moved since srand48(seed), up to limit draws.
int drawsConsumed(long seed, int limit) {
    // The generator's position cannot be read directly, so one more number is drawn and looked up
    // in a fresh replay. After two draws it equals stream[2] and the answer is 2. This has to come
    // before streamOf, which reseeds. A result of -1 means the number was not among the first
    // limit + 1.
    const long next = lrand48();
    const auto stream = streamOf(seed, limit + 1);
    for (int k = 0; k <= limit; ++k) {
        if (stream[k] == next) return k;
    }
    return -1;
}

// The arguments of MonteCarloPsel in calling order, with the table they must lead to. Pointing at
// the class's own table lets the expected shares follow its weights.
struct TableCase {
    int d, p, g, n;
    bool bonus, prop;
    const CGameLogic::Table* table;
};

// Rows one to three differ only in g, and so do rows four to six, which shows the step through the
// A, B and C tables. The last three have zero figures and differ only in the two flags.
const TableCase kTableCases[] = {
    {5, 0, 0, 0, false, false, &CGameLogic::g_cFruitP3_A},
    {5, 0, 500, 0, false, false, &CGameLogic::g_cFruitP3_B},
    {5, 0, 5000, 0, false, false, &CGameLogic::g_cFruitP3_C},
    {40, 7200, 0, 0, false, false, &CGameLogic::g_cFruitP_A},
    {40, 7200, 500, 0, false, false, &CGameLogic::g_cFruitP_B},
    {40, 7200, 5000, 0, false, false, &CGameLogic::g_cFruitP_C},
    {5, 0, 0, 50, false, false, &CGameLogic::g_cFruitP2_A},
    {20, 2500, 0, 50, false, false, &CGameLogic::g_cFruitP2_B},
    {25, 1000, 0, 60, false, false, &CGameLogic::g_cFruitP2_C},
    {80, 0, 0, 0, false, false, &CGameLogic::g_cFruitP_EST},
    {0, 0, 0, 0, false, false, &CGameLogic::g_cFruitP4},
    {0, 0, 0, 0, true, false, &CGameLogic::g_cFruitP5},
    {0, 0, 0, 0, true, true, &CGameLogic::g_cFruitP_daoju},
};

TEST(MonteCarloPsel, StopsFollowTheWeightsOfTheChosenTable) {
    // Seeded once for the whole test: each case continues the sequence where the previous one
    // ended, so adding or reordering rows changes the numbers the later ones get.
    srand48(20240601);
    for (const auto& c : kTableCases) {
        long hits[board::kLampCount] = {};
        for (int k = 0; k < kDraws; ++k)
            ++hits[CGameLogic::MonteCarloPsel(c.d, c.p, c.g, c.n, c.bonus, c.prop)];
        for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
            const float w = (*c.table)[lamp];
            const std::string what = "figures " + std::to_string(c.d) + "," + std::to_string(c.p) + "," +
                                     std::to_string(c.g) + "," + std::to_string(c.n) + " lamp " +
                                     std::to_string(lamp);
            // A lamp of weight zero must not come up at all; the other weights are used directly
            // as expected shares.
            if (w == 0.0f) {
                EXPECT_EQ(hits[lamp], 0) << what;
            } else {
                expectShare(hits[lamp], w, what);
            }
        }
    }
}

TEST(MonteCarloPsel, UsesExactlyOneNumberAsTheUniform) {
    constexpr long kSeed = 77;
    // Taken before the loop because streamOf reseeds; each case then starts again from the same
    // seed and meets the same 200 numbers.
    const auto stream = streamOf(kSeed, 200);
    for (const auto& c : kTableCases) {
        srand48(kSeed);
        for (int k = 0; k < 200; ++k) {
            // The expected lamp is rebuilt from the raw number: turned into a uniform value, then
            // looked up in the running sums of the table the case names.
            ASSERT_EQ(
                CGameLogic::MonteCarloPsel(c.d, c.p, c.g, c.n, c.bonus, c.prop),
                CGameLogic::pickLamp(CGameLogic::runningSums(*c.table), CGameLogic::toUniform(stream[k])))
                << "draw " << k;
        }
        // Looking as far as 250 lets a call that draws more than once show up as a larger count,
        // not just as a failed lookup.
        EXPECT_EQ(drawsConsumed(kSeed, 250), 200);
    }
}

TEST(ShootMonteCarlo, FirstUseOfThePropAlwaysGivesFiveAfterOneDraw) {
    for (const bool propOn : {false, true}) {
        for (long seed = 1; seed <= 20; ++seed) {
            srand48(seed);
            // The answer is fixed, yet one number is still used up. Dropping that draw would keep
            // the result but shift every later draw of a seeded session.
            EXPECT_EQ(CGameLogic::ShootMonteCarlo(true, propOn), 5);
            EXPECT_EQ(drawsConsumed(seed, 3), 1) << "seed " << seed;
        }
    }
}

TEST(ShootMonteCarlo, PropInUseGivesFourOrFiveFromTheSecondNumber) {
    for (long seed = 1; seed <= 50; ++seed) {
        const auto stream = streamOf(seed, 2);
        srand48(seed);
        // The first number is drawn but does not affect the result; only the parity of the second
        // decides.
        EXPECT_EQ(CGameLogic::ShootMonteCarlo(false, true), stream[1] % 2 == 0 ? 4 : 5) << "seed " << seed;
        EXPECT_EQ(drawsConsumed(seed, 3), 2) << "seed " << seed;
    }
    srand48(99);
    long fours = 0;
    for (int k = 0; k < kDraws; ++k) {
        const int r = CGameLogic::ShootMonteCarlo(false, true);
        ASSERT_TRUE(r == 4 || r == 5);
        fours += r == 4;
    }
    expectShare(fours, 0.5, "fours");
}

TEST(ShootMonteCarlo, WithoutThePropAQuarterGiveOneAndTheRestASixSidedDie) {
    // u >= 0.75 gives 1 after one draw; otherwise a second draw m of 6 gives
    // -1 for m = 0 and m itself for 1-5.
    for (long seed = 1; seed <= 100; ++seed) {
        const auto stream = streamOf(seed, 2);
        const bool die = CGameLogic::toUniform(stream[0]) < 0.75f;
        // Worked out even when no second draw takes place; it counts only in the die branch below.
        const long m = stream[1] % 6;
        srand48(seed);
        EXPECT_EQ(CGameLogic::ShootMonteCarlo(false, false), !die     ? 1
                                                             : m == 0 ? -1
                                                                      : static_cast<int>(m))
            << "seed " << seed;
        EXPECT_EQ(drawsConsumed(seed, 3), die ? 2 : 1) << "seed " << seed;
    }
    srand48(4242);
    std::map<int, long> hits;
    for (int k = 0; k < kDraws; ++k) ++hits[CGameLogic::ShootMonteCarlo(false, false)];
    // The size must be read before the lookups below, since operator[] on a map adds a missing key
    // and would hide a result that never came up.
    EXPECT_EQ(hits.size(), 6u);
    expectShare(hits[-1], 0.125, "-1");
    // One is reached in two ways: a quarter directly, plus a sixth of the remaining three
    // quarters, 0.25 + 0.125 = 0.375. Each other result has only the 0.125 from the die.
    expectShare(hits[1], 0.375, "1");
    for (const int r : {2, 3, 4, 5}) expectShare(hits[r], 0.125, std::to_string(r));
}

TEST(CoinChance, ByTableBandAndStreak) {
    struct Case {
        int selector;
        Chance n1, n2, n3, n4, n5, n9;
    };
    // Selectors are tested at the ends of their bands: 0 and 2, 3 and 5, 6 and 8, 10 and 12.
    // Selector 9 stands alone, and -1 is treated like the last band. Equal values at streaks 5 and
    // 9 show that the chance has stopped falling.
    const Case cases[] = {
        {0, Chance::kTwoThirds, Chance::kTwoThirds, Chance::kTwoThirds, Chance::kHalf, Chance::kThird,
         Chance::kThird},
        {2, Chance::kTwoThirds, Chance::kTwoThirds, Chance::kTwoThirds, Chance::kHalf, Chance::kThird,
         Chance::kThird},
        {3, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kThird, Chance::kQuarter, Chance::kQuarter},
        {5, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kThird, Chance::kQuarter, Chance::kQuarter},
        {6, Chance::kThird, Chance::kThird, Chance::kQuarter, Chance::kQuarter, Chance::kQuarter,
         Chance::kQuarter},
        {8, Chance::kThird, Chance::kThird, Chance::kQuarter, Chance::kQuarter, Chance::kQuarter,
         Chance::kQuarter},
        {9, Chance::kNever, Chance::kNever, Chance::kNever, Chance::kNever, Chance::kNever, Chance::kNever},
        {10, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf},
        {12, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf},
        {-1, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf, Chance::kHalf},
    };
    for (const auto& c : cases) {
        const std::pair<int, Chance> byStreak[] = {{1, c.n1}, {2, c.n2}, {3, c.n3},
                                                   {4, c.n4}, {5, c.n5}, {9, c.n9}};
        for (const auto& [streak, chance] : byStreak) {
            EXPECT_EQ(CGameLogic::coinChance(c.selector, streak), chance)
                << "selector " << c.selector << " streak " << streak;
        }
        // Streaks of zero or less count as the first round.
        EXPECT_EQ(CGameLogic::coinChance(c.selector, 0), c.n1) << "streak 0, selector " << c.selector;
        EXPECT_EQ(CGameLogic::coinChance(c.selector, -4), c.n1) << "streak -4, selector " << c.selector;
    }
}

TEST(PlayerWins, EachChanceTestsItsOwnNumber) {
    struct Case {
        Chance chance;
        // a has 2 values, b has 3 and c has 4, hence 24. The count is the chance times 24, so two
        // thirds gives 16 and a quarter gives 6.
        int winning;  // of the 24 combinations of a, b, c
        long a, b, c;
        bool wins;
    };
    // The losing rows carry numbers that would win under other chances. Half loses with b = 2 and
    // c = 3, which win for a third and a quarter, so testing the wrong number would show. The row
    // for kNever holds the winning numbers of half, a third and a quarter at once.
    const Case cases[] = {
        {Chance::kHalf, 12, 0, 1, 1, true},      {Chance::kHalf, 12, 1, 2, 3, false},
        {Chance::kThird, 8, 1, 2, 0, true},      {Chance::kThird, 8, 0, 1, 3, false},
        {Chance::kTwoThirds, 16, 1, 1, 0, true}, {Chance::kTwoThirds, 16, 0, 2, 3, false},
        {Chance::kQuarter, 6, 1, 0, 3, true},    {Chance::kQuarter, 6, 0, 2, 2, false},
        {Chance::kNever, 0, 0, 2, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CGameLogic::playerWins(c.chance, c.a, c.b, c.c), c.wins)
            << static_cast<int>(c.chance) << " with " << c.a << c.b << c.c;
        int winning = 0;
        for (long a = 0; a < 2; ++a) {
            for (long b = 0; b < 3; ++b) {
                for (long cc = 0; cc < 4; ++cc) winning += CGameLogic::playerWins(c.chance, a, b, cc);
            }
        }
        EXPECT_EQ(winning, c.winning) << static_cast<int>(c.chance);
    }
}

TEST(PirateCoin, DrawsThreeNumbersAndTestsTheOneItsChanceNames) {
    // Selector 0 at streak 1 is two thirds: the player wins when the second number mod 3 is 0 or 1.
    for (long seed = 1; seed <= 60; ++seed) {
        const auto stream = streamOf(seed, 3);
        srand48(seed);
        const int face = static_cast<int>(seed % 2);
        const bool wins = stream[1] % 3 <= 1;
        // A lost toss returns the opposite face, so the same seed gives complementary coins for
        // the two faces.
        EXPECT_EQ(CGameLogic::PirateCoin(face, 5, 0, 0, 1, 0), wins ? face : 1 - face) << "seed " << seed;
        // All three numbers are drawn although only one decides, so the chance in force does not
        // change how far the generator moves.
        EXPECT_EQ(drawsConsumed(seed, 4), 3) << "seed " << seed;
    }
}

TEST(PirateCoin, WinsAsOftenAsTheChanceSays) {
    struct Case {
        int d, p, g, n;
        int streak;
        double chance;
    };
    // The selectors noted here match the zero-based positions of the same figures in kTableCases,
    // and the chances agree with the streak columns of the CoinChance test.
    const Case cases[] = {
        {5, 0, 0, 0, 1, 2.0 / 3},         // selector 0
        {5, 0, 5000, 0, 4, 1.0 / 2},      // selector 2
        {40, 7200, 500, 0, 2, 1.0 / 2},   // selector 4
        {40, 7200, 0, 0, 4, 1.0 / 3},     // selector 3
        {40, 7200, 5000, 0, 7, 1.0 / 4},  // selector 5
        {5, 0, 0, 50, 1, 1.0 / 3},        // selector 6
        {25, 1000, 0, 60, 3, 1.0 / 4},    // selector 8
        {0, 0, 0, 0, 5, 1.0 / 2},         // selector 10
        {80, 0, 0, 0, 1, 0.0},            // selector 9
    };
    srand48(31337);
    for (const auto& c : cases) {
        // Both faces are tried because a coin that favoured one side, instead of the player's
        // choice, could still pass with a single face.
        for (const int face : {0, 1}) {
            long wins = 0;
            for (int k = 0; k < kDraws; ++k) {
                // The streak comes before n here, whereas MonteCarloPsel takes n straight after g.
                const int got = CGameLogic::PirateCoin(face, c.d, c.p, c.g, c.streak, c.n);
                ASSERT_TRUE(got == 0 || got == 1);
                wins += got == face;
            }
            const std::string what = "figures " + std::to_string(c.d) + "," + std::to_string(c.p) + "," +
                                     std::to_string(c.g) + "," + std::to_string(c.n) + " streak " +
                                     std::to_string(c.streak) + " face " + std::to_string(face);
            if (c.chance == 0.0) {
                EXPECT_EQ(wins, 0) << what;
            } else {
                expectShare(wins, c.chance, what);
            }
        }
    }
}

TEST(PirateCoin, AFaceOtherThanZeroCountsAsOne) {
    for (const int face : {2, -1, 7}) {
        srand48(8);
        std::vector<int> asOne(40);
        // The reference run with face 1. Reseeding before the second run gives both the same
        // numbers, so only the face differs. A loss must then return 0, not 1 - face, which would
        // be -1 for face 2.
        for (auto& coin : asOne) coin = CGameLogic::PirateCoin(1, 40, 7200, 0, 4, 0);
        srand48(8);
        for (int k = 0; k < 40; ++k)
            EXPECT_EQ(CGameLogic::PirateCoin(face, 40, 7200, 0, 4, 0), asOne[k]) << face;
    }
}

TEST(Draws, TheSameSeedReplaysTheSameSession) {
    auto session = [](long seed) {
        srand48(seed);
        std::vector<int> out;
        // The different remainders switch bonus, prop and coin tosses on in changing combinations,
        // so the session passes through many argument mixes.
        for (int round = 0; round < 300; ++round) {
            const int lamp =
                CGameLogic::MonteCarloPsel(25, 3000, 700, round, round % 7 == 0, round % 11 == 0);
            out.push_back(lamp);
            // Whether this call happens depends on the lamp just drawn, so the numbers used per
            // round vary. One draw too many or too few would shift the rest of the session.
            if (board::isChanceLamp(lamp))
                out.push_back(CGameLogic::ShootMonteCarlo(round % 13 == 0, round % 2 == 0));
            if (round % 5 == 0)
                out.push_back(CGameLogic::PirateCoin(round % 2, 25, 3000, 700, round % 6, round));
        }
        return out;
    };
    const auto first = session(123456);
    EXPECT_EQ(session(123456), first);
    // A neighbouring seed must give another session; otherwise results that ignored the generator
    // would pass the replay check too.
    EXPECT_NE(session(123457), first);
}

}  // namespace
