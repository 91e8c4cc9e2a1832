#pragma once
// The single-player machine's outcome engine: stop lamps, bonus-run counts and
// double-up coin faces, all drawn from lrand48. The caller seeds the generator
// (srand48) and the order of draws here is fixed, so a seed replays a session.
#include <array>
#include <cstdint>
#include <limits>

#include "core/board.h"

class CGameLogic {
  public:
    using Table = std::array<float, board::kLampCount>;

    // Weights per lamp, indexed by lamp number; the selector of each is its
    // position in tableFor().
    static constexpr Table g_cFruitP3_A{0.043f,  0.0255f, 0.0315f, 0.01f,  0.005f,  0.047f, 0.05f, 0.05f,
                                        0.087f,  0.04f,   0.05f,   0.043f, 0.0255f, 0.067f, 0.08f, 0.05f,
                                        0.0315f, 0.087f,  0.04f,   0.05f,  0.04f,   0.047f};
    static constexpr Table g_cFruitP3_B{0.033f,  0.0155f, 0.0215f, 0.01f,  0.005f,  0.067f, 0.04f, 0.04f,
                                        0.107f,  0.04f,   0.04f,   0.033f, 0.0155f, 0.087f, 0.1f,  0.04f,
                                        0.0215f, 0.107f,  0.03f,   0.04f,  0.04f,   0.067f};
    static constexpr Table g_cFruitP3_C{0.023f,  0.0055f, 0.0115f, 0.01f,  0.005f,  0.087f, 0.03f, 0.03f,
                                        0.127f,  0.04f,   0.03f,   0.023f, 0.0055f, 0.107f, 0.12f, 0.03f,
                                        0.0115f, 0.127f,  0.02f,   0.03f,  0.04f,   0.087f};
    static constexpr Table g_cFruitP_A{0.048f, 0.026f, 0.048f, 0.005f, 0.005f, 0.05f, 0.045f, 0.035f,
                                       0.09f,  0.04f,  0.055f, 0.048f, 0.045f, 0.07f, 0.03f,  0.045f,
                                       0.045f, 0.09f,  0.045f, 0.045f, 0.04f,  0.05f};
    static constexpr Table g_cFruitP_B{0.043f, 0.021f, 0.043f, 0.005f, 0.005f, 0.062f, 0.04f, 0.03f,
                                       0.102f, 0.04f,  0.05f,  0.043f, 0.04f,  0.082f, 0.03f, 0.04f,
                                       0.04f,  0.102f, 0.04f,  0.04f,  0.04f,  0.062f};
    static constexpr Table g_cFruitP_C{0.038f, 0.016f, 0.038f, 0.005f, 0.005f, 0.074f, 0.035f, 0.025f,
                                       0.114f, 0.04f,  0.045f, 0.038f, 0.035f, 0.094f, 0.03f,  0.035f,
                                       0.035f, 0.114f, 0.035f, 0.035f, 0.04f,  0.074f};
    static constexpr Table g_cFruitP2_A{0.043f, 0.027f, 0.01f,  0.003f, 0.002f, 0.073f, 0.055f, 0.005f,
                                        0.173f, 0.01f,  0.055f, 0.043f, 0.027f, 0.123f, 0.01f,  0.015f,
                                        0.01f,  0.173f, 0.005f, 0.055f, 0.01f,  0.073f};
    static constexpr Table g_cFruitP2_B{0.048f, 0.032f, 0.015f, 0.003f, 0.002f, 0.063f, 0.06f,  0.01f,
                                        0.163f, 0.005f, 0.06f,  0.048f, 0.032f, 0.113f, 0.005f, 0.02f,
                                        0.015f, 0.163f, 0.01f,  0.06f,  0.01f,  0.063f};
    static constexpr Table g_cFruitP2_C{0.048f,  0.032f,  0.015f, 0.001f, 0.001f, 0.0652f, 0.06f,  0.01f,
                                        0.1652f, 0.005f,  0.06f,  0.048f, 0.032f, 0.1152f, 0.002f, 0.02f,
                                        0.015f,  0.1652f, 0.01f,  0.06f,  0.005f, 0.0652f};
    static constexpr Table g_cFruitP_EST{0.038f, 0.032f, 0.015f, 0.0f,   0.0f,   0.072f, 0.06f, 0.01f,
                                         0.172f, 0.0f,   0.06f,  0.038f, 0.032f, 0.122f, 0.0f,  0.02f,
                                         0.015f, 0.172f, 0.01f,  0.06f,  0.0f,   0.072f};
    static constexpr Table g_cFruitP4{
        0.023f, 0.0155f, 0.0165f, 0.01f, 0.01f, 0.078f,  0.0333333f, 0.02f, 0.118f,     0.03f, 0.0333333f,
        0.023f, 0.0155f, 0.098f,  0.15f, 0.03f, 0.0165f, 0.118f,     0.02f, 0.0333333f, 0.03f, 0.078f};
    static constexpr Table g_cFruitP5{
        0.058f, 0.0505f, 0.0165f, 0.01f, 0.01f, 0.078f,  0.0533333f, 0.02f, 0.118f,     0.0f, 0.0533333f,
        0.058f, 0.0505f, 0.098f,  0.0f,  0.03f, 0.0165f, 0.118f,     0.02f, 0.0633333f, 0.0f, 0.078f};
    static constexpr Table g_cFruitP_daoju{
        0.108f, 0.1005f, 0.0665f, 0.01f, 0.01f, 0.0f,    0.103333f, 0.06f, 0.0f,       0.0f, 0.0733333f,
        0.088f, 0.0905f, 0.0f,    0.0f,  0.08f, 0.0565f, 0.0f,      0.07f, 0.0833333f, 0.0f, 0.0f};

