/*
 * Turns counts of lrand48 values into the exact chances and returns of the machine. The lamp ends
 * in Odds give a count per lamp in tableSheet, counts become shares, and shares become a
 * Distribution of payouts that is weighted, convolved over bonus runs and condensed by spreadOf.
 * startSheet follows one paid start through its own stop, bonus runs, jackpot run and double-up;
 * propSheet does so for prop runs, and parSheet gathers both with the single tables. Helpers such
 * as mean and add also take partial distributions, whose probabilities sum to less than one, so
 * branches can be weighted first and added up later.
 */
#include "core/par_sheet.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/rooms.h"

namespace par {

// The index is the selector, so the order must match the selector constants: 11 (kBonusSelector)
// is g_cFruitP5 and 12 (kPropSelector) is g_cFruitP_daoju. A name left out would compile and leave
// a null pointer at the end.
const std::array<const char*, CGameLogic::kTableCount> kTableNames{
    "g_cFruitP3_A", "g_cFruitP3_B", "g_cFruitP3_C",   "g_cFruitP_A",  "g_cFruitP_B",
    "g_cFruitP_C",  "g_cFruitP2_A", "g_cFruitP2_B",   "g_cFruitP2_C", "g_cFruitP_EST",
    "g_cFruitP4",   "g_cFruitP5",   "g_cFruitP_daoju"};

namespace {

using Shares = std::array<double, board::kLampCount>;

constexpr int kMaxUnits = 1000000;

double share(std::int64_t values) {
    return static_cast<double>(values) / static_cast<double>(kValues);
}

// Share of the values whose remainder mod m is j: the first kValues mod m
// remainders have one value more.
double residueShare(std::int64_t m, std::int64_t j) {
    // 2^31 mod 3 is 2, so remainders 0 and 1 each have 715827883 values and remainder 2 has
    // 715827882.
    return share(kValues / m + (j < kValues % m ? 1 : 0));
}

// Values whose uniform is below x.
std::int64_t countBelow(float x) {
    // The search relies on toUniform never falling as its argument grows. Float rounding is part
    // of the count: near 0.75 floats of this size lie 128 values apart, so with rounding to
    // nearest 1610612672 already converts to 0.75, and countBelow(0.75f) is 64 less than 0.75 *
    // 2^31.
    std::int64_t low = 0, high = kValues;  // the first value not below x lies in [low, high]
    while (low < high) {
        const std::int64_t mid = low + (high - low) / 2;
        if (CGameLogic::toUniform(mid) < x) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// The all-zero bet makes tableSheet skip its payout part, leaving the lamp counts, which do not
// depend on the bet.
Shares sharesOf(int selector, const Odds& odds) {
    const TableSheet t = tableSheet(selector, board::Units{}, odds);
    Shares p{};
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) p[lamp] = share(t.lampCount[lamp]);
    return p;
}

// Payout of one stop; chance and luck lamps pay nothing by themselves.
Distribution stopPayout(const Shares& stop, const board::Units& bet) {
    Distribution d;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        // Lamps that pay the same merge into one entry, and lamps that cannot be hit add no entry
        // with probability 0.
        if (stop[lamp] > 0) d[board::payout(lamp, bet)] += stop[lamp];
    }
    return d;
}

void add(Distribution& into, const Distribution& d, double weight) {
    for (const auto& [x, p] : d) into[x] += weight * p;
}

// Distribution of the sum of two independent payouts: each pair of outcomes adds its payouts and
// multiplies its probabilities.
Distribution convolve(const Distribution& a, const Distribution& b) {
    Distribution out;
    for (const auto& [x, p] : a) {
        for (const auto& [y, q] : b) out[x + y] += p * q;
    }
    return out;
}

// The payout of a chance lamp's bonus runs: every run's stop pays.
Distribution bonusPayout(const BonusRuns& runs, const Distribution& stop) {
    Distribution total;
    // Before the loop no run has paid, so the sum is surely 0; after step k it is the payout of k
    // independent stops. With runs of 4 or 5 at one half each, the total is half the four-stop sum
    // plus half the five-stop sum.
    Distribution sum{{0, 1.0}};
    for (int k = 1; k < static_cast<int>(runs.count.size()); ++k) {
        sum = convolve(sum, stop);
        add(total, sum, runs.count[k]);
    }
    return total;
}

// Not divided by the total probability, so a partial distribution gives its share of the whole
// mean, and the means of separate branches can be added.
double mean(const Distribution& d) {
    double m = 0;
    for (const auto& [x, p] : d) m += static_cast<double>(x) * p;
    return m;
}

// The map is ordered by payout, so everything from lower_bound on is a big win. Like mean, this is
// a contribution to the whole, not the average size of a big win.
double bigWinPayout(const Distribution& d) {
    double m = 0;
    for (auto it = d.lower_bound(kBigWinUnits); it != d.end(); ++it)
        m += static_cast<double>(it->first) * it->second;
    return m;
}

double bigWinShare(const Distribution& d) {
    double m = 0;
    for (auto it = d.lower_bound(kBigWinUnits); it != d.end(); ++it) m += it->second;
    return m;
}

// Adds up the winning ones of the 24 remainder triples, asking the engine's own playerWins so that
// the rule is kept in one place. The product treats the three draws as independent.
double winChance(CGameLogic::CoinChance chance) {
    // The flip draws a = mod 2, b = mod 3, c = mod 4 from three values.
    double p = 0;
    for (long a = 0; a < 2; ++a) {
        for (long b = 0; b < 3; ++b) {
            for (long c = 0; c < 4; ++c) {
                if (CGameLogic::playerWins(chance, a, b, c))
                    p += residueShare(2, a) * residueShare(3, b) * residueShare(4, c);
            }
        }
    }
    return p;
}

std::array<int, kFlips> flipSelectors(const Player& player, int moreDiamonds) {
    const auto streak = streakDiamonds(player.stake);
    std::array<int, kFlips> out{};
    for (int n = 0; n < kFlips; ++n) {
        // The table is picked before this flip's diamonds are added, because they come only after
        // a right guess. With the multiples 0, 0, 1, 2, 5 the first three flips see no extra
        // diamonds, the fourth sees one times the luck diamonds and the fifth three times.
        out[n] = player.selectorWith(moreDiamonds);
        moreDiamonds += streak[n];
    }
    return out;
}

}  // namespace

// The selector indexes the ends directly, so it must lie in 0-12.
int Odds::stopLamp(int selector, long r) const {
    // The lamp of r is the number of lamp ends below it.
    const auto& at = ends[static_cast<std::size_t>(selector)].at;
    const long value = std::clamp<long>(r, 0, static_cast<long>(kValues - 1));
    // The comparison is strict because an end itself still belongs to its lamp. The last lamp
    // takes whatever lies above the other ends.
    int lamp = 0;
    while (lamp < board::kLampCount - 1 && at[lamp] < value) ++lamp;
    return lamp;
}

// The weights must not be negative: lampEnds searches by halves and needs running sums that never
// fall.
Odds oddsOf(const Tables& weights) {
    Odds odds;
    odds.weights = weights;
    for (int s = 0; s < CGameLogic::kTableCount; ++s)
        odds.ends[s] = CGameLogic::lampEnds(CGameLogic::runningSums(weights[s]));
    return odds;
}

const Odds& builtOdds() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and the default arguments in the header cost no new search.
    static const Odds built = [] {
        Tables weights;
        for (int s = 0; s < CGameLogic::kTableCount; ++s) weights[s] = CGameLogic::tableFor(s);
        return oddsOf(weights);
    }();
    return built;
}

