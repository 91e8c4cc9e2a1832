/*
 * Runs the rounds at the banker's table: it keeps the round's state, moves coins through the
 * wallet and returns events for the caller to carry out in order. join or beginRound sets the stop
 * value, bets gather in round_, and start plans the stop, pays it and settles. results compares
 * the win with the bets, so it belongs between start and close, which clears both. settled_ tells
 * leave whether the bets are still open.
 */
#include "banker/table.h"

#include <algorithm>

namespace banker {

Seat seatOf(int code) {
    if (code == 1) return Seat::Player;
    if (code == 2) return Seat::House;
    return Seat::Other;
}

Table::Table(Wallet& wallet, Profile& profile, int games)
    : wallet_(wallet), profile_(profile), games_(games) {
    level_ = profile_.level();
    levelPercent_ = profile_.levelPercent(level_, 0);
}

// --- the server ---

void Table::join(const Banker& banker, int stopValue) {
    bankerName_ = banker.name;
    bankerCoins_ = banker.coins;
    playerBanks_ = seatOf(banker.owner) == Seat::Player;
    beginRound(stopValue);
}

RoundCount Table::countRound() {
    // The prefix is needed, since inside the class the bare name finds this method. A negative
    // count is stored too, because the next call decides from it whether the player leaves.
    const RoundCount count = banker::countRound(games_);
    games_ = count.games;
    return count;
}

Events Table::newBanker(const Banker& banker, bool first) {
    Events out;
    bankerCoins_ = banker.coins;
    bankerName_ = banker.name;
    games_ = bankerRounds(banker.owner);
    playerBanks_ = seatOf(banker.owner) == Seat::Player;
    out.push_back(Show{Display::BankerCoins, bankerCoins_});
    // The amount from the message has been put out already; on the player's seat the wallet's own
    // amount follows and replaces it.
    switch (seatOf(banker.owner)) {
        case Seat::Player:
            if (first) out.push_back(FirstSeat{});
            // On the seat the banker's coins are the player's own.
            bankerCoins_ = coins();
            out.push_back(Show{Display::PlayerCoins, coins()});
            out.push_back(Show{Display::BankerCoins, bankerCoins_});
            walletReport(out);
            break;
        case Seat::House:
            break;
        case Seat::Other:
            walletReport(out);
            break;
    }
    return out;
}

// --- the player ---

Events Table::chip() {
    Events out;
    const ChipStep next = nextChipStep(chip_, coins(), level_);
    chip_ = next.step;
    if (next.refusal) out.push_back(StepToast{next.refusal});
    // Shown after a refusal as well, since that may have lowered the step.
    out.push_back(Show{Display::Chip, chip_});
    return out;
}

void Table::refuseForCoins(Events& out) {
    out.push_back(OpenPurchase{});
    out.push_back(Analytics{"5", "47"});
    out.push_back(Toast{"NoGold"});
}

Events Table::bet(int column, bool purchaseOpen) {
    Events out;
    // A working copy: round_ checks it and deducts from it, while the real coins move only through
    // wallet_.take below.
    Coins balance = coins();
    const Refusal refusal = round_.bet(column, chip_, balance, onSeat(), level_);
    switch (refusal) {
        case Refusal::None:
            if (!wallet_.take(chip_)) break;
            inFlight_ += chip_;
            out.push_back(ShowBet{column, round_.bets[static_cast<std::size_t>(column)]});
            out.push_back(Show{Display::PlayerCoins, coins()});
            break;
        case Refusal::OnSeat:
            out.push_back(Toast{"OnZhuangYa"});
            break;
        case Refusal::LevelLimit:
            out.push_back(Toast{"FighYaLimit"});
            break;
        case Refusal::NoCoins:
            // While the dialog is open a held button is refused without a word.
            if (!purchaseOpen) refuseForCoins(out);
            break;
        case Refusal::AtCap:
            // The cap itself is shown, though the column can hold more, as its last chip was taken
            // whole.
            out.push_back(ShowBet{column, kBetCap});
            out.push_back(Toast{"TotalGoldFight"});
            break;
        case Refusal::Repeated:
            break;
    }
    return out;
}

Events Table::repeat() {
    Events out;
    Coins balance = coins();
    const Refusal refusal = round_.repeat(last_, balance, onSeat());
    if (refusal == Refusal::OnSeat) {
        out.push_back(Toast{"OnZhuangYa"});
    } else if (refusal == Refusal::NoCoins) {
        // The repeat asks for the dialog even when it is open already.
        refuseForCoins(out);
    } else if (refusal == Refusal::None && wallet_.take(round_.total)) {
        inFlight_ += round_.total;
        out.push_back(Show{Display::PlayerCoins, coins()});
        out.push_back(ShowBets{});
    }
    return out;
}

Events Table::report() {
    Events out;
    Bets bets{};
    if (round_.takeReport(bets)) out.push_back(ReportBets{bets});
    return out;
}

// --- the round ---

void Table::applyBalance(Coins before, Coins after) {
    // The wallet accepts amounts, not balances, so only the difference is moved, and equal
    // balances move nothing.
    if (after > before) {
        wallet_.give(after - before);
    } else if (after < before && !wallet_.take(before - after)) {
        // The wallet holds less than the loss, so it is emptied: a loss of 500 against 300 coins
        // takes the 300.
        wallet_.take(coins());
    }
}

Events Table::start(bool oddDraw, const BankerResult& result) {
    Events out;
    stop_ = planStop(roundStop_, oddDraw);
    // Needs the bets still in round_, so it cannot follow close, which also puts roundWin_ back to
    // 0 for this sum.
    roundWin_ += payout(stop_, round_.bets);

    SettleIn in;
    in.asBanker = playerIsBanker();
    in.bankrupt = result.bankrupt;
    in.pending = result.pending;
    in.bankerResult = result.coins;
    in.balance = coins();
    in.roundWin = roundWin_;
    in.bankerCoins = bankerCoins_;
    const SettleOut settled = settle(in);
    bankerResultPending_ = settled.pending;
    applyBalance(in.balance, settled.balance);
    // The player as banker: the banker's coins are the wallet's, at its limit too.
    bankerCoins_ = in.asBanker && in.pending ? coins() : settled.bankerCoins;
    inFlight_ = 0;
    // From here until close, leave gives nothing back, because the bets have been settled.
    settled_ = true;
    if (settled.levelBarMoves) fillLevelBar(out);
    out.push_back(ReportBalance{coins()});
    return out;
}

void Table::fillLevelBar(Events& out) {
    // The percentage is counted at the old level, before a rise is decided.
    const LevelBar bar = advanceLevel(level_, profile_.levelPercent(level_, round_.total));
    if (bar.level != level_) {
        level_ = bar.level;
        // Goes before storePercent, whose flush then comes after both values are stored.
        profile_.storeLevel(level_);
        out.push_back(Show{Display::Level, level_});
    }
    levelPercent_ = bar.percent;
    profile_.storePercent(levelPercent_);
    out.push_back(FillLevelBar{levelPercent_});
}

Events Table::results(Coins bankerResult, bool newBankerComing) const {
    Events out;
    // Winning back exactly the bets counts as a win, and so does a round without bets, 0 against
    // 0.
    out.push_back(Analytics{"37", roundWin_ < round_.total ? "lose" : "win"});
    if (!newBankerComing && hostSeatIsPlayer_)
        out.push_back(Analytics{"38", bankerResult < 0 ? "lose" : "win"});
    return out;
}

Events Table::close() {
    Events out;
    round_.close(last_);
    roundWin_ = 0;
    settled_ = false;
    out.push_back(Show{Display::BankerCoins, bankerCoins_});
    out.push_back(Show{Display::PlayerCoins, coins()});
    // round_ is already cleared here, so the columns go back to 0.
    out.push_back(ShowBets{});
    return out;
}

Events Table::leave(bool forced, bool report) {
    Events out;
    // With 300 bet and 100 of it unreported, a forced leave gives back 300 and the back key 100.
    if (!settled_) wallet_.give(forced ? round_.total : round_.unreportedTotal());
    inFlight_ = 0;
    if (report) walletReport(out);
    return out;
}

void Table::walletReport(Events& out) const {
    // Reads the wallet at the moment of the call, so it has to come after a refund or a
    // settlement.
    out.push_back(WalletReport{coins(), wallet_.diamonds(), level_});
}

}  // namespace banker
