#pragma once
// The single-player machine's rules as a plain model: the money, the bets,
// the round's phase, the level bar, the prop's charge and the room's jackpot.
// No engine, no scene: every operation returns the events the scene must
// show, play or send, in the order they happen, and the profile is reached
// through a small port. The draws from CGameLogic happen here, in the order
// the game has always made them, so a seed still gives the same session.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/board.h"
#include "core/machine_facts.h"
#include "frame/wallet.h"

namespace machine {

// The player's profile as the machine reads and writes it; its balances are
// the wallet's (frame/wallet.h), reached through the same port.
class Profile : public wallet::Storage {
  public:
    virtual int getInt(const char* key) const = 0;  // 0 when absent
    virtual void setInt(const char* key, int value) = 0;
    virtual bool getBool(const char* key, bool fallback = false) const = 0;
    virtual void setBool(const char* key, bool value) = 0;
    virtual float getFloat(const char* key) const = 0;  // 0 when absent
    virtual void setFloat(const char* key, float value) = 0;
};

// Where the machine's results come from: the outcome engine and lrand48,
// unless a test scripts them.
class Outcomes {
  public:
    virtual ~Outcomes() = default;
    // The stop lamp of a run: CGameLogic::MonteCarloPsel.
    virtual int stopLamp(int diamonds, int coinsBought, int coins, int runs, bool bonus,
                         bool firstPropUse) = 0;
    // The bonus runs of a chance lamp: CGameLogic::ShootMonteCarlo.
    virtual int bonusRuns(bool firstPropUse, bool propOn) = 0;
    // A raw draw: lrand48.
    virtual long draw() = 0;
    // The face a double-up coin shows: CGameLogic::PirateCoin.
    virtual int coinFace(int face, int diamonds, int coinsBought, int coins, int streak, int runs) = 0;
};

// The outcome engine itself.
Outcomes& engineOutcomes();

// --- events: what the scene does with a result ---

struct Sound {
    std::string path;
};
struct Toast {
    std::string textKey;
};
struct Analytics {  // UMengPoint
    std::string code, label;
};
struct WalletReport {  // BackData
    std::string coins, jackpotShare, stake, diamonds, vip;
};
struct HostLog {  // SendLog
    std::string text;
};
struct Broadcast {  // sendPrice
    std::string kind, stake, amount, name, extra;
};
enum class Display { Coins, Diamonds, Win, Jackpot, Level };
struct Show {
    Display display;
    std::string value;
};
struct ShowBet {
    int slot;
    std::int64_t units;
};
struct LevelBar {  // moves to the percentage in 0.1 s
    float percent;
};
struct PropCharge {
    int charge;
    bool animate;
};
enum class Effect { Flower, Snow, BigWin, LevelUp, Diamonds, WinningLights, FallingStars };
struct Play {
    Effect effect;
};
// The coins of `amount` fly into the balance; the wallet holds them already.
// `landed`: what was still flying from an earlier flight and has just landed.
struct CoinFlight {
    std::int64_t amount;
    std::int64_t landed;
};
enum class Guide { Prop = 0, Diamond = 1, DoubleUp = 2 };
struct ShowGuide {
    Guide guide;
};
struct Announce {
    std::string textKey;
};
struct OpenPurchase {};
struct OfferRoomChange {
    int kind;  // 0 the stake-10 room, 1 the stake-100 room
};
struct OfferDoubleUp {};
// The double-up coin turns and lands on `face` (0 positive, 1 negative).
struct CoinFlip {
    int face;
};
// A streak lamp (1 to 5) lights up and blinks.
struct StreakLamp {
    int lamp;
};
struct Buttons {  // lock or unlock the start, recharge, prop and bet buttons
    bool enabled;
};
struct HideDoubleUp {};
struct CloseDoubleUp {};  // the streak lamps go out and the offer closes
struct StartRun {};       // the light runs from where it is to stopLamp()
struct StartBonusRun {};  // the light blinks, then runs to stopLamp()

using Event = std::variant<Sound, Toast, Analytics, WalletReport, HostLog, Broadcast, Show, ShowBet, LevelBar,
                           PropCharge, Play, CoinFlight, ShowGuide, Announce, OpenPurchase, OfferRoomChange,
                           OfferDoubleUp, CoinFlip, StreakLamp, Buttons, HideDoubleUp, CloseDoubleUp,
                           StartRun, StartBonusRun>;
using Events = std::vector<Event>;

// Where a round stands.
enum class Phase {
    Idle,             // bets can be placed, start pressed
    Running,          // the light runs to the stop lamp
    Bonus,            // the bonus runs of a chance lamp
    JackpotRun,       // the luck lamp's run for the jackpot
    HeldForDoubleUp,  // a big win waits for the double-up or the take
};

// What the prop button opens: the dialog's texts and what its yes does.
struct PropHint {
    enum class Yes { SwitchOn, Buy, Close };
    bool opens = false;
    std::string body;       // text keys
    std::string note;       // a second, smaller line; "" none
    std::string analytics;  // label of event "26"; "" none
    Yes yes = Yes::Close;
};

struct Setup {
    bool inRoom = false;            // a room game (else stand-alone)
    int stake = 1;                  // 1, 10 or 100
    bool propFeature = true;        // the Lucky Goddess prop is built
    std::int64_t jackpot = 0;       // the room's pool as shown
    std::int64_t jackpotShare = 0;  // the player's net change of the pool since entering the room
};

class Machine {
  public:
    // Reads the player's level and prop from the profile; the balances are
    // `wallet`'s, which the machine changes by amounts only.
    Machine(Profile& profile, wallet::Wallet& wallet, const Setup& setup,
            Outcomes& outcomes = engineOutcomes());
    // The same with a wallet of its own over the profile (tools, tests).
    Machine(Profile& profile, const Setup& setup, Outcomes& outcomes = engineOutcomes());
    // Bets not started and a held win go back to the wallet.
    ~Machine();
    // The same when the scene goes: what was set aside is free again.
    void letGo();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- the player's operations ---
    // One unit on a slot (a press, or a tick of a held button).
    Events bet(int slot);
    Events start();
    // The light has blinked on stopLamp(): settle it. A bonus or jackpot
    // sequence draws its next stop here and asks for the next run.
    // `loggedIn`: the host's login, which a room's jackpot broadcast needs.
    Events settle(bool loggedIn);
    // The held win is taken.
    Events take();
    // --- the double-up (machine_double_up.cpp) ---
    // A flip on `face` (0 positive, 1 negative) while a big win is held. The
    // coin is decided and its outcome stored before it is shown: the win
    // doubled or lost, the streak's diamonds and at the fifth right guess a
    // tenth of the jackpot, all in the wallet at once, so that ending the
    // application during the flip neither loses nor undoes it.
    Events flip(int face);
    // The flip has been shown: the streak's rewards are shown and reported,
    // or the gamble ends. `loggedIn` and `name`: the host's login and the
    // player's unique name, for the broadcast of a long streak.
    Events judgeFlip(bool loggedIn, const std::string& name);
    // The first coins of a flight are shown: `step` of them, at most those in flight.
    void landCoins(std::int64_t step);
    // The flight ends: the wallet holds its coins already.
    void endFlight();
    // Leaving the scene: the balance check and the wallet report. `online` is
    // the host's network state, `hallCoins` the balance the room hall last took.
    Events leave(bool online, std::int64_t hallCoins);

