// Settling a stop: the level bar and prop charge, plain lamps, the bonus runs
// of a chance lamp, the luck lamp with its diamonds and jackpot run, the
// room's jackpot growth, paying out, and the wallet report.
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "core/board.h"
#include "core/game_logic.h"
#include "core/rooms.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "game/game_util.h"

using gameutil::num;
using gameutil::profile;
using gameutil::text;
using gameutil::walletInt;

namespace {

constexpr int kTopLevel = 50;
constexpr int kBigWinStakes = 15;
constexpr int kBigEffectStakes = 30;

}  // namespace

// The result depends on the lamp. A chance lamp draws the number of bonus runs, at least 1, into
// bonusRuns; the luck lamp returns 1 on the jackpot run and otherwise sets bonusRuns to 2; a plain
// lamp gives its payout in bet units, which callers multiply by the stake. The first two change
// bonusRuns, so an extra call is not harmless.
int Game::WinScore(int lamp) {
    if (board::isChanceLamp(lamp)) {
        bonusRuns =
            CGameLogic::ShootMonteCarlo(FirstDaoJuUsing, profile().getBoolForKey(keys::isGameToolUseing));
        if (bonusRuns <= 0) bonusRuns = 1;
        return bonusRuns;
    }
    if (lamp == board::kLuckLamp) {
        if (bonusRuns == 1) return 1;
        bonusRuns = 2;
        return 2;
    }
    board::Units units{};
    for (int k = 0; k < board::kSlotCount; ++k) units[k] = walletInt(num(betTexts[k]));
    return walletInt(board::payout(lamp, units));
}

// At stake 10 a win of 150 coins or more counts as big.
bool Game::isBigWin() const {
    return num(winText) >= kBigWinStakes * stake();
}

// Picks the settlement from stopLamp, Chance_FLAG, CaiJin_Flag and bonusRuns. If a chance lamp
// draws 3 runs, that stop starts the first and leaves 2; the next two stops add their wins, start
// a run each and leave 1 and then 0; the third finds 0 and is settled with the whole sequence.
void Game::spriteBlinkFinished(eng::Node*) {
    const bool chanceStop = board::isChanceLamp(stopLamp);
    // Bonus and jackpot runs carry no new bet, so they must not charge the bar. bonusRuns is
    // already 0 when the last bonus run stops; ChanceFlagLast is what keeps that stop out.
    if (!chanceStop && bonusRuns == 0 && !ChanceFlagLast) fillLevelBar();
    beginFlag = false;

    if (chanceStop) {
        playEffect("slot/win.ogg");
        WinScore(stopLamp);
        OnceFlag = false;
        if (Chance_FLAG || bonusRuns < 1) {
            Chance_FLAG = false;
            OpenButton();
            roundOver = true;
            return;
        }
        winText = "0";
        flowerEffect();
        Chance_FLAG = true;
    }
    if (Chance_FLAG && bonusRuns >= 0) {
        ChanceFlagLast = true;
        if (bonusRuns == 0) {
            settleBonusStop();
            return;
        }
        --bonusRuns;
        // OnceFlag is still false when the chance stop itself passes through here, so it adds no
        // win; calling WinScore() for it would also draw bonusRuns afresh.
        if (OnceFlag) {
            winText = text(num(winText) + static_cast<std::int64_t>(WinScore(stopLamp)) * stake());
            showWin();
        }
        GetBigPrice();
        OnceFlag = true;
    }
    if (stopLamp == board::kLuckLamp) {
        settleLuckLamp();
        return;
    }
    // A big win is held for the double-up and reports nothing yet.
    if (CaiJin_Flag && bonusRuns == 1) {
        if (settleJackpotRun()) return;
    } else if (!Chance_FLAG && !CaiJin_Flag && bonusRuns == 0) {
        if (settlePlainStop()) return;
    }
    walletReport();
}

