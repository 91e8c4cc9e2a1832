#pragma once
// Sessions of a player with a bankroll: paid starts through the machine model
// (game/machine.h) until the player cannot pay the bet again (bust), has
// reached a target balance, or has played a start limit. The purchase offer
// the machine makes on an empty balance is declined, and the prop is never
// switched on.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/slotmath/intervals.h"
#include "core/par_sheet.h"

namespace session {

// What the player does with a big win held for the double-up. The face picked
// does not change the odds.
struct DoubleUpRule {
    enum class Kind { Take, Best, Flips };
    Kind kind = Kind::Take;
    int flips = 0;  // Kind::Flips: flip until this many right guesses, then take
    std::string text() const;
};

struct Settings {
    std::int64_t coins = 0;  // the bankroll
    int stake = 1;           // 1, 10 or 100; the stand-alone machine, so no room pool
    board::Units bet{};
    std::optional<std::int64_t> stopAt;  // the player stops on reaching this balance
    std::int64_t startLimit = 10000;
    std::int64_t sessions = 10000;
    long seed = 1;
    // A named table for every draw of the player's table and every flip; without
    // it the machine's own figures select them as they change, as in the game.
    std::optional<int> selector;
    DoubleUpRule doubleUp;
    par::Odds odds = par::builtOdds();
    std::int64_t cost() const { return par::unitsBet(bet) * stake; }
};

// Why the settings cannot be played, or nothing.
std::optional<std::string> unplayable(const Settings& settings);

enum class End { Bust, Reached, Limit };
struct Played {
    std::int64_t starts = 0;
    std::int64_t balance = 0;  // at the end
    End end = End::Bust;
};

// Session k draws from stream k of the seed, so the sessions are the same on
// any number of threads (at least one).
std::vector<Played> play(const Settings& settings, int threads);

// Busts within these many starts are counted.
inline constexpr std::array<std::int64_t, 3> kBustWithin{50, 100, 500};
// Quantiles of the session length and of the end balance.
inline constexpr std::array<double, 5> kLengthQuantiles{0.1, 0.25, 0.5, 0.75, 0.9};
inline constexpr std::array<double, 3> kBalanceQuantiles{0.25, 0.5, 0.75};

struct Estimate {
    double value = 0;
    slotmath::Interval interval;  // 95 %
};

// What the sessions show, each figure with its interval.
struct Summary {
    std::int64_t sessions = 0;
    Estimate reached;  // the share that reached the stop
    Estimate limit;    // the share that played to the start limit
    std::array<Estimate, kBustWithin.size()> bustWithin;
    Estimate meanStarts;
    std::array<slotmath::Quantile, kLengthQuantiles.size()> length;
    std::array<slotmath::Quantile, kBalanceQuantiles.size()> endBalance;
    // Coins per start: all the sessions' change of balance over all their starts.
    Estimate changePerStart;
    // survival[t]: the share not bust after t starts, t = 0 ... the longest session.
    std::vector<double> survival;
    // The end balances, sorted (the plot's histogram).
    std::vector<std::int64_t> balances;
};
Summary summarize(const Settings& settings, const std::vector<Played>& played);

}  // namespace session