    // The prop's charge when the scene is built: an empty prop the player owns
    // may have charged from earlier bets.
    Events chargePropAtStart();
    // --- the prop's dialog (machine_prop.cpp) ---
    // The dialog the prop button opens now; none for a part charge not owned.
    PropHint propHint() const;
    // Yes at full charge: the next runs spend the charges.
    Events switchPropOn();
    // The prop was paid for (the shared payment poll stored it): full and owned.
    Events propBought();
    // A full charge stored while this scene ran (a payment confirmed after its
    // view stopped listening, a reward, the shop): the machine takes it up.
    Events takeUpStoredCharge();
    // The purchase dialog's state, which a refused bet respects.
    void setPurchaseOpen(bool open) { purchaseOpen_ = open; }

    // --- state ---
    Phase phase() const;
    bool spinning() const { return spinning_; }
    bool roundOver() const { return roundOver_; }
    // A big win waits for the double-up or the take.
    bool held() const { return held_; }
    // The win at stake while held, else 0; the wallet holds it, set aside.
    std::int64_t heldWin() const { return heldWin_; }
    // Right guesses in a row, 0 to 5; a flip shown and not yet judged.
    int doubleStreak() const { return streak_; }
    bool flipping() const { return flipPending_; }
    int stake() const { return setup_.stake; }
    bool inRoom() const { return setup_.inRoom; }
    int stopLamp() const { return stopLamp_; }
    int bonusRunsLeft() const { return bonusRuns_; }
    // The balance shown: the wallet's free coins, those still flying kept out.
    std::int64_t coins() const { return wallet_.available(wallet::Money::Coins) - inFlight_; }
    std::int64_t coinsInFlight() const { return inFlight_; }
    std::int64_t diamonds() const { return wallet_.available(wallet::Money::Diamonds); }
    // Fresh bets set aside in the wallet until the run starts.
    std::int64_t betsNotStarted() const { return heldBets_; }
    // Stored coins the shown balance leaves out: bets not started, a held
    // win and coins still flying.
    std::int64_t unshownCoins() const { return heldBets_ + heldWin_ + inFlight_; }
    std::int64_t units(int slot) const { return bets_[slot]; }
    std::int64_t totalBet() const { return totalBet_; }
    std::int64_t win() const { return win_; }
    std::int64_t jackpot() const { return jackpot_; }
    std::int64_t jackpotShare() const { return jackpotShare_; }
    int level() const { return level_; }
    float levelPercent() const { return levelPercent_; }
    int propCharge() const { return propCharge_; }
    int propRuns() const { return propRuns_; }
    bool firstPropUse() const { return firstPropUse_; }
    // The analytics place of this machine: "6" stand-alone, else the room's.
    std::string place() const;
    // A win of at least this many stakes is big: held for the double-up.
    static constexpr int kBigWinStakes = facts::kBigWinStakes;

