// The PAR sheet's exact figures against paid starts played through the machine model.
#include "app/slotmath/par_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/par_sheet.h"

namespace {

constexpr std::int64_t kStarts = 40000;
constexpr long kSeed = 20260101;
// 24 figures are checked at once, each within its 99.9 % interval, so a sound
// machine fails one for about one seed in forty; the seed is fixed, so the
// outcome is too. The tool prints the 95 % interval.
constexpr double kZ = 3.29;

par::Sheet sheetOf(const par::Player& player, const char* bet) {
    std::string error;
    const auto units = par::parseBet(bet, error);
    EXPECT_TRUE(units) << error;
    return par::parSheet(player, *units);
}

par::Player withFigures(par::Figures f, int stake) {
    par::Player p;
    p.figures = f;
    p.stake = stake;
    return p;
}

par::Player named(int selector, int stake) {
    par::Player p;
    p.selector = selector;
    p.stake = stake;
    return p;
}

struct Case {
    const char* name;
    par::Player player;
    const char* bet;
};

TEST(ParSimulation, AgreesWithTheSheetWithinTheInterval) {
    const Case cases[] = {
        {"new player", withFigures({}, 1), ""},
        // The luck lamp's diamond moves the jackpot run from table 10 to table 1.
        {"jackpot run on another table", withFigures({4, 0, 600, 60}, 1), ""},
        {"figures, stake 100", withFigures({25, 1000, 600, 60}, 100), ""},
        {"named table, narrow bet", named(4, 10), "apple=3,bar=1"},
    };
    for (const auto& c : cases) {
        const par::Sheet sheet = sheetOf(c.player, c.bet);
        const parsim::Simulation sim = parsim::simulate(sheet, kStarts, kSeed, 4);
        EXPECT_EQ(sim.starts, kStarts);
        for (const auto& f : sim.figures) {
            EXPECT_LT(std::abs(f.z), kZ) << c.name << ": " << f.key << " exact " << f.exact << " simulated "
                                         << f.simulated << " [" << f.low << ", " << f.high << "]";
            EXPECT_LE(f.low, f.simulated) << c.name << ": " << f.key;
            EXPECT_GE(f.high, f.simulated) << c.name << ": " << f.key;
        }
    }
}

// Starts played on the jackpot run's table as if it were the start's own (or any
// other table) do not agree: the check sees which table the machine drew from.
TEST(ParSimulation, DisagreesWithTheSheetOfAnotherTable) {
    const par::Sheet played = sheetOf(withFigures({4, 0, 600, 60}, 1), "");
    const par::Sheet other = sheetOf(named(1, 1), "");
    par::Sheet mixed = other;
    mixed.player = played.player;
    mixed.bet = played.bet;
    const parsim::Simulation sim = parsim::simulate(mixed, kStarts, kSeed, 4);
    int outside = 0;
    for (const auto& f : sim.figures) outside += std::abs(f.z) >= kZ;
    EXPECT_GE(outside, 3);
}

TEST(ParSimulation, TheSameSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
    const par::Sheet sheet = sheetOf(withFigures({}, 1), "");
    // Not a whole number of chunks, so the last chunk is short.
    const std::int64_t starts = 3 * parsim::kChunkStarts + 17;
    const parsim::Simulation one = parsim::simulate(sheet, starts, 5, 1);
    const parsim::Simulation many = parsim::simulate(sheet, starts, 5, 7);
    const parsim::Simulation otherSeed = parsim::simulate(sheet, starts, 6, 7);
    ASSERT_EQ(one.figures.size(), many.figures.size());
    for (std::size_t k = 0; k < one.figures.size(); ++k) {
        EXPECT_EQ(one.figures[k].simulated, many.figures[k].simulated) << one.figures[k].key;
        EXPECT_EQ(one.figures[k].low, many.figures[k].low) << one.figures[k].key;
    }
    EXPECT_NE(one.figures[0].simulated, otherSeed.figures[0].simulated);
    EXPECT_EQ(one.starts, starts);
}

TEST(ParSimulation, RefusesABetTheMachineCannotTake) {
    std::string error;
    EXPECT_FALSE(parsim::unsupported(*par::parseBet("apple=999,bar=999", error)));
    const auto why = parsim::unsupported(*par::parseBet("apple=1000", error));
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("999"), std::string::npos);
}

}  // namespace
