#include "app/slotmath/par_simulation.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/game_logic.h"
#include "frame/profile_keys.h"
#include "game/machine.h"

namespace parsim {
namespace {

constexpr double kZ95 = 1.959963984540054;
// Enough coins for any start; topped up before each one.
constexpr int kBalance = 1000000000;
// A start settles in at most 1 + 5 bonus runs + a jackpot run's chance lamp and its runs.
constexpr int kMaxSettles = 64;

// The profile in memory: nothing is stored.
class MemoryProfile : public machine::Profile {
  public:
    std::string getString(const char* key) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? "" : it->second;
    }
    void setString(const char* key, const std::string& value) override { values_[key] = value; }
    int getInt(const char* key) const override { return std::atoi(getString(key).c_str()); }
    void setInt(const char* key, int value) override { values_[key] = std::to_string(value); }
    bool getBool(const char* key, bool fallback) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second == "true";
    }
    void setBool(const char* key, bool value) override { values_[key] = value ? "true" : "false"; }
    float getFloat(const char* key) const override { return std::strtof(getString(key).c_str(), nullptr); }
    void setFloat(const char* key, float value) override { values_[key] = std::to_string(value); }
    void flush() override {}

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

// The outcome engine's draws from lrand48-range values of a chunk's own
// nrand48 state, with the table the sheet assumes: the named one for every
// draw of the player's table, or the figures' table with the diamonds the
// start has added so far.
class ChunkOutcomes : public machine::Outcomes {
  public:
    ChunkOutcomes(const par::Player& player, long seed, std::int64_t chunk) : player_(player) {
        // splitmix64 of the seed and the chunk: unrelated states for neighbouring chunks.
        std::uint64_t z =
            static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(chunk + 1);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (auto& part : state_) {
            part = static_cast<unsigned short>(z & 0xFFFF);
            z >>= 16;
        }
    }
    // The machine's diamonds when the start began.
    void beginStart(std::int64_t diamonds) { startDiamonds_ = diamonds; }

    int stopLamp(int diamonds, int, int, int, bool bonus, bool firstPropUse) override {
        const int selector = firstPropUse ? CGameLogic::kPropSelector
                             : bonus      ? CGameLogic::kBonusSelector
                                          : player_.selectorWith(moreDiamonds(diamonds));
        return CGameLogic::stopLampOf(selector, draw());
    }
    int bonusRuns(bool firstPropUse, bool propOn) override {
        return CGameLogic::bonusRunsFrom(firstPropUse, propOn, [this] { return draw(); });
    }
    long draw() override {
        long value = 0;
        nrand48_r(state_, &data_, &value);
        return value;
    }
    int coinFace(int face, int diamonds, int, int, int streak, int) override {
        const long a = draw() % 2, b = draw() % 3, c = draw() % 4;
        const auto chance = CGameLogic::coinChance(player_.selectorWith(moreDiamonds(diamonds)), streak);
        const int chosen = face == 0 ? 0 : 1;
        return CGameLogic::playerWins(chance, a, b, c) ? chosen : 1 - chosen;
    }

  private:
    int moreDiamonds(int diamonds) const {
        return static_cast<int>(std::clamp<std::int64_t>(diamonds - startDiamonds_, 0, INT_MAX));
    }

    const par::Player& player_;
    unsigned short state_[3]{};
    drand48_data data_{};  // the generator's constants, per chunk: nothing shared between threads
    std::int64_t startDiamonds_ = 0;
};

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
    MemoryProfile profile;
    ChunkOutcomes outcomes(sheet.player, seed, chunk);
    machine::Setup setup;
    setup.stake = sheet.player.stake;
    setup.propFeature = false;
    profile.setString(keys::InternetMoney, std::to_string(kBalance));
    machine::Machine m(profile, setup, outcomes);
    for (int slot = 0; slot < board::kSlotCount; ++slot) {
        for (int u = 0; u < sheet.bet[slot]; ++u) m.bet(slot);
    }
    const double unitsBet = static_cast<double>(par::unitsBet(sheet.bet));