    static constexpr int kTableCount = 13;
    static constexpr int kBonusSelector = 11;
    static constexpr int kPropSelector = 12;
    static constexpr int kFallbackSelector = 4;

    // Odds of the player's guess in the double-up.
    enum class CoinChance { kNever, kQuarter, kThird, kHalf, kTwoThirds };

    CGameLogic() = default;
    virtual ~CGameLogic() = default;

    // Figures: diamonds (D), coins ever bought (P), coin balance (G) and runs
    // since the last purchase (N), as the scene reads them before the call.

    // Table selector 0-10 for the player's figures.
    static int Pselcondition(int diamonds, int bought, int coins, int runs);
    // One draw, then the lamp from the prop table, else the bonus table, else the player's table.
    static int NomalMonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop);
    // The stop lamp of a run; the entry point the scene calls.
    static int MonteCarloPsel(int diamonds, int bought, int coins, int runs, bool bonus, bool prop);
    // Bonus runs granted by a chance lamp: -1 or 1 to 5 (the caller lifts results <= 0 to 1).
    static int ShootMonteCarlo(bool firstProp, bool propOn);
    // Coin face (0 or 1) of the double-up; streak is 1 for the first flip of a streak.
    static int PirateCoin(int face, int diamonds, int bought, int coins, int streak, int runs);

    // The steps below draw nothing, so the draws above can be checked by parts.

    // lrand48's 0 ... 2^31 - 1 as a float in [0, 1]; the conversion may round up to 1.
    static constexpr float toUniform(long r) { return static_cast<float>(r) * 0x1p-31f; }
    // A table's running float sums in lamp order, padded with infinities to a
    // whole number of vector lanes.
    struct RunningSums {
        std::array<float, 24> at;
        constexpr float total() const { return at[board::kLampCount - 1]; }
    };
    static constexpr RunningSums runningSums(const Table& table) {
        RunningSums sums{};
        sums.at.fill(std::numeric_limits<float>::infinity());
        float sum = 0.0f;
        for (int lamp = 0; lamp < board::kLampCount; ++lamp) sums.at[lamp] = sum += table[lamp];
        return sums;
    }
    // First lamp whose running sum reaches u: lamp 0 for u <= 0, lamp 21 when
    // u exceeds the table's total.
    static constexpr int pickLamp(const RunningSums& sums, float u) {
        // The sums never fall (no weight is negative), so the lamps passed are
        // the sums below u.
        int below = 0;
        for (const float sum : sums.at) below += sum < u;
        return below < board::kLampCount ? below : board::kLampCount - 1;
    }

    // The same draw in integers. The lamp only grows with lrand48's value, so
    // lamp k ends at a last value: at[k] is the largest r that stops on lamp k
    // or before, and the lamp of r is the number of these ends below r. The
    // float sums and their rounding are in the ends, exactly.
    static constexpr std::int64_t kDrawValues = std::int64_t{1} << 31;
    struct LampEnds {
        std::array<std::int32_t, 24> at;  // lamps 21-23: the largest value, never below r
    };
    static constexpr LampEnds lampEnds(const RunningSums& sums) {
        LampEnds ends{};
        ends.at.fill(std::numeric_limits<std::int32_t>::max());
        for (int lamp = 0; lamp < board::kLampCount - 1; ++lamp) {
            std::int64_t low = 0, high = kDrawValues - 1;  // pickLamp(toUniform(0)) is lamp 0
            while (low < high) {
                const std::int64_t mid = low + (high - low + 1) / 2;
                if (pickLamp(sums, toUniform(static_cast<long>(mid))) <= lamp) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            ends.at[lamp] = static_cast<std::int32_t>(low);
        }
        return ends;
    }
    // The lamp the draw stops on for lrand48 value r from a selector's table,
    // found in one look-up; values outside 0 ... 2^31 - 1 count as the nearest.
    static int stopLampOf(int selector, long r);
    // Selectors outside 0-12 use the fallback table.
    static const Table& tableFor(int selector);
    static const RunningSums& sumsFor(int selector);
    static const LampEnds& endsFor(int selector);
    static int selectorFor(int diamonds, int bought, int coins, int runs, bool bonus, bool prop);
    static CoinChance coinChance(int selector, int streak);
    // a, b, c are lrand48() mod 2, mod 3 and mod 4.
    static bool playerWins(CoinChance chance, long a, long b, long c);
    // ShootMonteCarlo's count from lrand48-range values that draw() gives, taken in
    // its order: the first always, a second only where the count needs one. A
    // simulation passes its own generator; the game passes lrand48.
    template <typename Draw>
    static int bonusRunsFrom(bool firstProp, bool propOn, Draw&& draw) {
        // Drawn whatever the flags, so the sequence after a chance lamp does not
        // depend on the prop state.
        const long first = draw();
        if (firstProp) return 5;
        if (propOn) return draw() % 2 == 0 ? 4 : 5;
        if (toUniform(first) >= 0.75f) return 1;
        const long m = draw() % 6;
        return m == 0 ? -1 : static_cast<int>(m);
    }
};