// Below the top level, reaching 100 percent raises the level by one and restarts the bar at 0, so
// any excess is dropped. At the top level the percentage is stored as it comes.
void Game::fillLevelBar() {
    int level = GameUserDengJi;
    float pct = getYaCoinTotal(level, walletInt(num(totalBet)), false);
    GamesBaiFenBi = pct;
    if (level < kTopLevel && pct >= 100) {
        JNImethod::UMengPoint("30", levelLabel(level));
        pct = 0;
        profile().setFloatForKey(keys::YaZhuTotalBaiFenBi, 0);
        ++level;
        GameUserDengJi = level;
        // From the lowest rooms a level-up offers the next one up.
        if (stake() == 1 && level == 1) Changefield(0);
        if (stake() == 1 && level == 5) Changefield(1);
        profile().setStringForKey(keys::UserVip, text(level));
        levelText_->setString(text(level));
        winflash(1);
    } else {
        profile().setFloatForKey(keys::YaZhuTotalBaiFenBi, pct);
    }
    profile().flush();
    GamesBaiFenBi = pct;
    levelBar_->runAction(eng::ProgressTo::create(0.1f, pct));

    if (!profile().getBoolForKey(keys::isGameToolUseing) && localGameTools < 3 &&
        profile().getBoolForKey(keys::isGameToolhave)) {
        chargeProp(num(totalBet), true);
    }
}

// The last bonus run has stopped: the sequence is paid as one round.
void Game::settleBonusStop() {
    const int s = stake();
    ChanceFlagLast = false;
    if (!board::isChanceLamp(stopLamp)) {
        if (num(winText) < kBigWinStakes * s) playEffect("slot/win.ogg");
        winText = text(num(winText) + static_cast<std::int64_t>(WinScore(stopLamp)) * s);
    }
    Chance_FLAG = false;
    OpenButton();
    roundOver = true;
    showWin();
    if (num(winText) > 0) {
        playEffect("slot/win.ogg");
        winningLights();
    }
    // A big win returns before ending(), so the balances are not stored here while the double-up
    // is on offer.
    if (isBigWin()) {
        PublicWinScore(TextTable::text("YaSpeaker"));
        ShowyafenBtn();
        return;
    }
    ending();
}

void Game::addLuckDiamonds() {
    const int d = rooms::forStake(stake()).luckDiamonds;
    diamond_number = text(num(diamond_number) + d);
    JNImethod::BackData(mygoldnumber, "0", text(stake()), diamond_number,
                        profile().getStringForKey(keys::UserVip));
    showDiamonds();
    setCoinAndDiamonds(keys::internetDiamonds, walletInt(num(diamond_number)));
}

// Handles both luck stops, told apart by bonusRuns. On the first, WinScore() makes it 2, and a
// jackpot run starts with it set to 1. If that run stops here again, WinScore() leaves the 1 alone
// and the pool prize is paid; a plain lamp goes to settleJackpotRun() instead.
void Game::settleLuckLamp() {
    ChanceFlagLast = false;
    playEffect("slot/win.ogg");
    WinScore(board::kLuckLamp);
    reloadBalances();
    addLuckDiamonds();
    if (profile().getBoolForKey(keys::zuanfirsttips, true)) {
        profile().setBoolForKey(keys::zuanfirsttips, false);
        profile().flush();
        GuideTips(1);
    }
    diamondflash();
    CaiJin_Flag = true;
    winText = "0";
    flowerEffect();

    if (bonusRuns == 2) {
        // The first luck stop: a run for the jackpot.
        bonusRuns = 1;
        GetBigPrice();
        return;
    }
    // The jackpot run stopped on the luck lamp again: a tenth of the pool.
    playEffect("slot/win.ogg");
    addLuckDiamonds();
    // Whole coins only: a pool of 1234 pays 123 and keeps 1111, and a pool under 10 pays nothing.
    const std::int64_t prize = num(jackpotText) / 10;
    winText = text(prize);
    CaiJinWin = walletInt(CaiJinWin - prize);
    if (prize > 0) {
        winflash(0);
        coinflash();
    }
    jackpotText = text(num(jackpotText) - prize);
    showJackpot();
    CaiJin_Flag = false;
    roundOver = true;
    OpenButton();
    bonusRuns = 0;
    if (inRoom() && jnihost::LoginSuccess) {
        JNImethod::sendPrice("24", text(stake()), winText, profile().getStringForKey(keys::userName), "0");
    }
    // Stored directly, because this path skips ending() and offers no double-up, however large the
    // prize.
    storeBalances();
}