std::int64_t unitsBet(const board::Units& bet) {
    std::int64_t units = 0;
    for (const int u : bet) units += u;
    return units;
}

// Expects probabilities that sum to one; on a partial distribution the variance would be wrong.
// Payouts 0 and 4 at one half each on 2 units give a mean of 1, a variance of 1 and a hit
// frequency of 0.5. No units give all zeros instead of a division by zero.
Spread spreadOf(const Distribution& payout, std::int64_t units) {
    Spread s;
    if (units <= 0) return s;
    const double b = static_cast<double>(units);
    s.mean = mean(payout) / b;
    for (const auto& [x, p] : payout) {
        const double dev = static_cast<double>(x) / b - s.mean;
        s.variance += p * dev * dev;
        // Any payout above 0 is a hit, even one smaller than the bet.
        if (x > 0) s.hitFrequency += p;
    }
    s.hitFrequency = std::min(s.hitFrequency, 1.0);  // the shares' rounding may pass 1 by an ulp
    s.sd = std::sqrt(s.variance);
    s.volatilityIndex = 1.645 * s.sd;
    return s;
}

// Takes one item per round from the front of the text and stops at the first bad one, with its
// reason in error. On success error is left as it was.
std::optional<board::Units> parseBet(std::string_view text, std::string& error) {
    board::Units bet{};
    if (text.empty()) {
        bet.fill(1);
        return bet;
    }
    std::array<bool, board::kSlotCount> seen{};
    std::string names;
    for (const auto& s : board::kBetSymbols) names += std::string(names.empty() ? "" : ", ") + s.symbol;
    for (;;) {
        const std::string_view item = text.substr(0, text.find(','));
        const auto eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = "bet item \"" + std::string(item) + "\" is not SYMBOL=UNITS";
            return std::nullopt;
        }
        const std::string_view name = item.substr(0, eq), units = item.substr(eq + 1);
        int slot = -1;
        for (int k = 0; k < board::kSlotCount; ++k) {
            if (name == board::kBetSymbols[k].symbol) slot = k;
        }
        if (slot < 0) {
            error = "unknown bet symbol \"" + std::string(name) + "\" (symbols: " + names + ")";
            return std::nullopt;
        }
        // Tracked apart from the units, since 0 is a valid amount: "bar=0,bar=1" is refused too.
        if (seen[slot]) {
            error = "bet symbol " + std::string(name) + " given twice";
            return std::nullopt;
        }
        seen[slot] = true;
        int value = -1;
        // from_chars takes no leading space or plus sign, and the check on end refuses trailing
        // text such as "3x". A number too large for int comes back as an error code, not as a
        // wrapped value.
        const auto [end, ec] = std::from_chars(units.data(), units.data() + units.size(), value);
        if (units.empty() || ec != std::errc{} || end != units.data() + units.size() || value < 0 ||
            value > kMaxUnits) {
            error = "units on " + std::string(name) + " must be a whole number from 0 to " +
                    std::to_string(kMaxUnits) + ", got \"" + std::string(units) + "\"";
            return std::nullopt;
        }
        bet[slot] = value;
        // An item as long as the rest had no comma after it, so it was the last. After a trailing
        // comma the text is empty but the loop goes on, and the empty item fails as not
        // SYMBOL=UNITS.
        if (item.size() == text.size()) break;
        text.remove_prefix(item.size() + 1);
    }
    if (unitsBet(bet) == 0) {
        error = "the bet holds no unit";
        return std::nullopt;
    }
    return bet;
}

