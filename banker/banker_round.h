#pragma once
// The banker mode's rules without the scene: chip steps, one bet and the
// repeat, the bets reported to the server, what a stop value means, the
// payout of a stop, settlement for the player and for the banker, the level
// bar and the banker's rounds. The scene animates what these decide.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"

namespace banker {

using Coins = std::int64_t;
// Columns left to right: bar, 777, stars, watermelon, bell, mango, orange, apple.
using Bets = std::array<Coins, 8>;

// A bet below the cap takes the whole chip, so a column ends at 9999 at most.
constexpr Coins kBetCap = board::kBankerColumnCap;
// A banker's result from which the player on the seat sees the big win.
constexpr Coins kBigBankerWin = 3000;

// The chip step after a press of the step button; `refusal` is the text key
// of the toast when the step could not go up, else nullptr.
struct ChipStep {
    int step;
    const char* refusal;
};
ChipStep nextChipStep(int step, Coins balance, int level);

enum class Refusal {
    None,
    OnSeat,      // the player holds the banker seat: "OnZhuangYa"
    LevelLimit,  // level 0 with 800 coins or less: "FighYaLimit"
    NoCoins,     // the balance is below the chip (or the repeat's total)
    AtCap,       // the column is at the cap already: "TotalGoldFight"
    Repeated,    // a repeat or a bet was made this round: the repeat does nothing
};

// The player's bets of one round, the part of them not yet reported, and
// the unreported bets of the round before, which the next report carries.
struct RoundBets {
    Bets bets{};
    Bets unreported{};
    Bets carried{};         // settled with their own round already
    bool pending = false;   // there are unreported bets
    bool placed = false;    // a bet was placed this round
    bool repeated = false;  // the last round's bets were repeated this round
    Coins total = 0;        // coins bet this round

    // One chip on a column, taken from the balance.
    Refusal bet(int column, int chip, Coins& balance, bool onSeat, int level);
    // The last round's bets again, taken from the balance at once.
    Refusal repeat(const Bets& last, Coins& balance, bool onSeat);
    // The bets placed since the last report, handed out once.
    bool takeReport(Bets& report);
    // This round's bets the server has not heard of.
    Coins unreportedTotal() const;
    // The close of the round: a round with bets becomes the one the repeat
    // places; a round without keeps the one before. Unreported bets are
    // carried into the next report.
    void close(Bets& last);
};

// The six lucky specials: a walk from a lucky lamp that lights the lamps
// whose symbols the special pays.
struct Special {
    int code;
    const char* namePicture;
    const char* prizePicture;
    const char* sound;
    int startLamps[2];              // one or two lucky lamps; 0 marks no second
    std::vector<int> lampsFrom[2];  // the lamps in the order the walk meets them from each start
};
constexpr int kFirstSpecial = board::kFirstSpecial;
constexpr int kLastSpecial = board::kLastSpecial;
// nullptr for a code outside 22–27.
const Special* special(int code);
// The lamps of a special's walk from a start lamp; empty when it does not start there.
const std::vector<int>& walkLamps(int code, int startLamp);

// Where a round's run stops. The server sends a plain lamp (0–21 without the
// lucky lamps 9, 14, 20) or a special 22–27; anything else is void.
struct Stop {
    int lamp = 0;
    int special = 0;   // 22–27, or 0
    bool paid = true;  // false: a void stop pays nothing
};
// `oddDraw` chooses lamp 20 over 9 for the specials 25–27.
Stop planStop(int value, bool oddDraw);

// Coins the player wins on a stop (the special's payout on a lucky lamp).
Coins payout(const Stop& stop, const Bets& bets);

// The all-player total of a column as shown: up to 10000 in coins, above in
// whole ten-thousands followed by the unit text.
std::string tableTotalText(int value, const std::string& unit);

// Settlement at the start of a run.
struct SettleIn {
    bool asBanker = false;   // the player sat on the banker seat this round
    bool bankrupt = false;   // the banker went bankrupt
    bool pending = false;    // a banker result for the player is waiting
    Coins bankerResult = 0;  // the banker's result of the round, signed
    Coins balance = 0;       // the player's balance after the bets
    Coins roundWin = 0;      // the player's payout of the stop
    Coins bankerCoins = 0;   // the banker's coins as shown
};
struct SettleOut {
    Coins balance = 0;
    Coins bankerCoins = 0;
    bool pending = false;        // still waiting (nothing was applied to the player as banker)
    bool store = false;          // the balance goes to the wallet
    bool levelBarMoves = false;  // the player's bets count for the level bar
};
SettleOut settle(const SettleIn& in);

// The level bar after a round's bets: at 100 % or more below the top level
// the level goes up and the bar starts again from 0.
struct LevelBar {
    int level;
    float percent;
};
LevelBar advanceLevel(int level, float percent);

// The banker's rounds at the start of a round without a new banker.
struct RoundCount {
    int games;
    bool show;   // the rounds label shows the new count
    bool leave;  // the count had run out already: the player is sent out
};
RoundCount countRound(int games);

// Rounds a new banker holds: the house (code 2) one, anyone else five.
int bankerRounds(int owner);

}  // namespace banker
