#pragma once
// Banker mode's table as a plain model, beside machine::Machine: the
// player's money on the wallet, the banker's coins, the bets of a round
// (current, not yet reported, carried into the next report), the round's
// stop (always the server's), settlement for the player and the banker, the
// seat and the level bar. No engine, no scene, no host: the scene hands over
// what the server said and shows, plays and sends the events returned, in
// order.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "banker/banker_round.h"

namespace banker {

// The player's wallet. Amounts only: the model never keeps a balance it read.
class Wallet {
  public:
    virtual ~Wallet() = default;
    virtual Coins coins() const = 0;
    virtual Coins diamonds() const = 0;
    // Takes `amount` (0 or more) when the balance holds it; false leaves it alone.
    virtual bool take(Coins amount) = 0;
    // Adds `amount` (0 or more); a balance past what the wallet holds stops at its limit.
    virtual void give(Coins amount) = 0;
};

// The player's level and level bar as the profile stores them.
class Profile {
  public:
    virtual ~Profile() = default;
    virtual int level() const = 0;
    // The stored bar plus `bet` coins counted at `level` (banker mode's steep formula).
    virtual float levelPercent(int level, Coins bet) const = 0;
    virtual void storeLevel(int level) = 0;
    // Stores the bar and flushes.
    virtual void storePercent(float percent) = 0;
};

// --- events ---

struct Toast {  // ShowToast
    std::string textKey;
};
struct StepToast {  // ShowQiutToast with two empty parts
    std::string textKey;
};
struct Analytics {  // UMengPoint
    std::string code, label;
};
struct OpenPurchase {};  // the coin dialog on its first tab
struct ReportBets {      // sendFightYaFend
    Bets bets;
};
struct ReportBalance {  // SendUserCoin
    Coins coins;
};
struct WalletReport {  // BackData: coins, "0", "0", diamonds, level
    Coins coins;
    Coins diamonds;
    int level;
};
struct FirstSeat {};  // sendBuyCoin "102": the player's first time on the seat
enum class Display { PlayerCoins, BankerCoins, Chip, Level };
struct Show {
    Display display;
    Coins value;
};
struct ShowBet {
    int column;
    Coins value;
};
struct ShowBets {};    // every column's bet again
struct FillLevelBar {  // moves to the percentage in 0.1 s
    float percent;
};

using Event = std::variant<Toast, StepToast, Analytics, OpenPurchase, ReportBets, ReportBalance, WalletReport,
                           FirstSeat, Show, ShowBet, ShowBets, FillLevelBar>;
using Events = std::vector<Event>;

// Who holds the banker seat, as the server codes it ("1", "2", other).
enum class Seat { Player, House, Other };
Seat seatOf(int code);

// The banker as the join data or a new banker's message gives it.
struct Banker {
    int owner = 2;  // the seat's code
    std::string name;
    Coins coins = 0;
};

// The banker's result of the round, as the server sent it by the run's start.
struct BankerResult {
    Coins coins = 0;  // signed
    bool bankrupt = false;
    bool pending = false;  // a result for the player as banker waits to be applied
};

class Table {
  public:
    // `games`: the rounds the banker still holds, as the host data says at entry.
    Table(Wallet& wallet, Profile& profile, int games);

    // --- the server ---
    // The join data: the banker, and the round now betting with its stop.
    void join(const Banker& banker, int stopValue);
    // A round's time has come with its stop: that round stops there, whatever comes later.
    void beginRound(int stopValue) { roundStop_ = stopValue; }
    // The next round starts without a new banker: the banker's rounds count down.
    RoundCount countRound();
    // A new banker takes the seat at the start of a round. `first`: the
    // player's first time on the seat.
    Events newBanker(const Banker& banker, bool first);

    // --- the player ---
    Events chip();
    // One chip on a column (a press or a tick of a held button).
    // `purchaseOpen`: the coin dialog is open, so a refusal for coins is silent.
    Events bet(int column, bool purchaseOpen);
    Events repeat();
    // An even countdown tick: the bets placed since the last report.
    Events report();

    // --- the round ---
    // The stop value needs the side draw (specials 25–27 stop on 9 or 20).
    bool stopNeedsSide() const { return roundStop_ >= 25 && roundStop_ <= 27; }
    // The run starts: the stop is planned, the player paid and the round settled.
    Events start(bool oddDraw, const BankerResult& result);
    // The results are shown: the analytics of the round for the player and,
    // while the host says the player holds the seat and no new banker is on
    // the way, for the player as banker.
    Events results(Coins bankerResult, bool newBankerComing) const;
    // The player as banker won big this round: the celebration plays at the close.
    bool bigBankerWin(Coins bankerResult) const { return playerIsBanker() && bankerResult >= kBigBankerWin; }
    // The round closes: its bets become the repeat's and the balances are shown.
    Events close();
    // Leaving. By the back key the current round's bets the server never
    // heard of go back; a forced leave (the server silent, the banker's
    // rounds run out) gives back every bet not settled, as no round took them.
    // `report`: the wallet is reported.
    Events leave(bool forced, bool report);

    // --- state ---
    Coins coins() const { return wallet_.coins(); }
    // Coins taken from the wallet for bets not yet settled or given back.
    Coins inFlight() const { return inFlight_; }
    Coins bankerCoins() const { return bankerCoins_; }
    const std::string& bankerName() const { return bankerName_; }
    // The player holds the seat as applied at the round's start (the server's ZhuangMySelf).
    bool playerIsBanker() const { return playerBanks_; }
    // The player holds the seat by the host's latest word (ZhuangOwn), which bets respect too.
    void setHostSeat(bool playerHolds) { hostSeatIsPlayer_ = playerHolds; }
    int games() const { return games_; }
    int chipStep() const { return chip_; }
    const RoundBets& round() const { return round_; }
    const Stop& stop() const { return stop_; }
    Coins roundWin() const { return roundWin_; }
    // The banker's result for the player as banker is still to be applied
    // (the host's ZhuangEverOwn after the run's start).
    bool bankerResultPending() const { return bankerResultPending_; }
    int level() const { return level_; }
    float levelPercent() const { return levelPercent_; }

  private:
    bool onSeat() const { return hostSeatIsPlayer_ || playerIsBanker(); }
    void refuseForCoins(Events& out);
    void applyBalance(Coins before, Coins after);
    void fillLevelBar(Events& out);
    void walletReport(Events& out) const;

    Wallet& wallet_;
    Profile& profile_;

    int chip_ = 1;
    RoundBets round_;
    Bets last_{};  // the last round with bets, for the repeat
    Coins inFlight_ = 0;
    int roundStop_ = -1;  // the server's stop value for this round; -1 none yet
    Stop stop_;
    Coins roundWin_ = 0;
    bool settled_ = false;
    bool bankerResultPending_ = false;

    Coins bankerCoins_ = 0;
    std::string bankerName_;
    bool playerBanks_ = false;
    bool hostSeatIsPlayer_ = false;
    int games_ = 5;

    int level_ = 0;
    float levelPercent_ = 0;
};

}  // namespace banker