    Tally t;
    for (std::int64_t n = 0; n < starts; ++n) {
        outcomes.beginStart(m.diamonds());
        m.start();
        const int stop = m.stopLamp();
        int settles = 0;
        while (m.phase() != machine::Phase::Idle && m.phase() != machine::Phase::HeldForDoubleUp) {
            if (++settles > kMaxSettles) throw std::runtime_error("a start did not settle");
            m.settle(false);
        }
        const std::int64_t win = m.win();
        if (m.held()) {
            ++t.bigWins;
            m.take();
        }
        m.endFlight();
        profile.setString(keys::InternetMoney, std::to_string(kBalance));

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

double zOf(double simulated, double exact, double se) {
    if (se > 0) return (simulated - exact) / se;
    return simulated == exact ? 0 : std::copysign(HUGE_VAL, simulated - exact);
}

Figure share(const char* key, const char* label, double exact, std::int64_t count, std::int64_t n) {
    // Wilson's interval: it stays honest for shares near 0 or 1, where the normal one shrinks to a point.
    const double p = static_cast<double>(count) / static_cast<double>(n);
    const double z2n = kZ95 * kZ95 / static_cast<double>(n);
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = kZ95 / (1 + z2n) *
                        std::sqrt(p * (1 - p) / static_cast<double>(n) + z2n / (4 * static_cast<double>(n)));
    const double se = std::sqrt(exact * (1 - exact) / static_cast<double>(n));
    return {key, label, exact, p, centre - half, centre + half, zOf(p, exact, se)};
}

}  // namespace

std::optional<std::string> unsupported(const board::Units& bet) {
    for (int slot = 0; slot < board::kSlotCount; ++slot) {
        if (bet[slot] > kMaxUnitsPerSymbol)
            return std::string("--simulate plays the machine, which takes at most ") +
                   std::to_string(kMaxUnitsPerSymbol) + " units on " + board::kBetSymbols[slot].symbol;
    }
    return std::nullopt;
}

Simulation simulate(const par::Sheet& sheet, std::int64_t starts, long seed, int threads) {
    const std::int64_t chunks = (starts + kChunkStarts - 1) / kChunkStarts;
    std::vector<Tally> tallies(static_cast<std::size_t>(chunks));
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (std::int64_t c; !failed && (c = next++) < chunks;) {
            try {
                tallies[c] = playChunk(sheet, seed, c, std::min(kChunkStarts, starts - c * kChunkStarts));
            } catch (const std::exception&) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int k = 1; k < std::max(threads, 1); ++k) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    if (failed) throw std::runtime_error("a simulated start did not settle");

    // Summed in chunk order, so the rounding does not depend on the threads either.
    Tally all;
    for (const auto& t : tallies) all.add(t);
    const double n = static_cast<double>(all.starts);
    const double m1 = all.sum[0] / n, m2 = all.sum[1] / n, m3 = all.sum[2] / n, m4 = all.sum[3] / n;
    const double variance = std::max(m2 - m1 * m1, 0.0);
    const double sd = std::sqrt(variance);
    const double mu4 = m4 - 4 * m1 * m3 + 6 * m1 * m1 * m2 - 3 * m1 * m1 * m1 * m1;
    // The sample sd's standard error from the fourth central moment (the delta method).
    const double sdHalf =
        sd > 0 ? kZ95 * std::sqrt(std::max(mu4 - variance * variance, 0.0) / n) / (2 * sd) : 0;
    const double meanHalf = kZ95 * sd / std::sqrt(n);

    const auto& s = sheet.start;
    Simulation out;
    out.starts = all.starts;
    out.seed = seed;
    out.figures = {
        {"return", "return", s.payout.mean, m1, m1 - meanHalf, m1 + meanHalf,
         zOf(m1, s.payout.mean, meanHalf / kZ95)},
        share("hit_frequency", "hit frequency", s.payout.hitFrequency, all.hits, all.starts),
        {"sd", "sd", s.payout.sd, sd, sd - sdHalf, sd + sdHalf, zOf(sd, s.payout.sd, sdHalf / kZ95)},
        share("chance_share", "stop on a chance lamp (bonus runs)", s.chanceShare, all.chance, all.starts),
        share("luck_share", "stop on the luck lamp (jackpot run)", s.luckShare, all.luck, all.starts),
        share("big_win", "big win: double-up offered", s.bigWin, all.bigWins, all.starts),
    };
    return out;
}

}  // namespace parsim
