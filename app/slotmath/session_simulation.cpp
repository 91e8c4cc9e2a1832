/*
 * Plays whole sessions on the real machine model and turns them into estimates with 95 %
 * intervals. play shares the session numbers out among threads, and playOne runs one session from
 * the bankroll to its end on a machine, profile and outcome source of its own, so the threads have
 * no game state in common. The results are stored by session number, and summarize, which runs on
 * one thread, reduces them to the figures.
 */
#include "app/slotmath/session_simulation.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "app/slotmath/machine_player.h"
#include "frame/profile_keys.h"
#include "game/machine.h"

namespace session {
namespace {

// Sessions are handed to the threads this many at a time.
constexpr std::int64_t kBatch = 16;

// The flips the best rule takes on each of the player's tables.
std::array<int, CGameLogic::kBonusSelector> bestFlips() {
    std::array<int, CGameLogic::kBonusSelector> flips{};
    // The same selector is passed in all five places, as startChange does for a named table.
    for (int s = 0; s < CGameLogic::kBonusSelector; ++s) flips[s] = par::doubleUp({s, s, s, s, s}).bestFlips;
    return flips;
}

int flipsFor(const DoubleUpRule& rule, int selector) {
    // Worked out on the first call and then shared; the language makes this initialization safe
    // when several threads arrive at once.
    static const auto best = bestFlips();
    switch (rule.kind) {
        case DoubleUpRule::Kind::Take:
            return 0;
        case DoubleUpRule::Kind::Best:
            // A selector outside the table list gets no flips, so the win is taken at once.
            return selector >= 0 && selector < static_cast<int>(best.size()) ? best[selector] : 0;
        case DoubleUpRule::Kind::Flips:
            break;
    }
    return rule.flips;
}

// The machine hands the engine ints; a figure past their range stops at the limit.
int asInt(std::int64_t value) {
    // With a 32-bit int, 3000000000 becomes 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

Played playOne(const Settings& s, std::int64_t k) {
    slotmath::MemoryProfile profile;
    const par::Player named{std::nullopt, s.selector.value_or(0), s.stake};
    slotmath::StreamOutcomes outcomes(s.odds, s.selector ? &named : nullptr, s.seed, k);
    machine::Setup setup;
    setup.stake = s.stake;
    // The bankroll goes into the profile before the machine is built on it.
    profile.setString(keys::InternetMoney, std::to_string(s.coins));
    machine::Machine m(profile, setup, outcomes);
    slotmath::placeBets(m, s.bet);  // the first start's bets; later starts repeat them

    Played p;
    for (;;) {
        // Called before each start with the diamonds as they stand now, because without a named
        // table the player's figures select the tables and they change during a session.
        outcomes.beginStart(m.diamonds());
        m.start();
        slotmath::settleStart(m);
        if (m.held()) {
            // The table of the figures at the offer decides the best rule; no
            // coins are bought in a session.
            const int selector = outcomes.playerSelector(asInt(m.diamonds()), 0, asInt(m.coins()),
                                                         profile.getInt(keys::PlayTimes));
            const int flips = flipsFor(s.doubleUp, selector);
            // Ends when the streak has the wanted number of right guesses or when nothing is held
            // any more. With 0 flips the body is skipped and the win is taken below.
            while (m.held() && m.doubleStreak() < flips) {
                m.flip(0);
                m.judgeFlip(false, "");
            }
            if (m.held()) m.take();
        }
        m.endFlight();
        ++p.starts;
        // The order decides ties on the last permitted start: one that reaches the stop or can no
        // longer pay the bet counts as that, and as Limit only otherwise. exactSession books its
        // last start the same way. The limit is compared for equality after a start has been
        // counted, so it has to be at least 1.
        if (s.stopAt && m.coins() >= *s.stopAt) {
            p.end = End::Reached;
        } else if (m.coins() < s.cost()) {
            p.end = End::Bust;  // the purchase offer is declined
        } else if (p.starts == s.startLimit) {
            p.end = End::Limit;
        } else {
            continue;
        }
        break;
    }
    p.balance = m.coins();
    return p;
}

// Needs n above zero; summarize returns before calling it when there are no sessions.
Estimate share(std::int64_t count, std::int64_t n) {
    return {static_cast<double>(count) / static_cast<double>(n), slotmath::wilson(count, n)};
}

}  // namespace

std::string DoubleUpRule::text() const {
    switch (kind) {
        case Kind::Take:
            return "take every big win at once";
        case Kind::Best:
            return "the best rule of the sheet for the table at the offer";
        case Kind::Flips:
            break;
    }
    return "flip until " + std::to_string(flips) + " right guess" + (flips == 1 ? "" : "es") + ", then take";
}

// Both tests also guard exactSession, whose index of the bankroll needs a payable bet and a stop
// above the coins.
std::optional<std::string> unplayable(const Settings& s) {
    if (s.coins < s.cost())
        return "--coins " + std::to_string(s.coins) + " does not pay one start of the bet (" +
               std::to_string(s.cost()) + " coins)";
    if (s.stopAt && *s.stopAt <= s.coins) return "--stop-at must be above --coins";
    return std::nullopt;
}

std::vector<Played> play(const Settings& settings, int threads) {
    // Sized before the threads begin, so the vector does not move and they can write to separate
    // elements without a lock.
    std::vector<Played> played(static_cast<std::size_t>(settings.sessions));
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // fetch_add gives every batch to exactly one thread. With 40 sessions the claims begin at
        // 0, 16 and 32, the last cut to 8 sessions, and a claim of 48 ends the loop. After a
        // failure no new batch is taken.
        for (std::int64_t first; !failed && (first = next.fetch_add(kBatch)) < settings.sessions;) {
            try {
                for (std::int64_t k = first; k < std::min(first + kBatch, settings.sessions); ++k)
                    played[static_cast<std::size_t>(k)] = playOne(settings, k);
            } catch (const std::exception&) {
                // An exception leaving a thread's function would terminate the program, so it is
                // reduced to a flag and raised again after the joins.
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads mean 3 started here.
    for (int t = 1; t < std::max(threads, 1); ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    if (failed) throw std::runtime_error("a simulated start did not settle");
    return played;
}

Summary summarize(const Settings& settings, const std::vector<Played>& played) {
    Summary out;
    const auto n = static_cast<std::int64_t>(played.size());
    out.sessions = n;
    // With no sessions the summary keeps its defaults and the divisions by n are avoided.
    if (n == 0) return out;
    std::int64_t reached = 0, limit = 0, longest = 0;
    std::array<std::int64_t, kBustWithin.size()> bust{};
    std::vector<std::int64_t> lengths;
    double startsSum = 0, startsSquares = 0, change = 0;
    for (const Played& p : played) {
        reached += p.end == End::Reached;
        limit += p.end == End::Limit;
        // The counts are cumulative: a bust on start 50 is added for each limit of 50 or more.
        for (std::size_t b = 0; b < kBustWithin.size(); ++b)
            bust[b] += p.end == End::Bust && p.starts <= kBustWithin[b];
        lengths.push_back(p.starts);
        out.balances.push_back(p.balance);
        longest = std::max(longest, p.starts);
        const auto t = static_cast<double>(p.starts);
        startsSum += t;
        startsSquares += t * t;
        change += static_cast<double>(p.balance - settings.coins);
    }
    const auto size = static_cast<double>(n);
    out.reached = share(reached, n);
    out.limit = share(limit, n);
    for (std::size_t b = 0; b < kBustWithin.size(); ++b) out.bustWithin[b] = share(bust[b], n);

    const double meanStarts = startsSum / size;
    // Rounding can push the difference slightly below zero when the lengths are nearly equal, and
    // the root would then be NaN.
    const double sdStarts = std::sqrt(std::max(startsSquares / size - meanStarts * meanStarts, 0.0));
    const double startsHalf = slotmath::kZ95 * sdStarts / std::sqrt(size);
    out.meanStarts = {meanStarts, {meanStarts - startsHalf, meanStarts + startsHalf}};

    // A ratio of sums over sessions: its error from the sessions' residuals,
    // since the starts of one session are not independent of its length.
    const double perStart = startsSum > 0 ? change / startsSum : 0;
    double residuals = 0;
    for (const Played& p : played) {
        const double r =
            static_cast<double>(p.balance - settings.coins) - perStart * static_cast<double>(p.starts);
        residuals += r * r;
    }
    // Two sessions of 10 starts that change by -10 and +20 give 0.5 a start and residuals of -15
    // and 15, so the error is sqrt(450 * 2 / 1) / 20 = 1.5. A single session has no spread to
    // measure and gets 0.
    const double se = n > 1 && startsSum > 0 ? std::sqrt(residuals * size / (size - 1)) / startsSum : 0;
    out.changePerStart = {perStart, {perStart - slotmath::kZ95 * se, perStart + slotmath::kZ95 * se}};

    std::sort(lengths.begin(), lengths.end());
    // Sorted in place in the result, which the histogram also relies on to find its lowest and
    // highest balance.
    std::sort(out.balances.begin(), out.balances.end());
    for (std::size_t q = 0; q < kLengthQuantiles.size(); ++q)
        out.length[q] = slotmath::quantileOf(lengths, kLengthQuantiles[q]);
    for (std::size_t q = 0; q < kBalanceQuantiles.size(); ++q)
        out.endBalance[q] = slotmath::quantileOf(out.balances, kBalanceQuantiles[q]);

    // Busts by the start they ended on, then the share left after each start.
    std::vector<std::int64_t> bustAt(static_cast<std::size_t>(longest) + 1);
    for (const Played& p : played) {
        // Sessions that reached the stop or the limit are not entered, so they count as surviving
        // to the end of the curve.
        if (p.end == End::Bust) ++bustAt[static_cast<std::size_t>(p.starts)];
    }
    out.survival.resize(bustAt.size());
    std::int64_t busted = 0;
    for (std::size_t t = 0; t < bustAt.size(); ++t) {
        // With 4 players and one bust on start 3, the curve is 1, 1, 1, 0.75.
        busted += bustAt[t];
        out.survival[t] = 1 - static_cast<double>(busted) / size;
    }
    return out;
}

}  // namespace session