TableSheet tableSheet(int selector, const board::Units& bet, const Odds& odds) {
    TableSheet t;
    t.selector = selector;
    const auto& ends = odds.ends[static_cast<std::size_t>(selector)].at;
    // Starts at -1 because value 0 counts too: an end of 99 for lamp 0 means 100 values. A later
    // lamp of weight 0 has the same end as the lamp before it and gets count 0. The last lamp runs
    // to the largest value, so the counts sum to kValues even where the weights do not sum to 1.
    std::int64_t previous = -1;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        const std::int64_t end = lamp + 1 < board::kLampCount ? ends[lamp] : kValues - 1;
        t.lampCount[lamp] = end - previous;
        previous = end;
    }
    if (unitsBet(bet) > 0) {
        Shares p{};
        for (int lamp = 0; lamp < board::kLampCount; ++lamp) p[lamp] = share(t.lampCount[lamp]);
        t.payout = spreadOf(stopPayout(p, bet), unitsBet(bet));
    }
    return t;
}

int Player::selectorWith(int moreDiamonds) const {
    if (!figures) return selector;
    // Added in 64 bits and capped, so figures near INT_MAX do not overflow.
    const auto d =
        std::min<std::int64_t>(static_cast<std::int64_t>(figures->diamonds) + moreDiamonds, INT_MAX);
    return CGameLogic::Pselcondition(static_cast<int>(d), figures->bought, figures->coins, figures->runs);
}

