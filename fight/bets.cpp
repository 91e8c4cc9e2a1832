// Bets and settlement: the bet panel, chip steps, bets and the repeat, the
// reports to the server, the all-player totals, settlement, the results
// popup and the coin purchase.
#include <cstdlib>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/popup_layer.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"

namespace {

// The four tables share the column as index, left to right in the order of banker::Bets. The odds
// pictures of columns 1 to 7 must agree with the factors in banker::payout, where column 1 pays 30
// and column 7 pays 4.
constexpr float kIconX[8] = {35, 114, 192, 275, 355, 436, 514, 597};
constexpr float kOddsX[8] = {71, 146, 221, 305, 382, 464, 544, 623};
const char* const kIcons[8] = {"slot/game/icon_bet_bar.png",      "slot/game/icon_bet_777.png",
                               "slot/game/icon_bet_stars.png",    "slot/game/icon_bet_xigua.png",
                               "slot/game/icon_bet_lingdang.png", "slot/game/icon_bet_mango.png",
                               "slot/game/icon_bet_juzi.png",     "slot/game/icon_bet_pingguo.png"};
const char* const kOdds[8] = {"slot/fight/odds_50.png", "slot/fight/odds_30.png", "slot/fight/odds_20.png",
                              "slot/fight/odds_15.png", "slot/fight/odds_10.png", "slot/fight/odds_8.png",
                              "slot/fight/odds_5.png",  "slot/fight/odds_4.png"};

using HoldTimer = void (Fight::*)(float);
// A timer callback receives a float and no column, so each column has its own method. Entry c must
// be the method that bets on column c: PlusNumber1 serves column 0.
constexpr HoldTimer kHoldTimers[8] = {&Fight::PlusNumber1, &Fight::PlusNumber2, &Fight::PlusNumber3,
                                      &Fight::PlusNumber4, &Fight::PlusNumber5, &Fight::PlusNumber6,
                                      &Fight::PlusNumber7, &Fight::PlusNumber8};

// The level is kept as text and read anew on each call, so a rise made by fillLevelBar counts from
// the next press.
int level() {
    return bridge::leadingNumber<int>(Fight::FightUserDengJi);
}

}  // namespace

