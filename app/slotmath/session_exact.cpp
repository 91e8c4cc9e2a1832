/*
 * Works out the session figures without drawing a random number. startChange turns the sheet's
 * payouts into the change of balance one start makes, and exactSession pushes a vector of
 * probabilities, one entry per balance still in play, through start after start. Mass that leaves
 * the vector at either end is booked as a bust or a reached stop; what is still inside at the end
 * counts as play to the limit. The settings must meet the conditions unplayable tests, or the
 * bankroll has no index in the vector.
 */
#include "app/slotmath/session_exact.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace session {
namespace {

// The lower quantile of a distribution: its smallest value whose CDF reaches p.
template <typename Map>
double quantile(const Map& mass, double p) {
    // The map runs in ascending order, so the first value to reach p is the smallest. With mass
    // 0.3 on 5 and 0.7 on 9, p = 0.3 gives 5 and p = 0.5 gives 9.
    double cdf = 0;
    for (const auto& [value, q] : mass) {
        cdf += q;
        // The CDF's own rounding must not step over a quantile it reaches exactly.
        if (cdf >= p - 1e-12) return static_cast<double>(value);
    }
    // If the mass sums to less than p the largest value is the answer, and an empty map gives 0.
    return mass.empty() ? 0 : static_cast<double>(mass.rbegin()->first);
}

double mean(const par::Distribution& d) {
    double m = 0;
    for (const auto& [x, p] : d) m += static_cast<double>(x) * p;
    return m;
}

}  // namespace

par::Distribution startChange(const Settings& s) {
    const int selector = s.selector.value_or(0);
    const par::Player player{std::nullopt, selector, s.stake};
    const par::Sheet sheet = par::parSheet(player, s.bet, s.odds);
    const par::DoubleUp d = par::doubleUp({selector, selector, selector, selector, selector});
    int flips = 0;
    if (s.doubleUp.kind == DoubleUpRule::Kind::Best) flips = d.bestFlips;
    if (s.doubleUp.kind == DoubleUpRule::Kind::Flips) flips = s.doubleUp.flips;
    double kept = 1;  // the chance that every flip of the rule is a right guess
    for (int n = 0; n < flips; ++n) kept *= d.winChance[n];

    const std::int64_t units = par::unitsBet(s.bet);
    par::Distribution change;
    for (const auto& [x, p] : sheet.start.distribution) {
        // A big win splits in two: right guesses double the payout once per flip, one wrong guess
        // loses it. At stake 2 with 5 units bet, a win of 100 units and two flips end at 2 * (400
        // - 5) = 790 coins or at -10. The sums use += because different payouts can land on one
        // change, as lost flips and a payout of 0 do.
        if (x >= par::kBigWinUnits && flips > 0) {
            change[s.stake * ((x << flips) - units)] += p * kept;
            change[-s.stake * units] += p * (1 - kept);
        } else {
            change[s.stake * (x - units)] += p;
        }
    }
    return change;
}