int luckDiamonds(int stake) {
    return rooms::forStake(stake).luckDiamonds;
}

std::array<int, kFlips> streakDiamonds(int stake) {
    std::array<int, kFlips> out{};
    for (int n = 0; n < kFlips; ++n) out[static_cast<std::size_t>(n)] = facts::streakDiamonds(stake, n + 1);
    return out;
}

// Must follow CGameLogic::bonusRunsFrom branch by branch, including that firstProp wins over
// propOn.
BonusRuns bonusRuns(bool firstProp, bool propOn) {
    BonusRuns r;
    if (firstProp) {
        r.count[5] = 1;
    } else if (propOn) {
        r.count[4] = residueShare(2, 0);
        r.count[5] = residueShare(2, 1);
    } else {
        // Below 0.75 a die of six: 0 gives -1, which the scene lifts to one run.
        const double die = share(countBelow(0.75f));
        // One run comes about in three ways: a first draw of 0.75 or more, a die of 0 and a die of
        // 1. That is about 0.25 + 0.75 / 3 = 0.5; 2 to 5 runs have about 0.125 each, for a mean
        // near 2.25.
        r.count[1] = 1 - die + die * (residueShare(6, 0) + residueShare(6, 1));
        for (int m = 2; m <= 5; ++m) r.count[m] = die * residueShare(6, m);
    }
    for (int k = 1; k < static_cast<int>(r.count.size()); ++k) r.mean += k * r.count[k];
    return r;
}

// A redrawn lamp ends the run only when six draws before it were redrawn as well, hence q^6. With
// q = 0.5 a kept lamp's share grows by 1.984375 and a redrawn one's shrinks to 1/64, and the
// shares still sum to one.
std::array<double, board::kLampCount> redrawnStop(int selector, bool (*redrawn)(int lamp), const Odds& odds) {
    const Shares p = sharesOf(selector, odds);
    double q = 0;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) q += redrawn(lamp) ? p[lamp] : 0;
    double kept = 0;  // a kept lamp ends the run at any of the draws; draw j is reached with q^j
    for (int j = 0; j <= facts::kRedraws; ++j) kept += std::pow(q, j);
    Shares out{};
    for (int lamp = 0; lamp < board::kLampCount; ++lamp)
        out[lamp] = p[lamp] * (redrawn(lamp) ? std::pow(q, facts::kRedraws) : kept);
    return out;
}