// Builds the bet panel: eight columns, then the chip and repeat buttons. It returns false at the
// first button whose normal picture is missing and leaves what was built so far in place, so the
// caller has to check the result.
bool Fight::Bet() {
    tableTotals.fill("100");
    int index = 0;
    auto addControl = [&](const char* normal, const char* pressed, int tag, float x, float top) {
        eng::Scale9Sprite* background = eng::Scale9Sprite::create(normal);
        if (!background) {
            eng::warn("fight: no picture %s", normal);
            return false;
        }
        eng::ControlButton* button = eng::ControlButton::create(background);
        // The pressed picture is optional: without it the button still works and just has no
        // separate look while held.
        if (auto* down = eng::Scale9Sprite::create(pressed)) {
            button->setBackgroundSpriteForState(down, eng::ControlState::Highlighted);
        }
        button->setAdjustBackgroundImage(false);
        button->setZoomOnTouchDown(false);
        button->setTag(tag);
        button->setPosition(frame_.at(x, top));
        frame_.fit(button);
        addChild(button, 1);
        button->addTargetWithActionForControlEvents(this, &Fight::touchDownAction,
                                                    eng::ControlEvent::TouchDown);
        button->addTargetWithActionForControlEvents(this, &Fight::touchUpInsideAction,
                                                    eng::ControlEvent::TouchUpInside);
        // Sliding off the button and a cancelled touch must end the hold too, or the column's
        // timer would go on placing bets after the finger is gone.
        button->addTargetWithActionForControlEvents(
            this, &Fight::touchUpOutsideAction,
            eng::ControlEvent::TouchUpOutside | eng::ControlEvent::TouchCancel);
        // The slots follow the order of creation: 0 to 7 for the columns, 8 for the chip step, 9
        // for the repeat.
        buttons_[static_cast<std::size_t>(index++)] = button;
        return true;
    };
    for (int c = 0; c < 8; ++c) {
        const float x = 46.0f + 80.0f * static_cast<float>(c);
        addSprite(this, "slot/fight/screen_bet.png", x, 406, 1);
        addSprite(this, "slot/fight/highlight_screenbet.png", x, 406, 2);
        addStrip(x, 394, 144);
        betLabels_[c] = addNumber("0", 83.0f + 80.0f * static_cast<float>(c), 394, 3);
        betLabels_[c]->setTag(kBetLabelTag + c);
        // The table totals run opposite to the columns: column 0 shows entry 7 and column 7 shows
        // entry 0. showBets and ShuaXinInitData use the same reversal, so it has to change in all
        // three places or in none.
        totalLabels_[c] = addText(this, tableTotals[7 - c], 20, {176, 0, 0},
                                  80.0f + 80.0f * static_cast<float>(c), 418, 3, {1.0f, 0.5f});
        if (!addControl("slot/fight/btn_bet_makers.png", "slot/fight/btn_bet_makers_press.png",
                        kBetButtonTag + c, x, 428)) {
            return false;
        }
        icons_[c] = addSprite(this, kIcons[c], kIconX[c], 452, 1);
        odds_[c] = addSprite(this, kOdds[c], kOddsX[c], 452, 2);
    }
    addSprite(this, "slot/fight/screen_bet.png", 685, 399, 1, 0.87f, 0.759f);
    addSprite(this, "slot/fight/highlight_screenbet.png", 685, 399, 2, 0.87f, 0.759f);
    addStrip(685, 399, 144, 0.435f, 0.3795f);
    chipLabel_ = addNumber(std::to_string(chipStep), 685 + 31.32f, 399, 3, 0.435f, 0.3795f);
    return addControl("slot/fight/btn_switch.png", "slot/fight/btn_switch_press.png", kChipTag, 685, 448) &&
           addControl("slot/fight/btn_continue.png", "slot/fight/btn_continue_press.png", kRepeatTag, 758,
                      426);
}

// Turns a button's tag back into its column. A sender that is no node, or whose tag lies outside
// the eight bet buttons, gives -1, which the touch handlers take as nothing to do.
int Fight::columnOf(eng::Ref* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int column = node ? node->getTag() - kBetButtonTag : -1;
    return column >= 0 && column < 8 ? column : -1;
}

// The chip and repeat buttons act once on the press. A bet button starts a hold that
// touchUpInsideAction ends.
void Fight::touchDownAction(eng::Ref* sender, eng::ControlEvent) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : eng::kInvalidTag;
    if (tag == kChipTag) {
        playEffect("slot/bet.wav");
        const banker::ChipStep next = banker::nextChipStep(chipStep, balance(), level());
        chipStep = next.step;
        if (next.refusal) JNImethod::ShowQiutToast(TextTable::text(next.refusal), "", "");
        chipLabel_->setString(std::to_string(chipStep));
        return;
    }
    if (tag == kRepeatTag) {
        playEffect("slot/bet.wav");
        GoOnFaFen();
        return;
    }
    const int column = columnOf(sender);
    if (column < 0) return;
    // The first chip goes down at once and the timer adds one each 0.1 seconds, so a short tap
    // still places a bet.
    holdBet(column);
    // The icon and the odds move down with the pressed button, from 452 to 454 measured from the
    // top; the release puts them back. Positions count from the bottom, hence the subtraction from
    // the window height.
    icons_[column]->setPositionY(frame_.H - 454 * frame_.sy);
    odds_[column]->setPositionY(frame_.H - 454 * frame_.sy);
    schedule(kHoldTimers[column], 0.1f);
}

// The chip and repeat buttons also arrive here on release, but columnOf gives -1 for them and
// nothing happens.
void Fight::touchUpInsideAction(eng::Ref* sender, eng::ControlEvent) {
    const int column = columnOf(sender);
    if (column < 0) return;
    unschedule(kHoldTimers[column]);
    icons_[column]->setPositionY(frame_.H - 452 * frame_.sy);
    odds_[column]->setPositionY(frame_.H - 452 * frame_.sy);
}

