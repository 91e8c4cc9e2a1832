#include "core/game_logic.h"

#include <cstdint>
#include <cstdlib>

namespace {

enum class Band { kLow, kMiddle, kHigh };

Band bandOf(int coins) {
    if (coins <= 499) return Band::kLow;
    if (coins <= 4999) return Band::kMiddle;
    return Band::kHigh;
}

int byBand(Band band, int low, int middle, int high) {
    switch (band) {
        case Band::kLow:
            return low;
        case Band::kMiddle:
            return middle;
        case Band::kHigh:
            break;
    }
    return high;
}

constexpr std::int64_t kBoughtPerHundredDiamonds = 50000;

}  // namespace

int CGameLogic::Pselcondition(int diamonds, int bought, int coins, int runs) {
    std::int64_t d = diamonds;
    std::int64_t p = bought;
    // Each full hundred of diamonds is worth 50000 coins bought; the remainder
    // goes through the rows below with what was bought beyond that.
    if (d >= 100) {
        const std::int64_t q = d / 100;
        if (p <= kBoughtPerHundredDiamonds * q) return 9;
        d %= 100;
        p -= kBoughtPerHundredDiamonds * q;
    }
    const Band band = bandOf(coins);
    const bool manyRuns = runs > 49;
    if (d <= 4) return 10;
    if (d <= 19) return band == Band::kLow && manyRuns ? 6 : byBand(band, 0, 1, 2);
    if (d <= 39) {
        if (p > 2499) return band == Band::kLow ? (manyRuns ? 7 : 0) : byBand(band, 0, 4, 5);
        return manyRuns ? 8 : byBand(band, 6, 7, 8);
    }
    if (d <= 79) return p > 7199 && !manyRuns ? byBand(band, 3, 4, 5) : byBand(band, 6, 7, 8);
    if (p <= 50000) return 9;
    return manyRuns ? 8 : byBand(band, 3, 4, 5);
}

float CGameLogic::toUniform(long r) {
    return static_cast<float>(r) * 0x1p-31f;
}

int CGameLogic::pickLamp(const RunningSums& sums, float u) {
    // The sums never fall (no weight is negative), so the lamps passed are the
    // sums below u; counting them has no branch to mispredict.
    int below = 0;
    for (const float sum : sums.at) below += sum < u;
    return below < board::kLampCount ? below : board::kLampCount - 1;
}

namespace {

int knownSelector(int selector) {
    return selector < 0 || selector >= CGameLogic::kTableCount ? CGameLogic::kFallbackSelector : selector;
}

constexpr std::array<const CGameLogic::Table*, CGameLogic::kTableCount> kTables{
    &CGameLogic::g_cFruitP3_A,   &CGameLogic::g_cFruitP3_B, &CGameLogic::g_cFruitP3_C,
    &CGameLogic::g_cFruitP_A,    &CGameLogic::g_cFruitP_B,  &CGameLogic::g_cFruitP_C,
    &CGameLogic::g_cFruitP2_A,   &CGameLogic::g_cFruitP2_B, &CGameLogic::g_cFruitP2_C,
    &CGameLogic::g_cFruitP_EST,  &CGameLogic::g_cFruitP4,   &CGameLogic::g_cFruitP5,
    &CGameLogic::g_cFruitP_daoju};

// Worked out once, at compile time, so a draw is a search instead of 22 dependent additions.
constexpr auto kSums = [] {
    std::array<CGameLogic::RunningSums, CGameLogic::kTableCount> sums{};
    for (int s = 0; s < CGameLogic::kTableCount; ++s) sums[s] = CGameLogic::runningSums(*kTables[s]);
    return sums;
}();

}  // namespace

const CGameLogic::Table& CGameLogic::tableFor(int selector) {
    return *kTables[knownSelector(selector)];
}

const CGameLogic::RunningSums& CGameLogic::sumsFor(int selector) {
    return kSums[knownSelector(selector)];
}

int CGameLogic::selectorFor(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    if (prop) return kPropSelector;
    if (bonus) return kBonusSelector;
    return Pselcondition(diamonds, bought, coins, runs);
}

int CGameLogic::NomalMonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    const float u = toUniform(lrand48());
    return pickLamp(sumsFor(selectorFor(diamonds, bought, coins, runs, bonus, prop)), u);
}

int CGameLogic::MonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    // The prop outranks the bonus flag inside the normal selection already.
    return NomalMonteCarloPsel(diamonds, bought, coins, runs, bonus, prop);
}

int CGameLogic::ShootMonteCarlo(bool firstProp, bool propOn) {
    // Drawn whatever the flags, so the sequence after a chance lamp does not
    // depend on the prop state.
    const long first = lrand48();
    if (firstProp) return 5;
    if (propOn) return lrand48() % 2 == 0 ? 4 : 5;
    if (toUniform(first) >= 0.75f) return 1;
    const long m = lrand48() % 6;
    return m == 0 ? -1 : static_cast<int>(m);
}

CGameLogic::CoinChance CGameLogic::coinChance(int selector, int streak) {
    using C = CoinChance;
    const int column = streak <= 2 ? 0 : streak >= 5 ? 3 : streak - 2;
    static constexpr C kRows[3][4] = {
        {C::kTwoThirds, C::kTwoThirds, C::kHalf, C::kThird},
        {C::kHalf, C::kHalf, C::kThird, C::kQuarter},
        {C::kThird, C::kQuarter, C::kQuarter, C::kQuarter},
    };
    if (selector == 9) return C::kNever;
    if (selector >= 10 || selector < 0) return C::kHalf;
    return kRows[selector / 3][column];
}

bool CGameLogic::playerWins(CoinChance chance, long a, long b, long c) {
    switch (chance) {
        case CoinChance::kHalf:
            return a == 0;
        case CoinChance::kThird:
            return b == 2;
        case CoinChance::kTwoThirds:
            return b <= 1;
        case CoinChance::kQuarter:
            return c == 3;
        case CoinChance::kNever:
            break;
    }
    return false;
}

int CGameLogic::PirateCoin(int face, int diamonds, int bought, int coins, int streak, int runs) {
    const long a = lrand48() % 2;
    const long b = lrand48() % 3;
    const long c = lrand48() % 4;
    const int chosen = face == 0 ? 0 : 1;
    const bool wins = playerWins(coinChance(Pselcondition(diamonds, bought, coins, runs), streak), a, b, c);
    return wins ? chosen : 1 - chosen;
}
