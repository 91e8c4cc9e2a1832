#pragma once
// The board both game modes play on: the ring of 22 lamps, the eight bet
// symbols and the rule that turns a stop lamp and the bets into a payout.
#include <array>
#include <cstdint>

namespace board {

constexpr int kLampCount = 22;
constexpr int kSlotCount = 8;

// Bet slots in board order; the index is used by every bet array.
enum Slot : int { kBar, k777, kStars, kWatermelon, kBell, kMango, kOrange, kApple };

struct BetSymbol {
    const char* symbol;
    const char* betIcon;
    const char* oddsPicture;
    int odds;
};

inline constexpr std::array<BetSymbol, kSlotCount> kBetSymbols{{
    {"bar", "slot/game/icon_bet_bar.png", "slot/fight/odds_50.png", 50},
    {"777", "slot/game/icon_bet_777.png", "slot/fight/odds_30.png", 30},
    {"stars", "slot/game/icon_bet_stars.png", "slot/fight/odds_20.png", 20},
    {"watermelon", "slot/game/icon_bet_xigua.png", "slot/fight/odds_15.png", 15},
    {"bell", "slot/game/icon_bet_lingdang.png", "slot/fight/odds_10.png", 10},
    {"mango", "slot/game/icon_bet_mango.png", "slot/fight/odds_8.png", 8},
    {"orange", "slot/game/icon_bet_juzi.png", "slot/fight/odds_5.png", 5},
    {"apple", "slot/game/icon_bet_pingguo.png", "slot/fight/odds_4.png", 4},
}};

// Big lamps pay the lamp's multiplier (the bar 100 lamp pays twice the bar's
// odds), small lamps pay 2; chance and luck lamps have no slot and their
// meaning belongs to the scene.
enum class LampKind { kBig, kSmall, kChance, kLuck };

struct Lamp {
    LampKind kind;
    int slot;  // -1 for the chance and luck lamps
    int multiplier;
    const char* picture;
};

inline constexpr std::array<Lamp, kLampCount> kLamps{{
    {LampKind::kBig, kOrange, 5, "slot/fight/light_cz.png"},
    {LampKind::kBig, kBell, 10, "slot/fight/light_ld.png"},
    {LampKind::kBig, kMango, 8, "slot/fight/light_mg.png"},
    {LampKind::kBig, kBar, 50, "slot/fight/light_bar50.png"},
    {LampKind::kBig, kBar, 100, "slot/fight/light_bar100.png"},
    {LampKind::kSmall, kMango, 2, "slot/fight/light_mg2.png"},
    {LampKind::kBig, kApple, 4, "slot/fight/light_pg.png"},
    {LampKind::kBig, kWatermelon, 15, "slot/fight/light_xg.png"},
    {LampKind::kSmall, kWatermelon, 2, "slot/fight/light_xg2.png"},
    {LampKind::kChance, -1, 0, "slot/fight/light_my.png"},
    {LampKind::kBig, kApple, 4, "slot/fight/light_pg.png"},
    {LampKind::kBig, kOrange, 5, "slot/fight/light_cz.png"},
    {LampKind::kBig, kBell, 10, "slot/fight/light_ld.png"},
    {LampKind::kSmall, k777, 2, "slot/fight/light_772.png"},
    {LampKind::kLuck, -1, 0, "slot/fight/light_luck.png"},
    {LampKind::kBig, k777, 30, "slot/fight/light_77.png"},
    {LampKind::kBig, kMango, 8, "slot/fight/light_mg.png"},
    {LampKind::kSmall, kStars, 2, "slot/fight/light_sx2.png"},
    {LampKind::kBig, kStars, 20, "slot/fight/light_sx.png"},
    {LampKind::kBig, kApple, 4, "slot/fight/light_pg.png"},
    {LampKind::kChance, -1, 0, "slot/fight/light_jh.png"},
    {LampKind::kSmall, kBell, 2, "slot/fight/light_ld2.png"},
}};

inline constexpr std::array<int, 2> kChanceLamps{9, 20};
constexpr int kLuckLamp = 14;
// The bar's two big lamps, 50 and 100 times.
inline constexpr std::array<int, 2> kBarLamps{3, 4};

// Lamp centre in the 800 x 480 design frame: x from the left, d from the top.
struct LampCentre {
    int x;
    int d;
    friend bool operator==(const LampCentre&, const LampCentre&) = default;
};

constexpr int kLampPitch = 69;

// Numbers outside 0-21 wrap round the ring.
LampCentre lampPosition(int lamp);

bool isChanceLamp(int lamp);
bool isSpecialLamp(int lamp);  // chance or luck
bool isBarLamp(int lamp);

// The running light's walk, the same in both modes: two laps from lamp 0
// (phases 0 and 1), then lamp by lamp to the stop (phase 2), slower over the
// last four lamps; once the stop has blinked (phase 4) it finishes its lap.
struct RunStep {
    bool stopped = false;  // on the stop lamp: the blinks begin, no move
    bool halted = false;   // a lamp or phase the walk cannot go on from
    float wait = 0;        // seconds before the next step
};
constexpr int kRunStopped = 4;
// Moves `lamp` one step on (and `phase` with it) toward `stopLamp`.
RunStep stepRun(int& lamp, int& phase, int stopLamp);

using Units = std::array<int, kSlotCount>;

// Units won on a plain lamp; 0 when its slot holds no bet, for the special
// lamps (the scene applies its own rule) and for numbers off the ring.
std::int64_t payout(int lamp, const Units& units);

// Banker mode: a column takes a chip while it holds less than this; the
// biggest chip is 1000, so one player's column ends a round at 9999 at most.
inline constexpr std::int64_t kBankerColumnCap = 9000;

// Banker mode's lucky specials, stop values 22 to 27: the lamps each one's
// walk lights, each paying its symbol at its multiplier.
inline constexpr int kFirstSpecial = 22;
inline constexpr int kLastSpecial = 27;
struct SpecialWalk {
    int count;
    std::array<int, 7> lamps;
};
inline constexpr std::array<SpecialWalk, kLastSpecial - kFirstSpecial + 1> kSpecialWalks{{
    {7, {15, 18, 0, 2, 7, 10, 12}},
    {4, {15, 18, 1, 7}},
    {3, {15, 18, 7}},
    {5, {13, 17, 21, 5, 8}},
    {4, {11, 16, 1, 6}},
    {3, {16, 0, 6}},
}};

// What a special pays on these coins per slot; 0 for a value that is none.
inline std::int64_t specialPayout(int special, const std::array<std::int64_t, kSlotCount>& bets) {
    if (special < kFirstSpecial || special > kLastSpecial) return 0;
    const SpecialWalk& walk = kSpecialWalks[static_cast<std::size_t>(special - kFirstSpecial)];
    std::int64_t sum = 0;
    for (int i = 0; i < walk.count; ++i) {
        const Lamp& lamp = kLamps[static_cast<std::size_t>(walk.lamps[static_cast<std::size_t>(i)])];
        sum += bets[static_cast<std::size_t>(lamp.slot)] * lamp.multiplier;
    }
    return sum;
}

}  // namespace board