DoubleUp doubleUp(const std::array<int, kFlips>& selectorByFlip) {
    DoubleUp d;
    d.selector = selectorByFlip;
    d.allFiveValue = 1;
    d.reachFive = 1;
    for (int n = 0; n < kFlips; ++n) {
        d.winChance[n] = winChance(CGameLogic::coinChance(selectorByFlip[n], n + 1));
        // A right guess doubles the held win and a wrong one loses it, so an even chance is worth
        // exactly 1.
        d.flipValue[n] = 2 * d.winChance[n];
        d.allFiveValue *= d.flipValue[n];
        d.reachFive *= d.winChance[n];
    }
    // Backwards over the streak: flip on when that is worth more than taking.
    std::array<double, kFlips + 1> value{};
    std::array<bool, kFlips> flip{};
    // value[n] is the worth of holding a win before flip n, in multiples of that win; after the
    // fifth flip it can only be taken. A flip that is merely even can still pay for what follows:
    // a half before a two-thirds flip gives 1 * 4/3, so both are taken. At exactly 1 the win is
    // taken.
    value[kFlips] = 1;
    for (int n = kFlips - 1; n >= 0; --n) {
        const double on = d.flipValue[n] * value[n + 1];
        flip[n] = on > 1;
        value[n] = flip[n] ? on : 1;
    }
    // bestFlips counts only the unbroken run of flips from the first, since a flip after the
    // stopping point is not reached.
    d.bestValue = value[0];
    while (d.bestFlips < kFlips && flip[d.bestFlips]) ++d.bestFlips;
    return d;
}

// The bet must hold at least one unit and the stake must be above 0, as both are divisors here.
StartSheet startSheet(const Player& player, const board::Units& bet, const Odds& odds) {
    StartSheet s;
    const std::int64_t units = unitsBet(bet);
    const double b = static_cast<double>(units);
    const int d = luckDiamonds(player.stake);
    s.selector = player.selectorWith(0);
    s.jackpotSelector = player.selectorWith(d);

    const Shares p = sharesOf(s.selector, odds);
    // Holds only the plain lamps' part of the probability; the chance and luck shares are filled
    // in by the bonus and jackpot branches.
    Distribution plain;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        if (board::isChanceLamp(lamp)) {
            s.chanceShare += p[lamp];
        } else if (lamp == board::kLuckLamp) {
            s.luckShare += p[lamp];
        } else {
            s.plainShare += p[lamp];
            plain[board::payout(lamp, bet)] += p[lamp];
        }
    }

    // A bonus run draws again on a special lamp; a jackpot run on a chance lamp.
    const auto bonusStop = redrawnStop(CGameLogic::kBonusSelector, board::isSpecialLamp, odds);
    for (int lamp = 0; lamp < board::kLampCount; ++lamp)
        s.bonusRunOnSpecial += board::isSpecialLamp(lamp) ? bonusStop[lamp] : 0;
    const Distribution bonus = bonusPayout(bonusRuns(false, false), stopPayout(bonusStop, bet));

    // Only chance lamps are redrawn here, so the jackpot run can stop on the luck lamp again;
    // luckAgain uses that share.
    const auto jackpotStop = redrawnStop(s.jackpotSelector, board::isChanceLamp, odds);
    s.jackpotRunOnChance = jackpotStop[board::kChanceLamps[0]] + jackpotStop[board::kChanceLamps[1]];
    Distribution jackpotRun;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        if (!board::isChanceLamp(lamp)) jackpotRun[board::payout(lamp, bet)] += jackpotStop[lamp];
    }
    // Still on a chance lamp, the jackpot run goes on to that lamp's bonus runs.
    add(jackpotRun, bonus, s.jackpotRunOnChance);

    // Wins before and after the luck lamp stay apart because its diamonds can change the
    // double-up's table. Together the two parts hold the whole probability.
    Distribution beforeLuck = plain;
    add(beforeLuck, bonus, s.chanceShare);
    Distribution afterLuck;
    add(afterLuck, jackpotRun, s.luckShare);
    s.distribution = beforeLuck;
    add(s.distribution, afterLuck, 1);

    s.payout = spreadOf(s.distribution, units);
    s.plainReturn = mean(plain) / b;
    s.bonusReturn = s.chanceShare * mean(bonus) / b;
    s.jackpotRunReturn = mean(afterLuck) / b;
    s.bigWin = bigWinShare(s.distribution);

    s.doubleUpAtStart = doubleUp(flipSelectors(player, 0));
    s.doubleUpAfterLuck = doubleUp(flipSelectors(player, d));
    // bestValue - 1 is the gain over simply taking a big win. It is never negative, so the
    // double-up cannot lower this return.
    s.returnWithDoubleUp = s.payout.mean + (s.doubleUpAtStart.bestValue - 1) * bigWinPayout(beforeLuck) / b +
                           (s.doubleUpAfterLuck.bestValue - 1) * bigWinPayout(afterLuck) / b;

    const double luckAgain = jackpotStop[board::kLuckLamp];
    // The second luck stop adds the diamonds twice.
    s.diamonds = s.luckShare * (d + luckAgain * 2 * d);
    // The prize needs the luck lamp twice, in the start and again in its jackpot run, and pays a
    // tenth of the pool.
    s.jackpotPrize = s.luckShare * luckAgain;
    s.drainLuck = s.jackpotPrize / 10;
    // Assumes every big win is flipped to the end, so it uses reachFive and not the best stopping
    // rule.
    s.drainAllFive = s.drainLuck + (bigWinShare(beforeLuck) * s.doubleUpAtStart.reachFive +
                                    bigWinShare(afterLuck) * s.doubleUpAfterLuck.reachFive) /
                                       10;

    // A loss that is no big win grows the pool by a tenth of it, in whole coins.
    const std::int64_t stake = player.stake;
    // Whole-coin division drops small losses: at stake 10 a bet of 8 units that pays 2 loses 60
    // coins and adds 6, while at stake 1 a full loss of 8 coins adds nothing.
    auto growth = [&](std::int64_t x) {
        const std::int64_t lost = stake * (units - x);
        const std::int64_t added = x < kBigWinUnits && lost > 0 ? lost / 10 : 0;
        return static_cast<double>(added);
    };
    double coins = 0;
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        if (board::isSpecialLamp(lamp)) continue;
        const std::int64_t x = board::payout(lamp, bet);
        // Counts the start's own stop and, weighted by the luck share, the jackpot run's stop on
        // the same lamp.
        coins += p[lamp] * growth(x) + s.luckShare * jackpotStop[lamp] * growth(x);
    }
    s.jackpotGrowth = coins / static_cast<double>(stake * units);
    return s;
}

