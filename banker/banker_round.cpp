/*
 * Decides the banker mode's rules from the values passed in, without touching a wallet or a
 * display. RoundBets carries the state of a round: bet and repeat fill it, takeReport drains the
 * unreported part, and close makes the round the next repeat. A stop value becomes a Stop in
 * planStop, payout turns that and the bets into coins, and settle works the coins into the
 * balances it returns. The payout has to come before close, which clears the bets.
 */
#include "banker/banker_round.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "core/board.h"
#include "core/levels.h"

namespace banker {

// Either the balance or the level is enough to go up. A refusal at 10 or 100 also lowers the chip:
// at 10 with 3000 coins and level 2 the next step is 1. From 1000, or an unknown step, it returns
// to 1 without a toast.
ChipStep nextChipStep(int step, Coins balance, int level) {
    switch (step) {
        case 1:
            return balance > 499 || level > 1 ? ChipStep{10, nullptr} : ChipStep{1, "FightNoGolgOne"};
        case 10:
            return balance > 4999 || level > 5 ? ChipStep{100, nullptr} : ChipStep{1, "FightNoGolgTwo"};
        case 100:
            return balance > 49999 || level > 10 ? ChipStep{1000, nullptr} : ChipStep{10, "FightNoGolgThree"};
        default:
            return {1, nullptr};
    }
}

Refusal RoundBets::bet(int column, int chip, Coins& balance, bool onSeat, int level) {
    if (column < 0 || column >= 8 || chip <= 0) return Refusal::None;
    if (onSeat) return Refusal::OnSeat;
    if (level == 0 && balance <= 800) return Refusal::LevelLimit;
    if (balance < chip) return Refusal::NoCoins;
    pending = true;
    placed = true;
    if (bets[column] >= kBetCap) return Refusal::AtCap;
    bets[column] += chip;
    // bets, unreported and total grow by the same chip, so the payout, the report and a refund
    // agree.
    unreported[column] += chip;
    balance -= chip;
    total += chip;
    return Refusal::None;
}

Refusal RoundBets::repeat(const Bets& last, Coins& balance, bool onSeat) {
    if (onSeat) return Refusal::OnSeat;
    if (repeated || placed) return Refusal::Repeated;
    Coins sum = 0;
    for (Coins b : last) sum += std::max<Coins>(b, 0);
    if (balance < sum) return Refusal::NoCoins;
    pending = true;
    placed = true;
    repeated = true;
    for (int c = 0; c < 8; ++c) {
        const Coins b = std::max<Coins>(last[c], 0);
        // Assigning is enough: nothing was placed since the last close, so this round has no
        // unreported bets, and older ones wait in carried.
        unreported[c] = b;
        bets[c] += b;
    }
    total = sum;
    balance -= sum;
    return Refusal::None;
}

bool RoundBets::takeReport(Bets& report) {
    if (!pending) return false;
    pending = false;
    // Bets left over from an earlier round join the new ones: 30 carried and 10 new on a column
    // are reported as 40.
    for (int c = 0; c < 8; ++c) report[c] = unreported[c] + carried[c];
    unreported.fill(0);
    carried.fill(0);
    return true;
}

Coins RoundBets::unreportedTotal() const {
    Coins sum = 0;
    for (Coins b : unreported) sum += b;
    return sum;
}

void RoundBets::close(Bets& last) {
    if (placed) last = bets;
    // pending stays set, so the carried bets go out even when the next round has none. Adding
    // keeps what a still earlier round left unreported.
    for (int c = 0; c < 8; ++c) carried[c] += unreported[c];
    unreported.fill(0);
    placed = false;
    repeated = false;
    bets.fill(0);
    total = 0;
}

namespace {

// special() finds an entry by its distance from kFirstSpecial, so the codes must stay in order
// without gaps.
const std::vector<Special>& specials() {
    static const std::vector<Special> table = {
        {22,
         "slot/fight/effect_damanguan.png",
         "slot/fight/effect_chest.png",
         "slot/Y120.ogg",
         {14, 0},
         {{15, 18, 0, 2, 7, 10, 12}, {}}},
        {23,
         "slot/fight/effect_dasixi.png",
         "slot/fight/effect_gold.png",
         "slot/Y117.ogg",
         {14, 0},
         {{15, 18, 1, 7}, {}}},
        {24,
         "slot/fight/effect_dasanyuan.png",
         "slot/fight/effect_ingot.png",
         "slot/Y114.ogg",
         {14, 0},
         {{15, 18, 7}, {}}},
        {25,
         "slot/fight/effect_xiaomanguan.png",
         "slot/fight/effect_chest.png",
         "slot/Y121.ogg",
         {9, 20},
         {{13, 17, 21, 5, 8}, {21, 5, 8, 13, 17}}},
        {26,
         "slot/fight/effect_xiaosixi.png",
         "slot/fight/effect_gold.png",
         "slot/Y125.ogg",
         {9, 20},
         {{11, 16, 1, 6}, {1, 6, 11, 16}}},
        {27,
         "slot/fight/effect_xiaosanyuan.png",
         "slot/fight/effect_ingot.png",
         "slot/Y115.ogg",
         {9, 20},
         {{16, 0, 6}, {0, 6, 16}}},
    };
    return table;
}

}  // namespace

const Special* special(int code) {
    if (code < kFirstSpecial || code > kLastSpecial) return nullptr;
    return &specials()[static_cast<std::size_t>(code - kFirstSpecial)];
}

const std::vector<int>& walkLamps(int code, int startLamp) {
    static const std::vector<int> none;
    const Special* s = special(code);
    if (!s) return none;
    // Where there is no second start its 0 also matches lamp 0, but the list there is empty and
    // the search ends in none.
    for (int k = 0; k < 2; ++k) {
        if (s->startLamps[k] == startLamp && !s->lampsFrom[k].empty()) return s->lampsFrom[k];
    }
    return none;
}

Stop planStop(int value, bool oddDraw) {
    if (value >= 22 && value <= 24) return {14, value, true};
    if (value >= 25 && value <= 27) return {oddDraw ? 20 : 9, value, true};
    // A lucky lamp without a special, or a value off the table: the light
    // stops (on the lucky lamp given, else on the luck lamp) and nothing is paid.
    if (value < 0 || value > 21) return {board::kLuckLamp, 0, false};
    if (board::isSpecialLamp(value)) return {value, 0, false};
    return {value, 0, true};
}

Coins payout(const Stop& stop, const Bets& b) {
    if (!stop.paid) return 0;
    if (stop.special != 0) return board::specialPayout(stop.special, b);
    board::Units units{};
    // Clamping before the cast keeps a bet above INT_MAX from changing its value, and a negative
    // bet counts as 0.
    for (int c = 0; c < 8; ++c) units[c] = static_cast<int>(std::clamp<Coins>(b[c], 0, INT_MAX));
    return board::payout(stop.lamp, units);
}

std::string tableTotalText(int value, const std::string& unit) {
    if (value <= 10000) return std::to_string(value);
    // The division drops the rest: 25999 becomes 2 and the unit.
    return std::to_string(value / 10000) + unit;
}

SettleOut settle(const SettleIn& in) {
    SettleOut out;
    out.balance = in.balance;
    out.bankerCoins = in.bankerCoins;
    out.pending = in.pending;
    if (in.asBanker) {
        if (!in.pending) return out;
        out.pending = false;
        // A bankrupt banker has lost every coin; otherwise the result is the round's.
        out.balance = in.bankrupt ? 0 : std::max<Coins>(in.balance + in.bankerResult, 0);
        out.bankerCoins = out.balance;
        out.store = true;
        return out;
    }
    // The banker's coins come from the server's text, which may be at the type's limit.
    Coins banker = 0;
    if (__builtin_add_overflow(in.bankerCoins, in.bankerResult, &banker)) {
        // A sum overflows only when both numbers have the same sign, so the sign of the result is
        // enough to pick the limit.
        banker = in.bankerResult < 0 ? std::numeric_limits<Coins>::min() : std::numeric_limits<Coins>::max();
    }
    out.bankerCoins = banker;
    out.balance = in.balance + in.roundWin;
    out.store = true;
    out.levelBarMoves = true;
    return out;
}

LevelBar advanceLevel(int level, float percent) {
    // The surplus is dropped and one call gains one level at most: 130 % gives the next level at
    // 0. At the top level the percentage passes through, even above 100.
    if (percent >= 100 && level < levels::kTop) return {level + 1, 0};
    return {level, percent};
}

RoundCount countRound(int games) {
    const int next = games - 1;
    // The count runs past zero before anyone leaves: 1 gives 0 and 0 gives -1, both unseen, and
    // the call that starts from -1 sets leave.
    if (next > 0) return {next, true, false};
    return {next, false, games < 0};
}

int bankerRounds(int owner) {
    return owner == 2 ? 1 : 5;
}

}  // namespace banker
