/*
 * Plays a round as a chain of calls that share one set of flags. Bets are set aside in the wallet,
 * start() draws the stop lamp and spends them, and settle() must follow once the light has
 * stopped. A plain stop is paid there; a chance or luck lamp draws another stop instead and needs
 * one more settle() for each further run, with bonus_, jackpotRun_ and bonusRuns_ carrying the
 * sequence between calls. A big win stays set aside until take() or the double-up. What a drawn
 * stop will pay is recorded before the light shows it.
 */
#include "game/machine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "bridge/number_text.h"
#include "core/game_logic.h"
#include "core/rooms.h"
#include "frame/analytics_labels.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "game/machine_numbers.h"

namespace machine {
namespace {

using wallet::saturatingInt;
constexpr wallet::Money Coins = wallet::Money::Coins;
constexpr wallet::Money Diamonds = wallet::Money::Diamonds;

// Counted in units on one slot, not in coins: at stake 10 a full slot holds 9990 coins.
constexpr int kSlotLimit = 999;
// Multiplied by the stake in a room, but taken as a plain number of coins stand-alone; see
// endRound().
constexpr int kBigEffectStakes = 30;
constexpr int kPlayTimesLimit = 1000000;
constexpr int kFullCharge = 3;

// Holds no state and only passes each question on, so one instance can serve all machines.
class EngineOutcomes : public Outcomes {
  public:
    int stopLamp(int diamonds, int coinsBought, int coins, int runs, bool bonus, bool firstPropUse) override {
        return CGameLogic::MonteCarloPsel(diamonds, coinsBought, coins, runs, bonus, firstPropUse);
    }
    int bonusRuns(bool firstPropUse, bool propOn) override {
        return CGameLogic::ShootMonteCarlo(firstPropUse, propOn);
    }
    // lrand48 gives no negative numbers, so the remainders taken from it are not negative either.
    long draw() override { return lrand48(); }
    int coinFace(int face, int diamonds, int coinsBought, int coins, int streak, int runs) override {
        return CGameLogic::PirateCoin(face, diamonds, coinsBought, coins, streak, runs);
    }
};

}  // namespace

Outcomes& engineOutcomes() {
    static EngineOutcomes outcomes;
    return outcomes;
}

Machine::Machine(Profile& profile, wallet::Wallet& wallet, const Setup& setup, Outcomes& outcomes)
    : Machine(profile, nullptr, &wallet, setup, outcomes) {}

Machine::Machine(Profile& profile, const Setup& setup, Outcomes& outcomes)
    : Machine(profile, std::make_unique<wallet::Wallet>(profile), nullptr, setup, outcomes) {}

// Both public constructors end here, with either `own` or `wallet` set and the other null.
// ownWallet_ must stay declared before wallet_ in the class, because the reference may be bound to
// what it points to.
Machine::Machine(Profile& profile, std::unique_ptr<wallet::Wallet> own, wallet::Wallet* wallet,
                 const Setup& setup, Outcomes& outcomes)
    : profile_(profile),
      ownWallet_(std::move(own)),
      wallet_(wallet ? *wallet : *ownWallet_),
      setup_(setup),
      outcomes_(outcomes) {
    propRuns_ = profile_.getInt(keys::GameTimes);
    level_ = GameShared::storedLevel(profile_.getString(keys::UserVip));
    // A bet of 0 turns the stored figure into a percentage without adding to it.
    levelPercent_ = GameShared::levelPercent(profile_.getFloat(keys::YaZhuTotalBaiFenBi), level_, 0, false);
    propCharge_ = saturatingInt(number(profile_.getString(keys::GameTools)));
    jackpot_ = setup_.inRoom ? setup_.jackpot : 0;
    jackpotShare_ = setup_.jackpotShare;
}

Machine::~Machine() {
    letGo();
}

void Machine::letGo() {
    // The amounts are zeroed after the release, so calling this from the scene and again from the
    // destructor gives the coins back once.
    wallet_.release(Coins, heldBets_ + heldWin_, "machine closed");
    heldBets_ = 0;
    heldWin_ = 0;
}

// --- money ---

int Machine::counter(const char* key) const {
    return bridge::leadingNumber<int>(profile_.getString(key));
}

// Saturated to an int because counter() reads the text back as one.
void Machine::setCounter(const char* key, std::int64_t value) {
    profile_.setString(key, text(saturatingInt(value)));
    profile_.flush();
}

std::string Machine::storedVip() const {
    return text(GameShared::storedLevel(profile_.getString(keys::UserVip)));
}

std::int64_t Machine::coinsBought() const {
    return number(profile_.getString(keys::PayMoneyTotal));
}

std::string Machine::balanceText() const {
    return "balance coins " + text(coins()) + " stored " + text(wallet_.stored(Coins)) + " diamonds " +
           text(diamonds()) + " stored " + text(wallet_.stored(Diamonds));
}

void Machine::creditWin(std::int64_t amount, const char* reason) {
    // The round's record leaves with the credit that pays it, in one flush.
    if (owedOnRecord_) wallet_.clearOwed();
    // With the flag down, settle() does not clear the record a second time.
    owedOnRecord_ = false;
    wallet_.credit(Coins, amount, reason);
}

void Machine::holdWin(std::int64_t amount) {
    // The win at stake is the player's if the application ends now: stored, but not free.
    const std::int64_t before = wallet_.stored(Coins);
    // The credit is measured by the change in the stored balance, so the hold cannot ask for more
    // than the wallet really took in.
    creditWin(amount, "win at stake");
    const std::int64_t credited = wallet_.stored(Coins) - before;
    // heldWin_ grows only when the hold is granted; otherwise a later release would free coins
    // that were not set aside.
    if (wallet_.hold(Coins, credited, "win at stake")) heldWin_ += credited;
}

void Machine::landCoins(std::int64_t step) {
    // Lowering inFlight_ is what raises the shown balance. A step of 80 with 50 in flight lands
    // 50, and a negative step lands nothing.
    inFlight_ -= std::clamp<std::int64_t>(step, 0, inFlight_);
}

void Machine::endFlight() {
    inFlight_ = 0;
}

// --- labels of this machine ---

std::string Machine::place() const {
    return setup_.inRoom ? rooms::forStake(setup_.stake).place : "6";
}

Phase Machine::phase() const {
    // The order matters: spinning_ is also true while a win is held or a bonus runs, and a luck
    // lamp inside the bonus runs sets jackpotRun_ beside bonus_.
    if (held_) return Phase::HeldForDoubleUp;
    if (jackpotRun_) return Phase::JackpotRun;
    if (bonus_) return Phase::Bonus;
    return spinning_ ? Phase::Running : Phase::Idle;
}

void Machine::show(Events& out, Display display, std::int64_t value) const {
    out.push_back(Show{display, text(value)});
}

void Machine::lock(Events& out) {
    // The flag makes start() ignore a press, and the event locks the scene's buttons; the two
    // change together.
    spinning_ = true;
    out.push_back(Buttons{false});
}

void Machine::unlock(Events& out) {
    spinning_ = false;
    out.push_back(Buttons{true});
}

// --- bets ---

Events Machine::bet(int slot) {
    Events out;
    // A slot off the board is ignored without a message.
    if (slot < 0 || slot >= board::kSlotCount) return out;
    const int s = setup_.stake;
    // coins() leaves out coins still flying, so a win can be bet only as it lands.
    if (coins() < s) {
        // Ticks of a held button would otherwise ask for the dialog again and again; the toast
        // still comes each time.
        if (!purchaseOpen_) out.push_back(OpenPurchase{});
        out.push_back(Toast{"NoGold"});
        return out;
    }
    if (roundOver_) {
        // A fresh bet after a result starts a new set of bets.
        clearBets(out);
        bets_[slot] = 1;
        out.push_back(ShowBet{slot, 1});
        // roundOver_ is still set here, which makes takeStake() reset the win display and open the
        // new round.
        takeStake(out);
        return out;
    }
    if (bets_[slot] >= kSlotLimit) {
        out.push_back(ShowBet{slot, bets_[slot]});
        out.push_back(Toast{"TotalGold"});
        return out;
    }
    // Counts units, while takeStake() counts coins: three presses at stake 10 make 3 units and 30
    // coins.
    ++bets_[slot];
    out.push_back(ShowBet{slot, bets_[slot]});
    takeStake(out);
    return out;
}

void Machine::takeStake(Events& out) {
    // Set aside, not spent: a kill before the start gives the bets back. The
    // caller found a stake free, so the hold is always granted.
    wallet_.hold(Coins, setup_.stake, "bet");
    // The two sums part at the start: heldBets_ drops to 0 when the bets are spent, while
    // totalBet_ stays for the settling and for a repeat.
    heldBets_ += setup_.stake;
    totalBet_ += setup_.stake;
    show(out, Display::Coins, coins());
    if (roundOver_) {
        win_ = 0;
        show(out, Display::Win, win_);
        roundOver_ = false;
    }
}

void Machine::clearBets(Events& out) {
    // Touches only what is shown and counted. Coins still set aside must be released by the caller
    // first, as leave() does.
    totalBet_ = 0;
    for (int k = 0; k < board::kSlotCount; ++k) {
        bets_[k] = 0;
        out.push_back(ShowBet{k, 0});
    }
}

// --- start ---

Events Machine::start() {
    Events out;
    // A press during a run, or while a win is held, does nothing.
    if (spinning_) return out;
    ++runsSinceReport_;
    bonus_ = false;
    jackpotRun_ = false;
    if (totalBet_ < 1) {
        out.push_back(Toast{"PressGold"});
        return out;
    }
    if (!firstStartLogged_) {
        out.push_back(Analytics{"4", place()});
        firstStartLogged_ = true;
    }
    lock(out);
    out.push_back(HideDoubleUp{});
    if (roundOver_) {
        // The last round's bets again; fresh bets were set aside as they were placed.
        if (coins() < totalBet_ || !wallet_.hold(Coins, totalBet_, "bet")) {
            // roundOver_ stays set, so the next bet begins a new set; a start before that finds no
            // bet and shows the toast.
            unlock(out);
            clearBets(out);
            out.push_back(OpenPurchase{});
            return out;
        }
        // Assigned, not added, because the last run has already spent what was held.
        heldBets_ = totalBet_;
        show(out, Display::Coins, coins());
        win_ = 0;
        show(out, Display::Win, win_);
        roundOver_ = false;
    }

    const int played = counter(keys::PlayTimes);
    // A stored count of 1000000 still becomes 1000001; the start after that sets it back to 100
    // and restarts the prop's run count.
    if (played <= kPlayTimesLimit) {
        profile_.setString(keys::PlayTimes, text(played + 1));
        propRuns_ = propRuns_ < INT_MAX ? propRuns_ + 1 : propRuns_;
    } else {
        profile_.setString(keys::PlayTimes, "100");
        propRuns_ = 0;
    }
    profile_.setInt(keys::GameTimes, propRuns_);

    // Drawn after the run is counted, since drawLamp() reads PlayTimes back, and while the bets
    // are still held, so the draw sees the balance without them.
    chooseStopLamp(out);
    // The bets leave the wallet in one flush with the run's count and what its
    // stop pays: a kill while the light runs still pays the round.
    owedOnRecord_ = !board::isSpecialLamp(stopLamp_) && plainWin(stopLamp_) > 0;
    // Chance and luck lamps put nothing on record here, because their pay depends on runs not
    // drawn yet.
    if (owedOnRecord_) wallet_.owe(plainWin(stopLamp_));
    wallet_.spend(Coins, heldBets_, "run");
    heldBets_ = 0;
    spinning_ = true;
    out.push_back(StartRun{});
    return out;
}

void Machine::chooseStopLamp(Events& out) {
    // Needs the prop switched on and a charge left. The lowest bit of the draw picks the lamp: 7
    // gives 3, then 1, the second chance lamp; 6 gives 2, then 0, the first.
    if (profile_.getBool(keys::isGameToolUseing) && number(profile_.getString(keys::GameTools)) > 0) {
        // The prop sends the run to a chance lamp.
        stopLamp_ = outcomes_.draw() % 4 % 2 == 1 ? board::kChanceLamps[1] : board::kChanceLamps[0];
        spendPropCharge(out);
    } else {
        stopLamp_ = drawLamp(false);
    }
}

int Machine::drawLamp(bool bonus) {
    // The balances are 64-bit and the engine takes ints, so larger amounts are passed as the int
    // limit.
    return outcomes_.stopLamp(saturatingInt(diamonds()), saturatingInt(coinsBought()), saturatingInt(coins()),
                              counter(keys::PlayTimes), bonus, firstPropUse_);
}

// --- the prop ---

void Machine::spendPropCharge(Events& out) {
    int charge = saturatingInt(number(profile_.getString(keys::GameTools)));
    if (profile_.getBool(keys::isGameTooltrue)) {
        // The free first use: its bonus runs come from the prop table.
        firstPropUse_ = true;
        charge = 0;
    }
    // A charge of 3 becomes 2 and the prop stays on; 1 becomes 0 and switches it off. The free
    // first use goes from 0 to -1, which switches it off too.
    --charge;
    if (charge <= 0) profile_.setBool(keys::isGameToolUseing, false);
    propCharge_ = charge;
    out.push_back(PropCharge{charge, true});
    profile_.setString(keys::GameTools, text(charge));
    profile_.flush();
}

void Machine::chargeProp(Events& out, std::int64_t roundBet, bool animate) {
    const int level = level_;
    std::int64_t bet = counter(keys::YaZhuTotalGameTool) + roundBet;
    // The bets needed grow with the square of the level: 800 coins at level 0, 1280 at level 2 and
    // 3800 at level 5.
    const double ratio = static_cast<double>(bet) / (120.0 * level * level + 800);
    // A full charge needs runs as well as bets: at level 5 more than 65 since the last one. Only
    // this case writes the charge to the profile and starts both counts again.
    if (ratio >= 1 && static_cast<std::int64_t>(level) + 60 < propRuns_) {
        propRuns_ = 0;
        profile_.setInt(keys::GameTimes, 0);
        propCharge_ = kFullCharge;
        profile_.setString(keys::GameTools, "3");
        bet = 0;
    } else if (ratio >= 0.67 && (static_cast<std::int64_t>(level) + 60) / 2 < propRuns_) {
        // About two thirds of the bets and half of the runs: at level 5 some 2546 coins and at
        // least 33 runs, as 65 / 2 is 32.
        propCharge_ = 2;
    } else if (ratio > 0.33) {
        // Enough bets with too few runs end here as well: a ratio of 1.5 after 10 runs gives a
        // charge of 1.
        propCharge_ = 1;
    } else {
        propCharge_ = 0;
    }
    if (setup_.propFeature) out.push_back(PropCharge{propCharge_, animate});
    // The running total goes on from round to round, and from 0 after a full charge.
    setCounter(keys::YaZhuTotalGameTool, bet);
}

Events Machine::chargePropAtStart() {
    Events out;
    // An empty prop the player owns may have charged from earlier bets.
    if (propCharge_ == 0 && profile_.getBool(keys::isGameToolhave)) {
        chargeProp(out, 0, false);
    } else {
        out.push_back(PropCharge{propCharge_, false});
    }
    return out;
}

// --- settling a stop ---

std::int64_t Machine::lampWin(int lamp) {
    // More than a lookup: for a chance or luck lamp it sets bonusRuns_, so it must be called once
    // per stop. plainWin() is the form without side effects.
    if (board::isChanceLamp(lamp)) {
        bonusRuns_ = outcomes_.bonusRuns(firstPropUse_, profile_.getBool(keys::isGameToolUseing));
        // A chance lamp gives at least one run, whatever the engine answers.
        if (bonusRuns_ <= 0) bonusRuns_ = 1;
        return bonusRuns_;
    }
    if (lamp == board::kLuckLamp) {
        // settleLuckLamp() reads this value next: 2 starts the run for the jackpot, 1 pays a tenth
        // of the pool.
        if (bonusRuns_ == 1) return 1;
        bonusRuns_ = 2;
        return 2;
    }
    // Returned in units, which the callers multiply by the stake again. Nothing is lost, as
    // plainWin() is a multiple of it: 200 coins at stake 10 come back as 20.
    return plainWin(lamp) / setup_.stake;
}

std::int64_t Machine::plainWin(int lamp) const {
    board::Units units{};
    for (int k = 0; k < board::kSlotCount; ++k) units[k] = saturatingInt(bets_[k]);
    // Widened to 64 bits before the multiplication, which could overflow an int at the higher
    // stakes.
    return static_cast<std::int64_t>(saturatingInt(board::payout(lamp, units))) * setup_.stake;
}

Events Machine::settle(bool loggedIn) {
    // recordOwed() raises this flag when the stop draws another run; that tells a record for the
    // coming run from one left over by this run.
    owedDrawn_ = false;
    Events out = settleStop(loggedIn);
    // A sequence that ended without paying takes its record with it.
    if (owedOnRecord_ && !owedDrawn_) {
        wallet_.clearOwed();
        owedOnRecord_ = false;
        profile_.flush();
    }
    return out;
}

Events Machine::settleStop(bool loggedIn) {
    Events out;
    loggedIn_ = loggedIn;
    const bool chanceStop = board::isChanceLamp(stopLamp_);
    // Both conditions keep a round's bets from counting twice: bonusRuns_ is 1 during a jackpot
    // run, and bonusUnsettled_ covers the last bonus run, where bonusRuns_ is already 0.
    if (!chanceStop && bonusRuns_ == 0 && !bonusUnsettled_) fillLevelBar(out);

    if (chanceStop) {
        out.push_back(Sound{"slot/win.ogg"});
        // Called for its side effect of setting bonusRuns_; the result is not a win.
        lampWin(stopLamp_);
        chanceStopJustHit_ = true;
        // A jackpot run whose redraws still end on a chance lamp is over: the
        // chance lamp's bonus runs follow, each paid once.
        jackpotRun_ = false;
        if (bonus_) {
            // A chance lamp inside the bonus runs ends them.
            bonus_ = false;
            unlock(out);
            roundOver_ = true;
            return out;
        }
        win_ = 0;
        out.push_back(Play{Effect::Flower});
        bonus_ = true;
    }
    if (bonus_) {
        bonusUnsettled_ = true;
        // A chance lamp granting 2 runs goes 2 to 1 as the first is drawn, and 1 to 0 as that one
        // is paid and the second drawn. The second stop then finds 0 and is paid in
        // settleBonusEnd().
        if (bonusRuns_ == 0) {
            settleBonusEnd(out);
            return out;
        }
        --bonusRuns_;
        // The chance lamp that opened the bonus pays nothing itself.
        if (!chanceStopJustHit_) {
            win_ += lampWin(stopLamp_) * setup_.stake;
            show(out, Display::Win, win_);
        }
        // Must follow the addition to win_, because the record for the next stop includes the wins
        // so far.
        nextBonusOrJackpotRun(out);
        chanceStopJustHit_ = false;
        // The next stop is drawn already; a luck lamp drawn there is settled at once.
    }
    if (stopLamp_ == board::kLuckLamp) {
        settleLuckLamp(out);
        return out;
    }
    if (jackpotRun_ && bonusRuns_ == 1) {
        // True means the win is held for the double-up; the wallet report then waits for a later
        // stop.
        if (settleJackpotRun(out)) return out;
    } else if (!bonus_ && !jackpotRun_ && bonusRuns_ == 0) {
        if (settlePlainStop(out)) return out;
    }
    walletReport(out);
    return out;
}

void Machine::fillLevelBar(Events& out) {
    int level = level_;
    float pct = GameShared::levelPercent(profile_.getFloat(keys::YaZhuTotalBaiFenBi), level,
                                         saturatingInt(totalBet_), false);
    levelPercent_ = pct;
    // At the top level the bar is stored as it comes and the level stays.
    if (level < GameShared::kTopLevel && pct >= 100) {
        out.push_back(Analytics{"30", analytics::levelLabel(level)});
        // What goes beyond 100 is dropped, and a round raises the level by one at most: 130
        // percent gives one level and an empty bar.
        pct = 0;
        profile_.setFloat(keys::YaZhuTotalBaiFenBi, 0);
        ++level;
        level_ = level;
        // From the lowest rooms a level-up offers the next one up.
        if (setup_.stake == 1 && level == 1) out.push_back(OfferRoomChange{0});
        if (setup_.stake == 1 && level == 5) out.push_back(OfferRoomChange{1});
        profile_.setString(keys::UserVip, text(level));
        show(out, Display::Level, level);
        out.push_back(Play{Effect::LevelUp});
    } else {
        profile_.setFloat(keys::YaZhuTotalBaiFenBi, pct);
    }
    profile_.flush();
    levelPercent_ = pct;
    out.push_back(LevelBar{pct});

    // Bets charge the prop only while it is owned, not full and not switched on, so a prop being
    // spent does not refill.
    if (!profile_.getBool(keys::isGameToolUseing) && propCharge_ < kFullCharge &&
        profile_.getBool(keys::isGameToolhave)) {
        chargeProp(out, totalBet_, true);
    }
}

// The last bonus run has stopped: the sequence is paid as one round.
void Machine::settleBonusEnd(Events& out) {
    const int s = setup_.stake;
    bonusUnsettled_ = false;
    if (!board::isChanceLamp(stopLamp_)) {
        if (!isBigWin()) out.push_back(Sound{"slot/win.ogg"});
        // The last run's win joins the sum here, so the whole sequence is tested as one win
        // against the big-win limit.
        win_ += lampWin(stopLamp_) * s;
    }
    bonus_ = false;
    show(out, Display::Win, win_);
    // The bonus sequence's losses do not grow the pool.
    closeRound(out, true, false);
}

bool Machine::closeRound(Events& out, bool announceBigWin, bool growPool) {
    roundOver_ = true;
    // The buttons come back first; a big win locks them again in holdForDoubleUp(), so the scene
    // gets both events in that order.
    unlock(out);
    if (win_ > 0) {
        out.push_back(Sound{"slot/win.ogg"});
        out.push_back(Play{Effect::WinningLights});
    }
    // A held win leaves the pool alone and does not end the round; take() calls endRound() later.
    if (isBigWin()) {
        if (announceBigWin) out.push_back(Announce{"YaSpeaker"});
        holdForDoubleUp(out);
        return true;
    }
    if (growPool) growJackpot(out);
    endRound(out, false);
    return false;
}

void Machine::addLuckDiamonds(Events& out) {
    wallet_.credit(Diamonds, rooms::forStake(setup_.stake).luckDiamonds, "luck lamp");
    // Sent at once, also stand-alone, without waiting for the count that walletReport() keeps.
    out.push_back(WalletReport{text(coins()), "0", text(setup_.stake), text(diamonds()), storedVip()});
    show(out, Display::Diamonds, diamonds());
}

void Machine::settleLuckLamp(Events& out) {
    bonusUnsettled_ = false;
    out.push_back(Sound{"slot/win.ogg"});
    lampWin(board::kLuckLamp);
    addLuckDiamonds(out);
    // A missing key reads as true, so a new player sees the guide once.
    if (profile_.getBool(keys::zuanfirsttips, true)) {
        profile_.setBool(keys::zuanfirsttips, false);
        profile_.flush();
        out.push_back(ShowGuide{Guide::Diamond});
    }
    out.push_back(Play{Effect::Diamonds});
    jackpotRun_ = true;
    win_ = 0;
    out.push_back(Play{Effect::Flower});

    if (bonusRuns_ == 2) {
        // The first luck stop: a run for the jackpot.
        bonusRuns_ = 1;
        // bonusRuns_ is 1 by now, by which the next settle() knows the jackpot run.
        nextBonusOrJackpotRun(out);
        return;
    }
    // The jackpot run stopped on the luck lamp again: a tenth of the pool.
    out.push_back(Sound{"slot/win.ogg"});
    // The second credit in this call: a repeated luck stop gives the room's diamonds twice.
    addLuckDiamonds(out);
    // Rounded down: a pool of 12345 pays 1234 and keeps 11111.
    const std::int64_t prize = jackpot_ / 10;
    win_ = prize;
    // A prize counts against the player's share of the pool, which may become negative; leave()
    // reports it.
    jackpotShare_ = saturatingInt(jackpotShare_ - prize);
    if (prize > 0) {
        out.push_back(Play{Effect::BigWin});
        beginFlight(out, false);
    }
    jackpot_ -= prize;
    show(out, Display::Jackpot, jackpot_);
    jackpotRun_ = false;
    roundOver_ = true;
    unlock(out);
    bonusRuns_ = 0;
    if (setup_.inRoom && loggedIn_) {
        out.push_back(
            Broadcast{"24", text(setup_.stake), text(win_), profile_.getString(keys::userName), "0"});
    }
}

bool Machine::settleJackpotRun(Events& out) {
    bonusUnsettled_ = false;
    win_ = lampWin(stopLamp_) * setup_.stake;
    show(out, Display::Win, win_);
    bonusRuns_ = 0;
    jackpotRun_ = false;
    // A big win is held here too, but without the announcement, and a loss grows the pool.
    return closeRound(out, false, true);
}

bool Machine::settlePlainStop(Events& out) {
    const int s = setup_.stake;
    bonusUnsettled_ = false;
    win_ = lampWin(stopLamp_) * s;
    // At stake 10 the flowers begin at a win of 50 coins and stop below the big-win limit.
    if (win_ >= 5 * s && win_ < static_cast<std::int64_t>(kBigWinStakes) * s)
        out.push_back(Play{Effect::Flower});
    if (board::isBarLamp(stopLamp_) && win_ > 0) {
        if (!isBigWin()) out.push_back(Sound{"slot/win.ogg"});
        out.push_back(Play{Effect::Snow});
    }
    show(out, Display::Win, win_);
    return closeRound(out, true, true);
}

void Machine::holdForDoubleUp(Events& out) {
    held_ = true;
    streak_ = 0;
    // Credited and set aside in one step, so the coins are stored while the shown balance stays as
    // it was.
    holdWin(win_);
    lock(out);
    out.push_back(OfferDoubleUp{});
    if (profile_.getBool(keys::yafirsttips, true)) {
        profile_.setBool(keys::yafirsttips, false);
        profile_.flush();
        out.push_back(ShowGuide{Guide::DoubleUp});
    }
    out.push_back(Sound{"slot/fanbi.mp3"});
}

void Machine::growJackpot(Events& out) {
    if (!setup_.inRoom) return;
    const std::int64_t lost = totalBet_ - win_;
    if (lost <= 0) return;
    // A tenth of the net loss, rounded down: a bet of 50 with a win of 20 adds 3, and a loss under
    // 10 adds nothing. jackpotShare_ is left alone, since leave() works out the lost tenth from
    // the balances.
    jackpot_ += lost / 10;
    show(out, Display::Jackpot, jackpot_);
}

void Machine::beginFlight(Events& out, bool credited) {
    // A flight still under way lands first; the win is in the wallet from now on.
    const std::int64_t landed = inFlight_;
    endFlight();
    // Flying before it is free, so that no view shows the win before it lands.
    inFlight_ = win_;
    // With 100 coins shown and a win of 40, the wallet ends with 140 free and coins() still gives
    // 100, rising as the coins land. A held win is already stored and is only released; crediting
    // it again would pay it twice.
    if (credited) {
        wallet_.release(Coins, heldWin_, "win taken");
        heldWin_ = 0;
    } else {
        creditWin(win_, "win");
    }
    out.push_back(CoinFlight{win_, landed});
}

void Machine::endRound(Events& out, bool credited) {
    const int s = setup_.stake;
    if (win_ > 0) beginFlight(out, credited);
    const std::int64_t gain = win_ - totalBet_;
    // The net gain counts, not the win: more than 300 coins in a room at stake 10, more than 30
    // stand-alone.
    if (gain > (setup_.inRoom ? static_cast<std::int64_t>(kBigEffectStakes) * s : kBigEffectStakes)) {
        out.push_back(Play{Effect::BigWin});
    }
    // The balance the player is left with, coins still flying included.
    const std::int64_t balance = coins() + inFlight_;
    // A balance of 0 is also logged for analytics; one below the stake, such as 7 coins at stake
    // 10, only opens the purchase.
    if (balance == 0) {
        out.push_back(Analytics{"5", place()});
        out.push_back(OpenPurchase{});
    } else if (balance > 0 && balance < s) {
        out.push_back(OpenPurchase{});
    }
}

void Machine::walletReport(Events& out) {
    // start() raises the count, so a report goes out after the fourth counted press at the
    // earliest. It includes flying coins, which the wallet already owns.
    if (!setup_.inRoom || runsSinceReport_ <= 3) return;
    out.push_back(HostLog{balanceText()});
    out.push_back(
        WalletReport{text(coins() + inFlight_), "0", text(setup_.stake), text(diamonds()), storedVip()});
    runsSinceReport_ = 0;
}

void Machine::nextBonusOrJackpotRun(Events& out) {
    lock(out);
    // Tested first because both flags are set when a luck lamp falls inside the bonus runs; the
    // bonus draw then applies.
    if (bonus_) {
        stopLamp_ = drawLamp(true);
        // The redraws are limited, so a special lamp can still remain at the end; settleStop()
        // handles that case.
        for (int redraw = 0; redraw < facts::kRedraws && board::isSpecialLamp(stopLamp_); ++redraw) {
            stopLamp_ = drawLamp(true);
        }
        // bonusRuns_ was lowered before this call, so 0 means the run just drawn is the last one.
        if (firstPropUse_ && bonusRuns_ == 0) {
            // The last bonus run of the prop's free first use.
            firstPropUse_ = false;
            if (setup_.propFeature) {
                propCharge_ = 0;
                profile_.setBool(keys::isGameToolUseing, false);
                profile_.setString(keys::GameTools, "0");
                profile_.setBool(keys::isGameTooltrue, false);
                profile_.flush();
            }
        }
    } else if (jackpotRun_) {
        stopLamp_ = drawLamp(false);
        // Only chance lamps are drawn again here. The luck lamp may stay, as it is the stop that
        // wins the tenth of the pool.
        for (int redraw = 0; redraw < facts::kRedraws && board::isChanceLamp(stopLamp_); ++redraw) {
            stopLamp_ = drawLamp(false);
        }
    }
    recordOwed(owedAtNextStop());
    spinning_ = true;
    out.push_back(StartBonusRun{});
}

std::int64_t Machine::owedAtNextStop() const {
    // A luck lamp inside the bonus runs starts a sequence of its own: nothing is sure there.
    if (bonus_ && jackpotRun_) return 0;
    // The record replaces the earlier one, so it carries the whole sum: 120 won so far and 30 at
    // the next stop make 150.
    if (bonus_) return board::isSpecialLamp(stopLamp_) ? 0 : win_ + plainWin(stopLamp_);
    if (jackpotRun_) {
        if (stopLamp_ == board::kLuckLamp) return jackpot_ / 10;
        return board::isChanceLamp(stopLamp_) ? 0 : plainWin(stopLamp_);
    }
    return 0;
}

void Machine::recordOwed(std::int64_t coins) {
    // Set even when nothing is owed, because settle() must know that a new run was drawn.
    owedDrawn_ = true;
    // With nothing owed and nothing on record the write is spared. If an older record exists, a 0
    // has to overwrite it.
    if (coins <= 0 && !owedOnRecord_) return;
    wallet_.owe(coins);
    owedOnRecord_ = coins > 0;
    profile_.flush();
}

// --- taking the win, leaving ---

Events Machine::take() {
    Events out;
    // While a flip is decided but not yet shown, the win cannot be taken.
    if (!held_ || flipPending_) return out;
    held_ = false;
    streak_ = 0;
    out.push_back(CloseDoubleUp{});
    unlock(out);
    // Only the display goes to 0; win_ keeps its value, which endRound() needs for the flight and
    // the gain.
    out.push_back(Show{Display::Win, "0"});
    endRound(out, true);
    return out;
}

Events Machine::leave(bool online, std::int64_t hallCoins) {
    Events out;
    out.push_back(HostLog{balanceText()});
    // Bets not started go back; the scene goes, so they must not be started later.
    wallet_.release(Coins, heldBets_, "bets taken back");
    heldBets_ = 0;
    clearBets(out);
    // The wallet's free balance rather than coins(), so that coins still flying are part of the
    // report.
    const std::int64_t coins = wallet_.available(Coins);
    const std::int64_t diamonds = this->diamonds();
    const std::string vip = storedVip();
    if (!setup_.inRoom) {
        if (online) {
            out.push_back(WalletReport{text(coins), "0", "1", text(diamonds), vip});
            out.push_back(HostLog{"send log"});
        }
    } else {
        const std::int64_t lost = hallCoins - coins;
        // With 1000 coins in the hall and 700 now, 300 are lost and 30 go to the pool; a share of
        // -50 makes that -20. A player who gained reports the share alone.
        const std::int64_t share = lost > 0 ? lost / 10 + jackpotShare_ : jackpotShare_;
        out.push_back(WalletReport{text(coins), text(share), text(setup_.stake), text(diamonds), vip});
        // The share has been reported, so a later report must not carry it again.
        jackpotShare_ = 0;
    }
    return out;
}

}  // namespace machine