// Pays the single run granted by a first luck stop. True means a big win is held: growJackpot()
// and ending() have not run, and the caller must skip the wallet report.
bool Game::settleJackpotRun() {
    ChanceFlagLast = false;
    winText = text(static_cast<std::int64_t>(WinScore(stopLamp)) * stake());
    showWin();
    bonusRuns = 0;
    CaiJin_Flag = false;
    roundOver = true;
    OpenButton();
    if (num(winText) > 0) {
        playEffect("slot/win.ogg");
        winningLights();
    }
    if (isBigWin()) {
        ShowyafenBtn();
        return true;
    }
    growJackpot();
    ending();
    return false;
}

// Returns true for a held big win, with the same meaning as in settleJackpotRun().
bool Game::settlePlainStop() {
    const int s = stake();
    ChanceFlagLast = false;
    winText = text(static_cast<std::int64_t>(WinScore(stopLamp)) * s);
    const std::int64_t win = num(winText);
    // From 5 up to just under 15 stakes: at stake 10, wins of 50 to 149.
    if (win >= 5 * s && win < kBigWinStakes * s) flowerEffect();
    if ((stopLamp == 3 || stopLamp == 4) && win > 0) {
        if (!isBigWin()) playEffect("slot/win.ogg");
        snowEffects();
    }
    showWin();
    roundOver = true;
    OpenButton();
    if (win > 0) {
        playEffect("slot/win.ogg");
        winningLights();
    }
    if (isBigWin()) {
        PublicWinScore(TextTable::text("YaSpeaker"));
        ShowyafenBtn();
        return true;
    }
    growJackpot();
    ending();
    return false;
}

// A tenth of the player's net loss feeds the pool: 200 bet and 50 won is 150 lost and adds 15.
// Rounds without a loss add nothing, nor do losses below 10 coins.
void Game::growJackpot() {
    if (!inRoom()) return;
    const std::int64_t lost = num(totalBet) - num(winText);
    if (lost <= 0) return;
    jackpotText = text(num(jackpotText) + lost / 10);
    showJackpot();
}

void Game::ending() {
    const int s = stake();
    const std::int64_t win = num(winText);
    if (win > 0) coinflash();
    const std::int64_t gain = win - num(totalBet);
    // In a room the gain must exceed 30 stakes, so more than 3000 coins at stake 100; elsewhere
    // the limit is a flat 30 coins.
    if (gain > (inRoom() ? kBigEffectStakes * s : kBigEffectStakes)) winflash(0);
    storeBalances();
    // The balance the player is left with, coins still flying included.
    const std::int64_t balance = storedCoins();
    if (balance == 0) {
        JNImethod::UMengPoint("5", placeLabel());
        Buygoldcoin();
    } else if (balance > 0 && balance < s) {
        Buygoldcoin();
    }
}

// Reports only in a room and once pudata is above 3, then restarts it from 0.
void Game::walletReport() {
    if (!inRoom() || pudata <= 3) return;
    balanceReport();
    reloadBalances();
    JNImethod::BackData(text(storedCoins()), "0", text(stake()), diamond_number,
                        profile().getStringForKey(keys::UserVip));
    pudata = 0;
}

// Callers must set Chance_FLAG or CaiJin_Flag first, since the flag selects the draw; with
// neither, the old stopLamp would be run again. Bonus runs redraw every special lamp, the jackpot
// run only chance lamps, because a luck stop is what wins the pool.
void Game::GetBigPrice() {
    LockButton();
    if (Chance_FLAG) {
        stopLamp = drawLamp(true);
        for (int redraw = 0; redraw < 6 && (board::isSpecialLamp(stopLamp)); ++redraw)
            stopLamp = drawLamp(true);
        // The caller has already counted this run off, so 0 means the run about to start is the
        // last.
        if (FirstDaoJuUsing && bonusRuns == 0) {
            // The last bonus run of the prop's free first use.
            FirstDaoJuUsing = false;
            if (Welcome::DaojuOpen) {
                localGameTools = 0;
                profile().setBoolForKey(keys::isGameToolUseing, false);
                profile().setStringForKey(keys::GameTools, "0");
                profile().setBoolForKey(keys::isGameTooltrue, false);
                profile().flush();
            }
        }
    } else if (CaiJin_Flag) {
        stopLamp = drawLamp(false);
        for (int redraw = 0; redraw < 6 && board::isChanceLamp(stopLamp); ++redraw)
            stopLamp = drawLamp(false);
    }
    startBonusRun();
}