  private:
    Machine(Profile& profile, std::unique_ptr<wallet::Wallet> own, wallet::Wallet* wallet, const Setup& setup,
            Outcomes& outcomes);
    // The player's level as the reports send it.
    std::string storedVip() const;
    // The counters stored as decimal text beside the balances ("PlayTimes", "YaZhuTotalGameTool").
    int counter(const char* key) const;
    void setCounter(const char* key, std::int64_t value);
    // "PayMoneyTotal", a figure of the draw: purchases made anywhere count at once.
    std::int64_t coinsBought() const;
    std::string balanceText() const;
    void creditWin(std::int64_t amount, const char* reason);
    void holdWin(std::int64_t amount);

    void takeStake(Events& out);
    void clearBets(Events& out);
    void lock(Events& out);
    void unlock(Events& out);
    void show(Events& out, Display display, std::int64_t value) const;
    void chooseStopLamp(Events& out);
    int drawLamp(bool bonus);
    void spendPropCharge(Events& out);
    void chargeProp(Events& out, std::int64_t roundBet, bool animate);
    std::int64_t lampWin(int lamp);
    // What a plain lamp pays the bets on the table, in coins.
    std::int64_t plainWin(int lamp) const;

    void fillLevelBar(Events& out);
    void settleBonusEnd(Events& out);
    void settleLuckLamp(Events& out);
    bool settleJackpotRun(Events& out);
    bool settlePlainStop(Events& out);
    void addLuckDiamonds(Events& out);
    void growJackpot(Events& out);
    void endRound(Events& out, bool credited);
    // `credited`: the wallet holds the win already (a held win taken).
    void beginFlight(Events& out, bool credited);
    void walletReport(Events& out);
    void nextBonusOrJackpotRun(Events& out);
    Events settleStop(bool loggedIn);
    // What the light pays when the bonus or jackpot run just drawn stops, were
    // nothing drawn after it; stored for a kill while that run is shown.
    std::int64_t owedAtNextStop() const;
    void recordOwed(std::int64_t coins);
    void holdForDoubleUp(Events& out);
    // The round is settled: the buttons come back and a win shows its lights;
    // a big win is held for the double-up (true), any other ends the round.
    bool closeRound(Events& out, bool announceBigWin, bool growPool);
    bool isBigWin() const { return win_ >= static_cast<std::int64_t>(kBigWinStakes) * setup_.stake; }

    Profile& profile_;
    std::unique_ptr<wallet::Wallet> ownWallet_;
    wallet::Wallet& wallet_;
    Setup setup_;
    Outcomes& outcomes_;

    // Money. The balances are the wallet's; the machine keeps only what it
    // set aside there (bets not started, a held win) and what it has not
    // shown yet (coins flying, already in the wallet).
    std::int64_t heldBets_ = 0;
    std::int64_t heldWin_ = 0;
    std::int64_t inFlight_ = 0;
    std::array<std::int64_t, board::kSlotCount> bets_{};
    std::int64_t totalBet_ = 0;
    std::int64_t win_ = 0;
    std::int64_t jackpot_ = 0;
    std::int64_t jackpotShare_ = 0;

    // The round.
    int stopLamp_ = 0;
    // Chance lamp: bonus runs still owed. Luck lamp: 2 at its first stop,
    // 1 during the jackpot run.
    int bonusRuns_ = 0;
    bool spinning_ = false;           // a run or a result is in progress; the buttons are locked
    bool roundOver_ = false;          // settled; its bets are shown and can be repeated
    bool held_ = false;               // a big win waits for the double-up
    bool bonus_ = false;              // the bonus runs of a chance lamp are under way
    bool jackpotRun_ = false;         // the luck lamp's jackpot run is under way
    bool bonusUnsettled_ = false;     // a bonus sequence has not been paid yet
    bool chanceStopJustHit_ = false;  // the stop being settled is the chance lamp that began the bonus
    bool loggedIn_ = false;
    bool owedOnRecord_ = false;  // the wallet keeps what this run's stop pays, for a kill
    bool owedDrawn_ = false;     // the stop being settled drew a run that owes
    bool firstPropUse_ = false;  // the prop's free first use: its bonus runs come from the prop table

    // The player.
    int level_ = 0;
    float levelPercent_ = 0;
    int propCharge_ = 0;
    int propRuns_ = 0;  // runs since the prop was last fully charged ("GameTimes")

    // The double-up.
    int streak_ = 0;
    bool flipPending_ = false;  // decided and stored, not yet shown
    bool flipRight_ = false;
    std::int64_t flipDiamonds_ = 0;  // the diamonds the pending flip gave
    std::int64_t flipJackpot_ = 0;   // its share of the jackpot

    // The scene's counters.
    bool firstStartLogged_ = false;
    int runsSinceReport_ = 0;
    bool purchaseOpen_ = false;
};

}  // namespace machine