void Fight::touchUpOutsideAction(eng::Ref* sender, eng::ControlEvent event) {
    touchUpInsideAction(sender, event);
}

void Fight::PlusNumber1(float) {
    holdBet(0);
}
void Fight::PlusNumber2(float) {
    holdBet(1);
}
void Fight::PlusNumber3(float) {
    holdBet(2);
}
void Fight::PlusNumber4(float) {
    holdBet(3);
}
void Fight::PlusNumber5(float) {
    holdBet(4);
}
void Fight::PlusNumber6(float) {
    holdBet(5);
}
void Fight::PlusNumber7(float) {
    holdBet(6);
}
void Fight::PlusNumber8(float) {
    holdBet(7);
}

// Shared by the first press and the hold timers. The sound comes before the bet is tried, so a
// refused bet is heard as well.
void Fight::holdBet(int column) {
    playEffect("slot/bet.wav");
    buttonCoin(column);
}

// Stops the eight timers without asking which button is held, so betting ends even while a finger
// stays down.
void Fight::stopHoldTimers() {
    for (HoldTimer timer : kHoldTimers) unschedule(timer);
}

// The balance lives as text in GameShared::mygoldnumber and is turned into a number for each
// calculation.
banker::Coins Fight::balance() const {
    return bridge::leadingNumber<banker::Coins>(GameShared::mygoldnumber);
}

// Changes the balance in memory, not the wallet. Bets therefore reach the wallet when JiSuanResult
// or playerTakesSeat stores the balance.
void Fight::setBalance(banker::Coins coins) {
    GameShared::mygoldnumber = std::to_string(coins);
}

void Fight::showPlayerCoins() {
    playerCoins_->setString(GameShared::mygoldnumber);
}

void Fight::showBets() {
    for (int c = 0; c < 8; ++c) {
        betLabels_[c]->setString(std::to_string(round.bets[c]));
        totalLabels_[c]->setString(tableTotals[7 - c]);
    }
}

void Fight::outOfCoins() {
    // A held button comes back here every 0.1 seconds once the coins run out. While the dialog is
    // open this return keeps the toast and the analytics point from being repeated.
    if (buyDialogOpen) return;
    Buygoldcoin(1);
    JNImethod::UMengPoint("5", "47");
    JNImethod::ShowToast(TextTable::text("NoGold"));
}

// Tells the player why a bet was turned down. A second repeat in the same round is dropped without
// a message.
void Fight::refuse(banker::Refusal refusal) {
    switch (refusal) {
        case banker::Refusal::OnSeat:
            JNImethod::ShowToast(TextTable::text("OnZhuangYa"));
            break;
        case banker::Refusal::LevelLimit:
            JNImethod::ShowToast(TextTable::text("FighYaLimit"));
            break;
        case banker::Refusal::NoCoins:
            outOfCoins();
            break;
        case banker::Refusal::AtCap:
            JNImethod::ShowToast(TextTable::text("TotalGoldFight"));
            break;
        case banker::Refusal::None:
        case banker::Refusal::Repeated:
            break;
    }
}

void Fight::buttonCoin(int column) {
    // Either sign of the seat counts: bets placed while the player is the
    // banker would be taken and never paid.
    const bool onSeat = fightmsg::playerHoldsSeat() || playerIsBanker();
    banker::Coins coins = balance();
    // The bet works on a copy of the balance. A refusal returns below before setBalance, so the
    // stored text stays as it was.
    const banker::Refusal refusal = round.bet(column, chipStep, coins, onSeat, level());
    if (refusal == banker::Refusal::AtCap) betLabels_[column]->setString(std::to_string(banker::kBetCap));
    if (refusal != banker::Refusal::None) {
        refuse(refusal);
        return;
    }
    setBalance(coins);
    betLabels_[column]->setString(std::to_string(round.bets[column]));
    showPlayerCoins();
}

