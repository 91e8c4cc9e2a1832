#pragma once
// The machine's PAR sheet: the exact chance of every stop of the outcome
// engine's tables, and what a paid start returns, worked out from the tables,
// the engine's arithmetic and the rules of the run; nothing is sampled.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "core/game_logic.h"
#include "core/machine_facts.h"

namespace par {

// Every chance below is a share of lrand48's 2^31 values, or a product of such shares.
constexpr std::int64_t kValues = CGameLogic::kDrawValues;
// A win of this many units or more is held for the double-up (a big win).
constexpr std::int64_t kBigWinUnits = facts::kBigWinStakes;
constexpr int kFlips = facts::kLongestStreak;

// A machine's 13 weight tables in selector order, each as the board's table
// holds it (index = lamp).
using Tables = std::array<CGameLogic::Table, CGameLogic::kTableCount>;

// The tables with the lamp ends the draw's float arithmetic gives them: the
// same ends CGameLogic works out for its own tables, here for any tables.
struct Odds {
    Tables weights{};
    std::array<CGameLogic::LampEnds, CGameLogic::kTableCount> ends{};
    // The lamp a draw of lrand48 value r stops on from table `selector` (0-12);
    // values outside 0 ... 2^31 - 1 count as the nearest.
    int stopLamp(int selector, long r) const;
};
Odds oddsOf(const Tables& weights);
// The tables the game is built with.
const Odds& builtOdds();

// Payout in units of the bet layout -> its probability.
using Distribution = std::map<std::int64_t, double>;

// A payout's figures per unit bet.
struct Spread {
    double mean = 0;  // the return
    double hitFrequency = 0;
    double variance = 0;
    double sd = 0;
    double volatilityIndex = 0;  // 1.645 sd: the 90 % index
};
Spread spreadOf(const Distribution& payout, std::int64_t unitsBet);
std::int64_t unitsBet(const board::Units& bet);

// Bet layout text "apple=3,bar=1" (symbols of board::kBetSymbols, each at
// most once, whole units 0 to 1000000, one unit at least in all); an empty
// text is one unit on each symbol. On bad text: nothing, and why in error.
std::optional<board::Units> parseBet(std::string_view text, std::string& error);

// One table on its own: where the draw stops and what the plain lamps pay.
struct TableSheet {
    int selector = 0;
    std::array<std::int64_t, board::kLampCount> lampCount{};  // of the kValues values
    Spread payout;                                            // chance and luck lamps pay 0 here
};
TableSheet tableSheet(int selector, const board::Units& bet, const Odds& odds = builtOdds());

struct Figures {
    int diamonds = 0, bought = 0, coins = 0, runs = 0;
};

// The player as a start meets them. With figures, each draw's table follows
// them, with the diamonds the start has added on the way; without them the
// named table holds for every draw.
struct Player {
    std::optional<Figures> figures;
    int selector = 0;  // the named table, without figures
    int stake = 1;     // 1 (stand-alone or the stake-1 room), 10 or 100
    int selectorWith(int moreDiamonds) const;
};
int luckDiamonds(int stake);
// Diamonds added by the 1st to 5th right guess of the double-up.
std::array<int, kFlips> streakDiamonds(int stake);

// Chance of 1 to 5 bonus runs (index = runs) from a chance lamp.
struct BonusRuns {
    std::array<double, 6> count{};
    double mean = 0;
};
BonusRuns bonusRuns(bool firstProp, bool propOn);

// A run's stop when the stops in `redrawn` are drawn again up to six more times.
std::array<double, board::kLampCount> redrawnStop(int selector, bool (*redrawn)(int lamp),
                                                  const Odds& odds = builtOdds());

// A held win in the double-up, each flip judged with the table of its selector.
struct DoubleUp {
    std::array<int, kFlips> selector{};
    std::array<double, kFlips> winChance{};
    std::array<double, kFlips> flipValue{};  // expected multiple of the held win after that flip
    double allFiveValue = 0;                 // every flip taken up to the fifth
    double reachFive = 0;                    // five right guesses: a tenth of the pool too
    double bestValue = 0;                    // the stopping rule best for the coins
    int bestFlips = 0;                       // flips that rule takes before it takes the win
};
DoubleUp doubleUp(const std::array<int, kFlips>& selectorByFlip);

// One paid start with its bonus runs, its jackpot run and what they lead to.
struct StartSheet {
    int selector = 0;         // the start's table
    int jackpotSelector = 0;  // the jackpot run's, after the luck lamp's diamonds
    double plainShare = 0, chanceShare = 0, luckShare = 0;
    // Parts of the return per unit bet: the start's own stop, its bonus runs, the jackpot run.
    double plainReturn = 0, bonusReturn = 0, jackpotRunReturn = 0;
    Spread payout;
    Distribution distribution;  // whole payout of the start in units
    double bigWin = 0;          // a double-up is offered
    double returnWithDoubleUp = 0;
    double diamonds = 0;            // per start
    double jackpotPrize = 0;        // the luck lamp twice: a tenth of the pool
    double drainLuck = 0;           // share of the pool paid per start by the luck lamp
    double drainAllFive = 0;        // ... and by fifth right guesses, every big win gambled to the fifth
    double jackpotGrowth = 0;       // coins into the pool per start, per coin bet (room games)
    double jackpotRunOnChance = 0;  // the jackpot run still on a chance lamp after its redraws
    double bonusRunOnSpecial = 0;   // a bonus run still on a special lamp after its redraws
    DoubleUp doubleUpAtStart, doubleUpAfterLuck;
};
StartSheet startSheet(const Player& player, const board::Units& bet, const Odds& odds = builtOdds());

// Runs with the prop on: the run goes to a chance lamp and its bonus runs pay.
struct PropSheet {
    Spread firstUse;              // the free first use: five runs from the prop table
    Spread charged;               // a charge left after the run: four or five runs
    Spread lastCharge;            // the run that spends the last charge: a plain chance lamp
    double fullChargeReturn = 0;  // the three runs of a full charge, per run
};
PropSheet propSheet(const board::Units& bet, const Odds& odds = builtOdds());

struct Sheet {
    board::Units bet{};
    Player player;
    Odds odds;
    std::array<TableSheet, CGameLogic::kTableCount> tables;
    StartSheet start;
    PropSheet prop;
    std::array<DoubleUp, CGameLogic::kBonusSelector> doubleUpBySelector;  // the player's tables 0-10
};
Sheet parSheet(const Player& player, const board::Units& bet, const Odds& odds = builtOdds());

// Table names in selector order, as CGameLogic calls them.
extern const std::array<const char*, CGameLogic::kTableCount> kTableNames;

}  // namespace par
