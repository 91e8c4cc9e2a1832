#pragma once
// With a named table every start's change of balance has one distribution, the
// same for every start, so a session is a Markov chain on the balance between
// bust and the stop; where that chain is small it is worked out exactly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/slotmath/session_simulation.h"

namespace session {

// One start's change of balance in coins (its payout, the double-up's rule
// applied to a big win, less the bet), for a named table; its probabilities
// are the sheet's.
par::Distribution startChange(const Settings& settings);

// The figures of Summary, exact.
struct Exact {
    double reached = 0, limit = 0;
    std::array<double, kBustWithin.size()> bustWithin{};
    double meanStarts = 0;
    std::array<double, kLengthQuantiles.size()> length{};
    std::array<double, kBalanceQuantiles.size()> endBalance{};
    double changePerStart = 0;
    std::vector<double> survival;  // t = 0 ... the start limit
    std::int64_t states = 0;       // balances between bust and the stop
};

// The chain's steps allowed (balances x changes, summed over the starts), about a second.
constexpr double kExactBudget = 1e9;
// Balances the chain holds at most (two vectors of doubles of this length).
constexpr std::int64_t kMaxExactStates = std::int64_t{1} << 22;
// The chain stops once the chance that a session is still going is below this:
// every exact figure is within it.
constexpr double kExactLeftOver = 1e-15;

// Nothing, and why in whyNot, when the table follows the figures, there is no
// stop, or the chain needs more steps than the budget.
std::optional<Exact> exactSession(const Settings& settings, std::string& whyNot);

}  // namespace session