// Places the last closed round's bets again. They come from GameShared::YaZhu, which setZero fills
// in the same column order. As several columns can change at once, success redraws the whole panel
// rather than one label.
void Fight::GoOnFaFen() {
    const bool onSeat = fightmsg::playerHoldsSeat() || playerIsBanker();
    banker::Bets last{};
    for (int c = 0; c < 8; ++c) last[c] = GameShared::YaZhu[c];
    banker::Coins coins = balance();
    const banker::Refusal refusal = round.repeat(last, coins, onSeat);
    if (refusal == banker::Refusal::NoCoins) {
        // The repeat asks for the dialog even when it is open already.
        Buygoldcoin(1);
        JNImethod::UMengPoint("5", "47");
        JNImethod::ShowToast(TextTable::text("NoGold"));
        return;
    }
    if (refusal != banker::Refusal::None) {
        refuse(refusal);
        return;
    }
    setBalance(coins);
    showPlayerCoins();
    showBets();
}

// Sends what was added since the last report, not the round's sum: 10 coins, a report, then 5 more
// on the same column go out as 10 and then 5. With nothing new no message is sent.
void Fight::reportBets() {
    banker::Bets report{};
    if (round.takeReport(report)) fightmsg::reportBets(report);
}

// Brings in what the host has received. The totals are refreshed while BroadTrue is set; the new
// player's name is shown regardless of it.
void Fight::ShuaXinInitData() {
    if (BroadTrue) {
        const std::string unit = TextTable::text("YaZhuDan");
        for (int k = 0; k < 8; ++k) tableTotals[k] = banker::tableTotalText(jnihost::fruits[k], unit);
        for (int c = 0; c < 8; ++c) totalLabels_[c]->setString(tableTotals[7 - c]);
    }
    if (jnihost::PlayNewFlag) {
        // Lowering the flag makes one arrival show once instead of on each refresh.
        jnihost::PlayNewFlag = false;
        announcement_->setString(jnihost::PlayName);
    }
}

// Prices the stop against the bets still held in round, so it has to be called before setZero
// clears them.
banker::Coins Fight::WinScore(const banker::Stop& stop) const {
    return banker::payout(stop, round.bets);
}

// Collects the scene's and the host's state, lets banker::settle decide, and writes the outcome
// back. roundWin must already hold the payout of the stop, and the round must not be closed yet,
// because the level bar needs its total.
void Fight::JiSuanResult() {
    banker::SettleIn in;
    in.asBanker = playerIsBanker();
    in.bankrupt = jnihost::BaoZhuangSta;
    in.pending = jnihost::ZhuangEverOwn;
    in.bankerResult = fightmsg::bankerResult();
    in.balance = balance();
    in.roundWin = roundWin;
    in.bankerCoins = bridge::leadingNumber<banker::Coins>(localZhuangCoin);
    const banker::SettleOut out = banker::settle(in);
    // Once a banker result has been applied this becomes false, so another settlement does not add
    // it again. For a player off the seat it keeps its value.
    jnihost::ZhuangEverOwn = out.pending;
    setBalance(out.balance);
    localZhuangCoin = std::to_string(out.bankerCoins);
    if (out.store) GameShared::setCoinAndDiamonds(keys::InternetMoney, static_cast<int>(out.balance));
    if (out.levelBarMoves) fillLevelBar();
    settled_ = true;
    // The balance is reported even when settle asked for no storing; in that case it is the
    // unchanged amount.
    fightmsg::reportBalance(out.balance);
}

// Adds the round's bets to the level progress. If getYaCoinTotal returns 104 at a level below the
// top, the level goes up by one and the bar is stored and shown at 0.
void Fight::fillLevelBar() {
    const int before = level();
    FightBaiFenBi = GameShared::getYaCoinTotal(before, static_cast<int>(round.total), true);
    const banker::LevelBar bar = banker::advanceLevel(before, FightBaiFenBi);
    auto& store = eng::UserDefault::instance();
    if (bar.level != before) {
        // The new level goes to the text that level() reads, to the label and to the store, so the
        // three agree. The percent below is saved in either case.
        FightUserDengJi = std::to_string(bar.level);
        playerVip_->setString(FightUserDengJi);
        store.setStringForKey(keys::UserVip, FightUserDengJi);
    }
    FightBaiFenBi = bar.percent;
    store.setFloatForKey(keys::YaZhuTotalBaiFenBi, FightBaiFenBi);
    store.flush();
    levelBar_->runAction(eng::ProgressTo::create(0.1f, FightBaiFenBi));
}

