// The double-up's rules: a coin flip on the held big win, five right guesses
// at most, diamonds from the third on, a tenth of the jackpot at the fifth.
#include "frame/profile_keys.h"
#include "game/machine.h"
#include "game/machine_numbers.h"

namespace machine {
namespace {

using wallet::saturatingInt;

constexpr int kLongestStreak = facts::kLongestStreak;

// One row per length of streak; judgeFlip reads it at streak_ - 1, so the first right guess uses
// row 0.
struct StreakRow {
    const char* sound;
    const char* label;     // analytics "17"
    const char* announce;  // nullptr: none
    int broadcast[3];      // sendPrice "23" value; 0: none
};

// The fixed size zero-fills absent rows. Raising kLongestStreak without adding a row would hand
// judgeFlip a null sound and label.
constexpr StreakRow kStreakRows[kLongestStreak] = {
    {"slot/lihai.mp3", "20", nullptr, {0, 0, 0}},
    {"slot/haoqiang.mp3", "21", "YazhongSpeaker1", {0, 0, 0}},
    {"slot/haobang.mp3", "22", "YazhongSpeaker2", {0, 0, 0}},
    {"slot/haobang.mp3", "23", "YazhongSpeaker3", {3, 9, 27}},
    {"slot/haobang.mp3", "24", nullptr, {8, 39, 117}},
};

// Stand-alone play counts as stake 1.
int stakeColumn(int stake) {
    // Any stake other than 10 or 100 falls to column 0. On the fifth right guess, 100 broadcasts
    // 117, 10 broadcasts 39 and the rest 8.
    return stake == 100 ? 2 : stake == 10 ? 1 : 0;
}

}  // namespace

// Settles the guess in the wallet and the model at once, but returns only the coin's face and an
// analytics event. The result waits in flipPending_, flipRight_ and flipDiamonds_ until judgeFlip
// shows it. No second flip is accepted before then, and a refused call returns no events and
// changes nothing.
Events Machine::flip(int face) {
    Events out;
    if (!held_ || flipPending_ || (face != 0 && face != 1)) return out;
    const int shown = outcomes_.coinFace(face, saturatingInt(diamonds()), saturatingInt(coinsBought()),
                                         saturatingInt(coins()), streak_ + 1, counter(keys::PlayTimes));
    flipPending_ = true;
    flipRight_ = shown == face;
    flipDiamonds_ = 0;
    flipJackpot_ = 0;
    if (flipRight_) {
        // Must precede the doubling, so that it gets the amount being added: a win of 100 passes
        // 100 here, then becomes 200.
        holdWin(win_);
        win_ *= 2;
        ++streak_;
        flipDiamonds_ = facts::streakDiamonds(setup_.stake, streak_);
        wallet_.credit(wallet::Money::Diamonds, flipDiamonds_, "double-up streak");
        if (streak_ == kLongestStreak) {
            // The gamble ends: the win and a tenth of the pool go into the balance.
            flipJackpot_ = jackpot_ / 10;
            creditWin(flipJackpot_, "double-up jackpot");
            win_ += flipJackpot_;
            jackpot_ -= flipJackpot_;
            jackpotShare_ = saturatingInt(jackpotShare_ - flipJackpot_);
            wallet_.release(wallet::Money::Coins, heldWin_, "double-up won");
            heldWin_ = 0;
            held_ = false;
        }
    } else {
        // The amount must be spent before heldWin_ is cleared. streak_ stays as it was until
        // judgeFlip resets it.
        wallet_.spend(wallet::Money::Coins, heldWin_, "double-up lost");
        heldWin_ = 0;
        win_ = 0;
        held_ = false;
    }
    out.push_back(Analytics{"16", place()});
    out.push_back(CoinFlip{shown});
    return out;
}

Events Machine::judgeFlip(bool loggedIn, const std::string& name) {
    Events out;
    if (!flipPending_) return out;
    // Cleared first, so a repeated call returns nothing instead of announcing the result twice.
    flipPending_ = false;
    if (!flipRight_) {
        out.push_back(Sound{"slot/fanbishule.mp3"});
        show(out, Display::Win, 0);
        streak_ = 0;
        out.push_back(CloseDoubleUp{});
        unlock(out);
        return out;
    }
    const StreakRow& row = kStreakRows[streak_ - 1];
    const int column = stakeColumn(setup_.stake);
    out.push_back(Sound{row.sound});
    out.push_back(Analytics{"17", row.label});
    out.push_back(Analytics{"18", place()});
    if (row.announce) out.push_back(Announce{row.announce});
    if (flipDiamonds_ > 0) {
        out.push_back(Play{Effect::Diamonds});
        // A missing key reads as true, so the guide opens at the first third-guess award and the
        // stored false stops it afterwards.
        if (streak_ == 3 && profile_.getBool(keys::zuanfirsttips, true)) {
            profile_.setBool(keys::zuanfirsttips, false);
            profile_.flush();
            out.push_back(ShowGuide{Guide::Diamond});
        }
        show(out, Display::Diamonds, diamonds());
        out.push_back(WalletReport{text(coins() + unshownCoins()), "0", text(setup_.stake), text(diamonds()),
                                   storedVip()});
    }
    if (row.broadcast[column] > 0 && loggedIn) {
        out.push_back(Broadcast{"23", text(setup_.stake), "0", name, text(row.broadcast[column])});
    }
    out.push_back(StreakLamp{streak_});
    // An unfinished streak keeps win_ and streak_ for the next flip, and returns without closing
    // the double-up or unlocking.
    if (streak_ < kLongestStreak) {
        show(out, Display::Win, win_);
        return out;
    }
    out.push_back(Play{Effect::Flower});
    show(out, Display::Coins, coins());
    show(out, Display::Jackpot, jackpot_);
    // Reset only now, because the row, the lamp and the test above need the finished streak.
    win_ = 0;
    streak_ = 0;
    out.push_back(CloseDoubleUp{});
    unlock(out);
    show(out, Display::Win, 0);
    return out;
}

}  // namespace machine
