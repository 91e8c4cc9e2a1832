#include "core/game_logic.h"

#include <cstdint>
#include <cstdlib>

namespace {

enum class Band { kLow, kMiddle, kHigh };

constexpr Band bandOf(int coins) {
    if (coins <= 499) return Band::kLow;
    if (coins <= 4999) return Band::kMiddle;
    return Band::kHigh;
}

constexpr int byBand(Band band, int low, int middle, int high) {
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

constexpr bool manyRunsOf(int runs) {
    return runs > 49;
}

constexpr std::int64_t kBoughtPerHundredDiamonds = 50000;

// The selection reads the balance only through its band and the run count
// only through whether it is many.
constexpr int selectorOf(int diamonds, int bought, Band band, bool manyRuns) {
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

constexpr int selectorOf(int diamonds, int bought, int coins, int runs) {
    return selectorOf(diamonds, bought, bandOf(coins), manyRunsOf(runs));
}

}  // namespace

int CGameLogic::Pselcondition(int diamonds, int bought, int coins, int runs) {
    return selectorOf(diamonds, bought, coins, runs);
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

constexpr auto kEnds = [] {
    std::array<CGameLogic::LampEnds, CGameLogic::kTableCount> ends{};
    for (int s = 0; s < CGameLogic::kTableCount; ++s) ends[s] = CGameLogic::lampEnds(kSums[s]);
    return ends;
}();

// A draw is one look-up: the values split into blocks narrower than any lamp
// of any table, so a block holds at most one lamp end (several lamps end
// together where some have no weight). The lamp is the one at the block's
// start, or the one after the end for values past it.
constexpr int kBlockBits = 21;
constexpr int kBlockCount = static_cast<int>(CGameLogic::kDrawValues >> kBlockBits);

struct Block {
    std::int32_t split;  // the one end in the block, or the block's last value
    std::uint8_t below, above;
};
using Blocks = std::array<Block, kBlockCount>;

// False when some block holds two different ends, so the blocks would be wrong.
constexpr bool blocksOf(const CGameLogic::LampEnds& ends, Blocks& blocks) {
    constexpr int kEnds = board::kLampCount - 1;
    int lamp = 0;  // the ends below the block's first value
    for (int b = 0; b < kBlockCount; ++b) {
        const std::int64_t first = static_cast<std::int64_t>(b) << kBlockBits;
        const std::int64_t last = first + (std::int64_t{1} << kBlockBits) - 1;
        while (lamp < kEnds && ends.at[lamp] < first) ++lamp;
        int past = lamp;  // and those below the last value, which must all be one
        while (past < kEnds && ends.at[past] < last) {
            if (ends.at[past] != ends.at[lamp]) return false;
            ++past;
        }
        const auto below = static_cast<std::uint8_t>(lamp);
        blocks[b] = past == lamp ? Block{static_cast<std::int32_t>(last), below, below}
                                 : Block{ends.at[lamp], below, static_cast<std::uint8_t>(past)};
    }
    return true;
}

struct TableBlocks {
    std::array<Blocks, CGameLogic::kTableCount> of{};
    bool exact = true;
};
constexpr TableBlocks kBlocks = [] {
    TableBlocks t;
    for (int s = 0; s < CGameLogic::kTableCount; ++s) t.exact = blocksOf(kEnds[s], t.of[s]) && t.exact;
    return t;
}();
static_assert(kBlocks.exact, "a lamp narrower than a block: lower kBlockBits");

int lampIn(const Blocks& blocks, long r) {
    const Block& block = blocks[static_cast<std::size_t>(r) >> kBlockBits];
    return r > block.split ? block.above : block.below;
}

// The player's table changes only with the figures, so the last figures keep
// their table: redraws see the same figures, and from one start to the next
// usually only the balance and the run count move, most often without changing
// what the selection reads of them. Like lrand48's own state, this belongs to
// the one thread that draws.
struct LastSelection {
    int diamonds, bought, coins, runs;
    Band band;
    bool manyRuns;
    const Blocks* blocks;
};
LastSelection lastSelection{0, 0, 0, 0, bandOf(0), manyRunsOf(0), &kBlocks.of[selectorOf(0, 0, 0, 0)]};

// Out of line, so that a draw with the same figures saves no registers.
[[gnu::noinline]] const Blocks& reselect(int diamonds, int bought, int coins, int runs) {
    LastSelection& last = lastSelection;
    const Band band = bandOf(coins);
    const bool manyRuns = manyRunsOf(runs);
    const Blocks* blocks =
        diamonds == last.diamonds && bought == last.bought && band == last.band && manyRuns == last.manyRuns
            ? last.blocks
            : &kBlocks.of[selectorOf(diamonds, bought, band, manyRuns)];
    last = {diamonds, bought, coins, runs, band, manyRuns, blocks};
    return *blocks;
}

const Blocks& playerBlocks(int diamonds, int bought, int coins, int runs) {
    const LastSelection& last = lastSelection;
    if (diamonds == last.diamonds && bought == last.bought && coins == last.coins && runs == last.runs)
        return *last.blocks;
    return reselect(diamonds, bought, coins, runs);
}

// The prop table outranks the bonus table, which outranks the player's.
template <typename Table, typename Player>
auto selection(bool bonus, bool prop, Table table, Player player) {
    if (!(bonus | prop)) return player();
    return table(prop ? CGameLogic::kPropSelector : CGameLogic::kBonusSelector);
}

// The draw of both entry points, here so that neither calls the other. The
// selection draws nothing, so doing it first keeps the generator's order and
// leaves only the table to keep across the call.
int drawStop(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    const Blocks* blocks = selection(
        bonus, prop, [](int selector) { return &kBlocks.of[selector]; },
        [&] { return &playerBlocks(diamonds, bought, coins, runs); });
    return lampIn(*blocks, lrand48());
}

}  // namespace

const CGameLogic::Table& CGameLogic::tableFor(int selector) {
    return *kTables[knownSelector(selector)];
}

const CGameLogic::RunningSums& CGameLogic::sumsFor(int selector) {
    return kSums[knownSelector(selector)];
}

const CGameLogic::LampEnds& CGameLogic::endsFor(int selector) {
    return kEnds[knownSelector(selector)];
}

int CGameLogic::stopLampOf(int selector, long r) {
    const long last = static_cast<long>(kDrawValues - 1);
    return lampIn(kBlocks.of[knownSelector(selector)], r < 0 ? 0 : r > last ? last : r);
}

int CGameLogic::selectorFor(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    return selection(
        bonus, prop, [](int selector) { return selector; },
        [&] { return Pselcondition(diamonds, bought, coins, runs); });
}

int CGameLogic::NomalMonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    return drawStop(diamonds, bought, coins, runs, bonus, prop);
}

int CGameLogic::MonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop) {
    // The prop outranks the bonus flag inside the normal selection already.
    return drawStop(diamonds, bought, coins, runs, bonus, prop);
}

int CGameLogic::ShootMonteCarlo(bool firstProp, bool propOn) {
    return bonusRunsFrom(firstProp, propOn, [] { return lrand48(); });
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
