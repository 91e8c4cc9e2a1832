/*
 * Plays paid starts on the machine model and sets the measured figures beside the sheet's exact
 * ones. simulate cuts the starts into chunks, threads draw chunk numbers from an atomic counter,
 * and playChunk plays each on its own machine and random stream into a Tally; the merged tallies
 * then give means, intervals and z scores. A stream is picked by seed and chunk number, not by
 * thread, so the thread count does not alter the result. simulate does not call unsupported
 * itself.
 */
#include "app/slotmath/par_simulation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "app/slotmath/intervals.h"
#include "app/slotmath/machine_player.h"
#include "frame/profile_keys.h"
#include "game/machine.h"

namespace parsim {
namespace {

// Enough coins for any start; topped up before each one.
constexpr int kBalance = 1000000000;

// Holds only counts and sums, so chunks merge by plain addition; sum[k] belongs to the power k +
// 1.
struct Tally {
    std::int64_t starts = 0, hits = 0, chance = 0, luck = 0, bigWins = 0;
    double sum[4] = {0, 0, 0, 0};  // sums of the payout per unit bet to the powers 1-4

    void add(const Tally& t) {
        starts += t.starts;
        hits += t.hits;
        chance += t.chance;
        luck += t.luck;
        bigWins += t.bigWins;
        for (int k = 0; k < 4; ++k) sum[k] += t.sum[k];
    }
};

// One chunk of paid starts on one machine, topped up with coins before each.
Tally playChunk(const par::Sheet& sheet, long seed, std::int64_t chunk, std::int64_t starts) {
    slotmath::MemoryProfile profile;
    slotmath::StreamOutcomes outcomes(sheet.odds, &sheet.player, seed, chunk);
    machine::Setup setup;
    setup.stake = sheet.player.stake;
    setup.propFeature = false;
    profile.setString(keys::InternetMoney, std::to_string(kBalance));
    machine::Machine m(profile, setup, outcomes);
    slotmath::placeBets(m, sheet.bet);
    const double unitsBet = static_cast<double>(par::unitsBet(sheet.bet));

    Tally t;
    for (std::int64_t n = 0; n < starts; ++n) {
        outcomes.beginStart(m.diamonds());
        m.start();
        // Read before settling, so the lamp counted is the start's own stop and not that of a run
        // that follows.
        const int stop = m.stopLamp();
        slotmath::settleStart(m);
        // Read before take() and endFlight(). A held win is taken at once and never gambled, so
        // the figures compare with the return without double-up.
        const std::int64_t win = m.win();
        if (m.held()) {
            ++t.bigWins;
            m.take();
        }
        m.endFlight();
        profile.setString(keys::InternetMoney, std::to_string(kBalance));

        // A win of 60 at stake 10 on 4 units counts as 60 / 10 / 4 = 1.5.
        const double x = static_cast<double>(win) / sheet.player.stake / unitsBet;
        ++t.starts;
        t.hits += win > 0;
        t.chance += board::isChanceLamp(stop);
        t.luck += stop == board::kLuckLamp;
        double power = x;
        for (double& s : t.sum) {
            s += power;
            power *= x;
        }
    }
    return t;
}

Figure share(const char* key, const char* label, double exact, std::int64_t count, std::int64_t n) {
    const double p = static_cast<double>(count) / static_cast<double>(n);
    const slotmath::Interval i = slotmath::wilson(count, n);
    // The z score uses the exact share's error, not the observed one: for 0.1 and 10000 starts it
    // is sqrt(0.09 / 10000) = 0.003.
    const double se = std::sqrt(exact * (1 - exact) / static_cast<double>(n));
    return {key, label, exact, p, i.low, i.high, slotmath::zOf(p, exact, se)};
}

}  // namespace

std::optional<std::string> unsupported(const board::Units& bet) {
    for (int slot = 0; slot < board::kSlotCount; ++slot) {
        if (bet[slot] > kMaxUnitsPerSymbol)
            return "the machine model takes at most " + std::to_string(kMaxUnitsPerSymbol) + " units on " +
                   board::kBetSymbols[slot].symbol;
    }
    return std::nullopt;
}

Simulation simulate(const par::Sheet& sheet, std::int64_t starts, long seed, int threads) {
    // Rounds up, so the last chunk may be short. starts must be at least 1, because the means
    // divide by it.
    const std::int64_t chunks = (starts + kChunkStarts - 1) / kChunkStarts;
    std::vector<Tally> tallies(static_cast<std::size_t>(chunks));
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (std::int64_t c; !failed && (c = next++) < chunks;) {
            try {
                // Each chunk number is handed out once, so no two threads write the same element
                // and no lock is needed.
                tallies[c] = playChunk(sheet, seed, c, std::min(kChunkStarts, starts - c * kChunkStarts));
            } catch (const std::exception&) {
                // An exception leaving a thread's function would end the program, so it becomes a
                // flag, raised again after the joins.
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: threads = 4 starts three.
    for (int k = 1; k < std::max(threads, 1); ++k) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    if (failed) throw std::runtime_error("a simulated start did not settle");

    // Summed in chunk order, so the rounding does not depend on the threads either.
    Tally all;
    for (const auto& t : tallies) all.add(t);
    const double n = static_cast<double>(all.starts);
    const double m1 = all.sum[0] / n, m2 = all.sum[1] / n, m3 = all.sum[2] / n, m4 = all.sum[3] / n;
    // Rounding can push the difference slightly below zero, which sqrt must not see.
    const double variance = std::max(m2 - m1 * m1, 0.0);
    const double sd = std::sqrt(variance);
    // Fourth central moment from raw ones: payouts 0 and 2, equally likely, give 8 - 16 + 12 - 3 =
    // 1.
    const double mu4 = m4 - 4 * m1 * m3 + 6 * m1 * m1 * m2 - 3 * m1 * m1 * m1 * m1;
    // The sample sd's standard error from the fourth central moment (the delta method).
    const double sdHalf =
        sd > 0 ? slotmath::kZ95 * std::sqrt(std::max(mu4 - variance * variance, 0.0) / n) / (2 * sd) : 0;
    const double meanHalf = slotmath::kZ95 * sd / std::sqrt(n);

    const auto& s = sheet.start;
    Simulation out;
    out.starts = all.starts;
    out.seed = seed;
    out.figures = {
        {"return", "return", s.payout.mean, m1, m1 - meanHalf, m1 + meanHalf,
         slotmath::zOf(m1, s.payout.mean, meanHalf / slotmath::kZ95)},
        share("hit_frequency", "hit frequency", s.payout.hitFrequency, all.hits, all.starts),
        {"sd", "sd", s.payout.sd, sd, sd - sdHalf, sd + sdHalf,
         slotmath::zOf(sd, s.payout.sd, sdHalf / slotmath::kZ95)},
        share("chance_share", "stop on a chance lamp (bonus runs)", s.chanceShare, all.chance, all.starts),
        share("luck_share", "stop on the luck lamp (jackpot run)", s.luckShare, all.luck, all.starts),
        share("big_win", "big win: double-up offered", s.bigWin, all.bigWins, all.starts),
    };
    return out;
}

}  // namespace parsim