PropSheet propSheet(const board::Units& bet, const Odds& odds) {
    const std::int64_t units = unitsBet(bet);
    // Each bonus run redraws special lamps, as in startSheet; the two calls differ in table and in
    // the number of runs.
    auto runsFrom = [&](int selector, const BonusRuns& runs) {
        return spreadOf(bonusPayout(runs, stopPayout(redrawnStop(selector, board::isSpecialLamp, odds), bet)),
                        units);
    };
    PropSheet s;
    s.firstUse = runsFrom(CGameLogic::kPropSelector, bonusRuns(true, false));
    s.charged = runsFrom(CGameLogic::kBonusSelector, bonusRuns(false, true));
    s.lastCharge = runsFrom(CGameLogic::kBonusSelector, bonusRuns(false, false));
    // A full charge covers three runs: two that leave a charge behind and the one that spends the
    // last.
    s.fullChargeReturn = (2 * s.charged.mean + s.lastCharge.mean) / 3;
    return s;
}

Sheet parSheet(const Player& player, const board::Units& bet, const Odds& odds) {
    Sheet sheet;
    sheet.bet = bet;
    sheet.player = player;
    // The sheet keeps its own copy of the odds, so it does not depend on the caller's object
    // afterwards.
    sheet.odds = odds;
    for (int s = 0; s < CGameLogic::kTableCount; ++s) sheet.tables[s] = tableSheet(s, bet, odds);
    sheet.start = startSheet(player, bet, odds);
    sheet.prop = propSheet(bet, odds);
    // Stops before the bonus and prop tables. One selector is held for all five flips here, unlike
    // in startSheet, where diamonds won on the way may change it.
    for (int s = 0; s < CGameLogic::kBonusSelector; ++s)
        sheet.doubleUpBySelector[s] = doubleUp({s, s, s, s, s});
    return sheet;
}

}  // namespace par