// Records the outcome, then shows the player's and the banker's results. The analytics points come
// before the leaving_ test, so they are sent even when the popup is skipped. A win equal to the
// coins bet counts as "win".
void Fight::Results() {
    JNImethod::UMengPoint("37", roundWin < round.total ? "lose" : "win");
    const int bankerResult = fightmsg::bankerResult();
    if (!jnihost::ZhuangNew && fightmsg::playerHoldsSeat()) {
        JNImethod::UMengPoint("38", bankerResult < 0 ? "lose" : "win");
    }
    if (leaving_) return;
    resultsShown = true;
    // The placed flag is left alone and blocks the repeat as well, so a round with bets still
    // refuses one until setZero closes it.
    round.repeated = false;
    updateBackKey();

    results_ = openPopup(5);
    if (results_) {
        if (eng::Sprite* panel = eng::Sprite::create("slot/public/bg_popup.png")) {
            panel->setPosition(frame_.W / 2, frame_.H / 2);
            frame_.fit(panel, 0.6457f, 0.5014f);
            results_->addChild(panel, 1);
        }
        addSprite(results_, "slot/fight/banner_settlement.png", 400, 156, 2, 0.94f, 0.83f);
        addSprite(results_, "slot/fight/settlement_me.png", 260, 224, 2, 0.94f, 0.83f);
        addSprite(results_, "slot/fight/settlement_makers.png", 270, 274, 2, 0.94f, 0.83f);
        const eng::Color3B brown(128, 78, 18);
        const eng::Vec2 left(0.0f, 0.5f);
        addText(results_, TextTable::text(roundWin < 0 ? "Jinbijian" : "Jinbijia"), 24, brown, 334, 224, 3,
                left);
        addText(results_, std::to_string(roundWin), 24, brown, 405, 224, 3, left);
        // A bankrupt banker is shown as losing even if the result itself is not negative.
        const bool bankerLost = jnihost::BaoZhuangSta || bankerResult < 0;
        addText(results_, TextTable::text(bankerLost ? "Jinbijian" : "Jinbijia"), 24, brown, 334, 274, 3,
                left);
        // The caption already tells a loss from a gain, so a loss is shown without its sign.
        // Widening before abs matters because the smallest int has no positive counterpart in int.
        // A gain uses the host's text as it is.
        addText(
            results_,
            bankerLost ? std::to_string(std::abs(static_cast<long long>(bankerResult))) : jnihost::ZhuangSta,
            24, brown, 405, 274, 3, left);
    }
    // Scheduled even when no popup could be opened, so closeResults still runs after four seconds.
    scheduleOnce(&Fight::closeResults, 4.0f);
}

// Closes the round for the next one. YaZhu is read first because close leaves last untouched when
// no bet was placed; writing it back then keeps the older bets for the repeat.
void Fight::setZero() {
    banker::Bets last{};
    for (int c = 0; c < 8; ++c) last[c] = GameShared::YaZhu[c];
    round.close(last);
    for (int c = 0; c < 8; ++c) GameShared::YaZhu[c] = static_cast<int>(last[c]);
    settled_ = false;
    showBets();
}

// Opens the coin purchase on the given tab. An open dialog makes this a no-op, and an open chat is
// closed first.
void Fight::Buygoldcoin(int tab) {
    if (purchase_.isOpen()) return;
    if (chatOpen) closeChat();
    PurchaseDialog::Variant variant;
    variant.place = "47";
    variant.onClosed = [this] { updateBackKey(); };
    // The shared credit has stored the coins and added them to the balance in memory.
    variant.onCredited = [this](int) { showPlayerCoins(); };
    // The dialog works on this scene's own fields through pointers, and its callbacks capture
    // this, so the scene has to outlive it. outOfCoins reads buyDialogOpen, the first of those
    // fields.
    purchase_.configure({&buyDialogOpen, &buyPolling_, &buyTicks_, &buyLabel_}, std::move(variant));
    if (purchase_.open(this, tab)) updateBackKey();
}
