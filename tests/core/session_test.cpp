// Sessions of a bankroll on the machine model against the exact sheet and the
// exact chain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/slotmath/session_exact.h"
#include "app/slotmath/session_simulation.h"
#include "core/par_sheet.h"

namespace {

using Rule = session::DoubleUpRule;

session::Settings settingsOf(const char* bet, int stake, std::optional<int> selector, Rule rule) {
    session::Settings s;
    std::string error;
    s.bet = *par::parseBet(bet, error);
    s.stake = stake;
    s.selector = selector;
    s.doubleUp = rule;
    s.coins = 10 * s.cost();
    s.stopAt = 20 * s.cost();
    s.startLimit = 2000;
    s.sessions = 2000;
    s.seed = 20260102;
    return s;
}

double meanOf(const par::Distribution& d) {
    double m = 0;
    for (const auto& [x, p] : d) m += static_cast<double>(x) * p;
    return m;
}

// The sheet's return per unit bet (with the double-up's best rule, or without
// it) is what a start changes the balance by, less the bet; the sessions'
// starts must show it within their interval, whatever stops the sessions.
TEST(Session, TheMeanChangePerStartIsTheSheets) {
    struct Case {
        const char* name;
        session::Settings settings;
        bool withDoubleUp;
    };
    const Case cases[] = {
        {"table 4, take", settingsOf("", 1, 4, {Rule::Kind::Take, 0}), false},
        // Three flips at two in three: the double-up nearly doubles the return.
        {"table 1, best rule", settingsOf("", 1, 1, {Rule::Kind::Best, 0}), true},
        {"beginner table, stake 10, narrow bet", settingsOf("apple=3,bar=1", 10, 10, {Rule::Kind::Take, 0}),
         false},
    };
    for (const auto& c : cases) {
        const auto& s = c.settings;
        const par::Sheet sheet = par::parSheet(par::Player{std::nullopt, *s.selector, s.stake}, s.bet);
        const double perUnit = c.withDoubleUp ? sheet.start.returnWithDoubleUp : sheet.start.payout.mean;
        const double exact = static_cast<double>(s.cost()) * (perUnit - 1);
        EXPECT_NEAR(meanOf(session::startChange(s)), exact, 1e-9 * s.cost()) << c.name;

        const session::Summary summary = session::summarize(s, session::play(s, 4));
        EXPECT_LE(summary.changePerStart.interval.low, exact)
            << c.name << ": " << summary.changePerStart.value;
        EXPECT_GE(summary.changePerStart.interval.high, exact)
            << c.name << ": " << summary.changePerStart.value;
    }
}

// The check sees a wrong rule: the best rule's sessions are not those of taking.
TEST(Session, AnotherRuleIsOutsideTheInterval) {
    const session::Settings best = settingsOf("", 1, 1, {Rule::Kind::Best, 0});
    session::Settings take = best;
    take.doubleUp = {Rule::Kind::Take, 0};
    const session::Summary summary = session::summarize(best, session::play(best, 4));
    const double takeChange = meanOf(session::startChange(take));
    EXPECT_TRUE(takeChange < summary.changePerStart.interval.low ||
                takeChange > summary.changePerStart.interval.high)
        << takeChange << " in [" << summary.changePerStart.interval.low << ", "
        << summary.changePerStart.interval.high << "]";
}

// A table of two lamps: with one unit on bell, the bell's small lamp pays 2 and
// lamp 0 pays nothing, a walk of +1 and -1 whose ruin has a closed form.
TEST(SessionExact, AFairishWalkIsTheGamblersRuin) {
    par::Tables weights = par::builtOdds().weights;
    weights[3].fill(0);
    weights[3][0] = 0.5f;
    weights[3][21] = 0.5f;
    session::Settings s = settingsOf("bell=1", 1, 3, {Rule::Kind::Take, 0});
    s.odds = par::oddsOf(weights);
    s.coins = 5;
    s.stopAt = 12;
    const par::TableSheet t = par::tableSheet(3, s.bet, s.odds);
    const double q = static_cast<double>(t.lampCount[0]) / par::kValues;  // a loss
    // (1 - r^5) / (1 - r^12) for r = q / (1 - q), written so that r near 1 loses no digits.
    const double logRatio = std::log1p((2 * q - 1) / (1 - q));
    const double reach = std::expm1(5 * logRatio) / std::expm1(12 * logRatio);

    std::string whyNot;
    const auto exact = session::exactSession(s, whyNot);
    ASSERT_TRUE(exact) << whyNot;
    EXPECT_NEAR(exact->reached, reach, 1e-12);
    EXPECT_NEAR(exact->survival.back(), exact->reached + exact->limit, 1e-12);  // not bust
    // Five losses in a row are the only bust within five starts.
    EXPECT_NEAR(1 - exact->survival[5], std::pow(q, 5), 1e-15);
    EXPECT_EQ(exact->survival[4], 1);
    EXPECT_NEAR(exact->changePerStart, 1 - 2 * q, 1e-15);
}

// Where the chain is worked out, the sessions agree with it.
TEST(SessionExact, TheSimulationAgreesWithTheChain) {
    session::Settings s = settingsOf("", 1, 1, {Rule::Kind::Best, 0});
    s.coins = 30;
    s.stopAt = 60;
    std::string whyNot;
    const auto exact = session::exactSession(s, whyNot);
    ASSERT_TRUE(exact) << whyNot;
    const session::Summary sim = session::summarize(s, session::play(s, 4));
    const std::pair<const char*, std::pair<session::Estimate, double>> figures[] = {
        {"reach", {sim.reached, exact->reached}},
        {"bust within 50", {sim.bustWithin[0], exact->bustWithin[0]}},
        {"bust within 100", {sim.bustWithin[1], exact->bustWithin[1]}},
        {"mean starts", {sim.meanStarts, exact->meanStarts}},
    };
    for (const auto& [name, f] : figures) {
        EXPECT_LE(f.first.interval.low, f.second) << name << " simulated " << f.first.value;
        EXPECT_GE(f.first.interval.high, f.second) << name << " simulated " << f.first.value;
    }
}

TEST(SessionExact, SaysWhyNotWhereTheChainIsNotSmall) {
    struct Case {
        const char* name;
        std::optional<int> selector;
        std::optional<std::int64_t> stopAt;
        const char* says;
    };
    const Case cases[] = {
        {"the figures choose the tables", std::nullopt, 1000, "follows the player's figures"},
        {"no stop", 4, std::nullopt, "no upper end"},
        {"too many balances", 4, 100000000, "too many for one start"},
    };
    for (const auto& c : cases) {
        session::Settings s = settingsOf("", 1, c.selector, {Rule::Kind::Take, 0});
        s.coins = 100;
        s.stopAt = c.stopAt;
        std::string whyNot;
        EXPECT_FALSE(session::exactSession(s, whyNot)) << c.name;
        EXPECT_NE(whyNot.find(c.says), std::string::npos) << c.name << ": " << whyNot;
    }
}

TEST(Session, TheSameSeedPlaysTheSameSessionsOnAnyNumberOfThreads) {
    session::Settings s = settingsOf("", 1, std::nullopt, {Rule::Kind::Flips, 2});
    s.sessions = 37;  // not a whole number of the threads' batches
    const auto one = session::play(s, 1);
    const auto many = session::play(s, 7);
    ASSERT_EQ(one.size(), 37u);
    bool allSame = true;
    for (std::size_t k = 0; k < one.size(); ++k) {
        EXPECT_EQ(one[k].starts, many[k].starts) << k;
        EXPECT_EQ(one[k].balance, many[k].balance) << k;
        EXPECT_EQ(one[k].end, many[k].end) << k;
        allSame = allSame && one[k].starts == one[0].starts;
    }
    EXPECT_FALSE(allSame);  // each session its own stream
    s.seed += 1;
    const auto other = session::play(s, 7);
    EXPECT_NE(other[0].starts * 1000003 + other[0].balance, one[0].starts * 1000003 + one[0].balance);
}

// How a session ends: the stop, the bust (the bet no longer paid, coins may be
// left) and the start limit, each where the settings put it.
TEST(Session, EndsAtTheStopTheBustOrTheLimit) {
    session::Settings s = settingsOf("", 1, std::nullopt, {Rule::Kind::Take, 0});
    s.startLimit = 40;
    s.sessions = 300;
    for (const auto& p : session::play(s, 2)) {
        switch (p.end) {
            case session::End::Reached:
                EXPECT_GE(p.balance, *s.stopAt);
                break;
            case session::End::Bust:
                EXPECT_LT(p.balance, s.cost());
                EXPECT_GE(p.balance, 0);
                break;
            case session::End::Limit:
                EXPECT_EQ(p.starts, s.startLimit);
                EXPECT_GE(p.balance, s.cost());
                break;
        }
        EXPECT_LE(p.starts, s.startLimit);
        EXPECT_GE(p.starts, 1);
    }
    EXPECT_TRUE(session::unplayable(settingsOf("", 1, 4, {})).value_or("").empty());
    s.coins = s.cost() - 1;
    EXPECT_NE(session::unplayable(s).value_or("").find("does not pay one start"), std::string::npos);
    s.coins = *s.stopAt;
    EXPECT_NE(session::unplayable(s).value_or("").find("--stop-at must be above"), std::string::npos);
}

}  // namespace