std::optional<Exact> exactSession(const Settings& s, std::string& whyNot) {
    if (!s.selector) {
        whyNot = "the table follows the player's figures as they change (--selector K names one)";
        return std::nullopt;
    }
    if (!s.stopAt) {
        whyNot = "without --stop-at the balance has no upper end";
        return std::nullopt;
    }
    const par::Distribution change = startChange(s);
    // Balances are the bankroll plus whole stakes: index j is coins + stake j,
    // alive from the first that pays the bet to the last below the stop.
    const std::int64_t stake = s.stake;
    // With 100 coins, a bet of 10 and stake 2 this is -45: that balance is 10 and still pays,
    // while -46 would leave 8.
    const std::int64_t low = -((s.coins - s.cost()) / stake);  // the lowest j that pays the bet
    // Rounded up before the 1 comes off, so a stop between two balances works too. From 100 coins
    // at stake 2, a stop at 200 gives 49 (198 coins) and a stop at 201 gives 50 (200 coins).
    const std::int64_t high = (*s.stopAt - s.coins + stake - 1) / stake - 1;  // the highest below the stop
    const std::int64_t states = high - low + 1;
    std::vector<std::pair<std::int64_t, double>> steps;  // in stakes
    for (const auto& [x, p] : change) {
        // The division is exact, because startChange builds its keys as multiples of the stake.
        if (p > 0) steps.emplace_back(x / stake, p);
    }
    const double stepWork = static_cast<double>(states) * static_cast<double>(steps.size());
    // Tested before the vectors are allocated, so an oversized chain costs no memory.
    if (states > kMaxExactStates || stepWork > kExactBudget) {
        whyNot = std::to_string(states) + " balances x " + std::to_string(steps.size()) +
                 " changes are too many for one start of the chain";
        return std::nullopt;
    }

    Exact e;
    e.states = states;
    e.changePerStart = mean(change);
    std::vector<double> alive(static_cast<std::size_t>(states)), next(alive.size());
    // Vector index i stands for j = i + low, which puts the bankroll, j = 0, at -low.
    alive[static_cast<std::size_t>(-low)] = 1;
    std::map<std::int64_t, double> endBalance, length;
    e.survival.assign(static_cast<std::size_t>(s.startLimit) + 1, 1.0);
    double busted = 0, work = 0;
    for (std::int64_t t = 1; t <= s.startLimit; ++t) {
        work += stepWork;
        // The earlier test covers one start, this one their sum: 1000 balances with 20 changes
        // cost 20000 steps a start, so the chain gives up after 50000 starts.
        if (work > kExactBudget) {
            char text[160];
            std::snprintf(
                text, sizeof text,
                "%lld balances x %zu changes need more than %g steps before the sessions still going "
                "fall below %g",
                static_cast<long long>(states), steps.size(), kExactBudget, kExactLeftOver);
            whyNot = text;
            return std::nullopt;
        }
        // After the swap next holds an older start's mass, which must not be added to.
        std::fill(next.begin(), next.end(), 0.0);
        double bustNow = 0, reachedNow = 0;
        for (std::int64_t i = 0; i < states; ++i) {
            const double a = alive[static_cast<std::size_t>(i)];
            if (a == 0) continue;
            for (const auto& [dj, p] : steps) {
                const std::int64_t to = i + dj;
                const double q = a * p;
                if (to >= 0 && to < states) {
                    next[static_cast<std::size_t>(to)] += q;
                    continue;
                }
                // The session ends here, and its mass is booked at the balance it really lands on,
                // which may lie well past the stop.
                endBalance[s.coins + stake * (to + low)] += q;
                (to < 0 ? bustNow : reachedNow) += q;
            }
        }
        alive.swap(next);
        busted += bustNow;
        e.reached += reachedNow;
        e.survival[static_cast<std::size_t>(t)] = 1 - busted;
        length[t] += bustNow + reachedNow;
        // An entry follows the running total until its own start has passed and then stays. If the
        // chain breaks off early it keeps the last total.
        for (std::size_t b = 0; b < kBustWithin.size(); ++b) {
            if (t <= kBustWithin[b]) e.bustWithin[b] = busted;
        }
        double going = 0;
        for (const double a : alive) going += a;
        if (going < kExactLeftOver) {
            // What is left ends at the limit: no figure moves by more than it.
            std::fill(e.survival.begin() + t, e.survival.end(), 1 - busted);
            break;
        }
    }
    for (std::int64_t i = 0; i < states; ++i) {
        const double a = alive[static_cast<std::size_t>(i)];
        e.limit += a;
        if (a > 0) endBalance[s.coins + stake * (i + low)] += a;
    }
    // Added to the sessions that bust or reach the stop on that very start, so length accounts for
    // the unfinished ones too before the mean and quantiles are taken.
    length[s.startLimit] += e.limit;
    for (const auto& [t, p] : length) e.meanStarts += static_cast<double>(t) * p;
    for (std::size_t q = 0; q < kLengthQuantiles.size(); ++q)
        e.length[q] = quantile(length, kLengthQuantiles[q]);
    for (std::size_t q = 0; q < kBalanceQuantiles.size(); ++q)
        e.endBalance[q] = quantile(endBalance, kBalanceQuantiles[q]);
    return e;
}

}  // namespace session
