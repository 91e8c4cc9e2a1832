// Bets and settlement: the bet panel, chip steps, bets and the repeat, the
// reports to the server, the all-player totals, settlement, the results
// popup and the coin purchase.
#include <algorithm>
#include <cstdlib>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/action_interval.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/popup_layer.h"
#include "frame/text_table.h"

namespace {

// Columns run from the highest odds to the lowest, 50 down to 4. The four tables share that index,
// so a change of order must be made in all of them.
constexpr float kIconX[8] = {35, 114, 192, 275, 355, 436, 514, 597};
constexpr float kOddsX[8] = {71, 146, 221, 305, 382, 464, 544, 623};
const char* const kIcons[8] = {"slot/game/icon_bet_bar.png",      "slot/game/icon_bet_777.png",
                               "slot/game/icon_bet_stars.png",    "slot/game/icon_bet_xigua.png",
                               "slot/game/icon_bet_lingdang.png", "slot/game/icon_bet_mango.png",
                               "slot/game/icon_bet_juzi.png",     "slot/game/icon_bet_pingguo.png"};
const char* const kOdds[8] = {"slot/fight/odds_50.png", "slot/fight/odds_30.png", "slot/fight/odds_20.png",
                              "slot/fight/odds_15.png", "slot/fight/odds_10.png", "slot/fight/odds_8.png",
                              "slot/fight/odds_5.png",  "slot/fight/odds_4.png"};

const eng::Color3B kTotalColour(255, 255, 255);

using HoldTimer = void (Fight::*)(float);
// A scheduled method receives only the elapsed time, so it can't be told its column. Each column
// therefore has its own method, which also lets one hold be stopped without touching the others.
constexpr HoldTimer kHoldTimers[8] = {&Fight::PlusNumber1, &Fight::PlusNumber2, &Fight::PlusNumber3,
                                      &Fight::PlusNumber4, &Fight::PlusNumber5, &Fight::PlusNumber6,
                                      &Fight::PlusNumber7, &Fight::PlusNumber8};

}  // namespace

// Builds the eight bet columns, then the chip and repeat buttons. Returns false as soon as a
// button's normal picture is missing, leaving what was added until then in the scene.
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
        // The pressed picture is optional: without it the button is still made and simply has no
        // highlighted background.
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
        // A finger lifted outside and a cancelled touch both have to end the hold, or the bet
        // timer would go on after the touch is over.
        button->addTargetWithActionForControlEvents(
            this, &Fight::touchUpOutsideAction,
            eng::ControlEvent::TouchUpOutside | eng::ControlEvent::TouchCancel);
        // Buttons are stored in the order they are made: 0 to 7 are the bet columns, 8 is the chip
        // step and 9 the repeat.
        buttons_[static_cast<std::size_t>(index++)] = button;
        return true;
    };
    for (int c = 0; c < 8; ++c) {
        // Columns stand 80 apart, so column 0 is centred at 46 and column 7 at 606.
        const float x = 46.0f + 80.0f * static_cast<float>(c);
        addSprite(this, "slot/fight/screen_bet.png", x, 406, 1);
        addSprite(this, "slot/fight/highlight_screenbet.png", x, 406, 2);
        // The player's own bet on its dark strip over the button's face, where it can be read.
        reorderChild(addStrip(x, 394, 144), 2);
        betLabels_[c] = addNumber(this, "0", 83.0f + 80.0f * static_cast<float>(c), 394, 3);
        betLabels_[c]->setTag(kBetLabelTag + c);
        // Every player's total, light on the button's dark face.
        totalLabels_[c] = addText(this, tableTotals[7 - c], 20, kTotalColour,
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
    chipLabel_ = addNumber(this, std::to_string(table_->chipStep()), 685 + 31.32f, 399, 3, 0.435f, 0.3795f);
    return addControl("slot/fight/btn_switch.png", "slot/fight/btn_switch_press.png", kChipTag, 685, 448) &&
           addControl("slot/fight/btn_continue.png", "slot/fight/btn_continue_press.png", kRepeatTag, 758,
                      426);
}

// Gives 0 to 7 for a bet button and -1 for everything else, including null, an object that is no
// node, and the chip and repeat buttons. A tag of kBetButtonTag + 3 gives 3. Callers must check
// for -1 before indexing the column arrays.
int Fight::columnOf(eng::Ref* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int column = node ? node->getTag() - kBetButtonTag : -1;
    return column >= 0 && column < 8 ? column : -1;
}

void Fight::touchDownAction(eng::Ref* sender, eng::ControlEvent) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : eng::kInvalidTag;
    // The chip and repeat buttons act once, on the press, and start no timer.
    if (tag == kChipTag) {
        playEffect("slot/bet.wav");
        apply(table_->chip());
        return;
    }
    if (tag == kRepeatTag) {
        playEffect("slot/bet.wav");
        GoOnFaFen();
        return;
    }
    const int column = columnOf(sender);
    if (column < 0) return;
    // The first bet is placed at the press itself, so a short tap counts; the timer then adds
    // another every 0.1 seconds while the button is held.
    holdBet(column);
    // Moves the icon and the odds down by 2 layout units, from 452 to 454, to follow the pressed
    // button. Layout heights count from the top and node positions from the bottom, hence the
    // subtraction from H.
    icons_[column]->setPositionY(frame_.H - 454 * frame_.sy);
    odds_[column]->setPositionY(frame_.H - 454 * frame_.sy);
    schedule(kHoldTimers[column], 0.1f);
}

// Ends the hold that touchDownAction began and puts the icon and odds back at 452. The chip and
// repeat buttons give no column and are left alone.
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

void Fight::holdBet(int column) {
    playEffect("slot/bet.wav");
    buttonCoin(column);
}

// Stops all eight holds at once, for when betting has to end while a finger may still be down.
void Fight::stopHoldTimers() {
    for (HoldTimer timer : kHoldTimers) unschedule(timer);
}

void Fight::showPlayerCoins() {
    playerCoins_->setString(std::to_string(table_->coins()));
}

// Bets are indexed by column as they are, while the totals are read from the other end.
void Fight::showBets() {
    for (int c = 0; c < 8; ++c) {
        betLabels_[c]->setString(std::to_string(table_->round().bets[c]));
        totalLabels_[c]->setString(tableTotals[7 - c]);
    }
}

void Fight::buttonCoin(int column) {
    // Either sign of the seat counts: bets placed while the player is the
    // banker would be taken and never paid.
    table_->setHostSeat(fightmsg::playerHoldsSeat());
    // The table decides whether the bet stands and answers with events, which apply carries out.
    // It is also told whether the purchase dialog is open, since a hold timer may fire while it
    // is.
    apply(table_->bet(column, buyDialogOpen));
}

void Fight::GoOnFaFen() {
    // The seat is read again here as in buttonCoin, because it may have changed since the last
    // bet.
    table_->setHostSeat(fightmsg::playerHoldsSeat());
    apply(table_->repeat());
}

void Fight::reportBets() {
    apply(table_->report());
}

void Fight::ShuaXinInitData() {
    if (BroadTrue) {
        const std::string unit = TextTable::text("YaZhuDan");
        // The host's fruits share the index of tableTotals, so both loops are needed in this
        // order: fruits[0] becomes tableTotals[0], which column 7 then shows.
        for (int k = 0; k < 8; ++k) tableTotals[k] = banker::tableTotalText(jnihost::fruits[k], unit);
        for (int c = 0; c < 8; ++c) totalLabels_[c]->setString(tableTotals[7 - c]);
    }
    if (jnihost::PlayNewFlag) {
        // Cleared once read, so one message from the host replaces the announcement once and not
        // at every refresh.
        jnihost::PlayNewFlag = false;
        announcement_->setString(jnihost::PlayName);
    }
}

// Starts the round with the banker's result from the host. The events are returned and not
// applied, so the caller has to apply them.
banker::Events Fight::JiSuanResult(bool oddDraw) {
    banker::BankerResult result;
    result.coins = fightmsg::bankerResult();
    result.bankrupt = jnihost::BaoZhuangSta;
    result.pending = jnihost::ZhuangEverOwn;
    banker::Events events = table_->start(oddDraw, result);
    // The pending mark goes into the table with the result and comes back from it, which keeps the
    // host's flag in step with what the table has settled.
    jnihost::ZhuangEverOwn = table_->bankerResultPending();
    return events;
}

void Fight::Results() {
    // Both results are taken before the table's results step runs, so the popup shows the round
    // just played whatever that step changes.
    const banker::Coins roundWin = table_->roundWin();
    const int bankerResult = fightmsg::bankerResult();
    table_->setHostSeat(fightmsg::playerHoldsSeat());
    apply(table_->results(bankerResult, jnihost::ZhuangNew));
    // Checked after the events have been applied: when the scene is being left, no popup is opened
    // and no close is scheduled.
    if (leaving_) return;
    resultsShown = true;
    updateBackKey();

    results_ = addPopup(5);
    if (results_) {
        if (eng::Sprite* panel = eng::Sprite::create("slot/public/bg_popup.png")) {
            panel->setPosition(frame_.W / 2, frame_.H / 2);
            frame_.fit(panel, 0.6457f, 0.5014f);
            results_->addChild(panel, 1);
        }
        addSprite(results_, "slot/fight/banner_settlement.png", 400, 156, 2, 0.94f, 0.83f);
        addSprite(results_, "slot/fight/settlement_me.png", 260, 224, 2, 0.94f, 0.83f);
        addSprite(results_, "slot/fight/settlement_makers.png", 270, 274, 2, 0.94f, 0.83f);
        // Bankruptcy counts as a loss whatever the sign of the result. A loss of -500 is shown as
        // 500 beside the losing words, while a win shows the host's own text in ZhuangSta.
        const bool bankerLost = jnihost::BaoZhuangSta || bankerResult < 0;
        resultLine(TextTable::text(roundWin < 0 ? "Jinbijian" : "Jinbijia"), std::to_string(roundWin), 224);
        resultLine(
            TextTable::text(bankerLost ? "Jinbijian" : "Jinbijia"),
            bankerLost ? std::to_string(std::abs(static_cast<long long>(bankerResult))) : jnihost::ZhuangSta,
            274);
    }
    // Scheduled even when no popup could be made, so closeResults still runs after 4 seconds.
    scheduleOnce(&Fight::closeResults, 4.0f);
}

void Fight::resultLine(const std::string& words, const std::string& amount, float top) {
    const eng::Color3B brown(128, 78, 18);
    const eng::Vec2 left(0.0f, 0.5f);
    eng::LabelTTF* label = addText(results_, words, 24, brown, 334, top, 3, left);
    // The amount one blank after the words when they run past its column.
    const float after = 334 + label->getContentSize().width + eng::Font::instance().lineWidth(" ", 24);
    // Amounts line up at 405 unless the words reach further. Words 60 wide and a blank of 6 end at
    // 400, so 405 is used; words 80 wide end at 420, and the amount starts there.
    addText(results_, amount, 24, brown, std::max(405.0f, after), top, 3, left);
}

void Fight::setZero() {
    apply(table_->close());
}

void Fight::Buygoldcoin(int tab) {
    // A second request while the dialog is open is ignored, so its tab and settings stay as they
    // are. An open chat is closed first, which also gives back the menu it had disabled.
    if (purchase_.isOpen()) return;
    if (chatOpen) closeChat();
    PurchaseDialog::Variant variant;
    variant.place = "47";
    // Banker mode's dialog reports its opening and its packages, not its close
    // button; the back key cancels it as the machine's does (fight.cpp).
    variant.reportClose = false;
    // The shared credit has stored the coins and added them to the balance in memory.
    variant.onCredited = [this](int) { showPlayerCoins(); };
    // The dialog receives the addresses of these variables, not copies, so they must outlive it.
    // buyDialogOpen is the same flag buttonCoin passes along with a bet.
    purchase_.configure({&buyDialogOpen, &buyPolling_, &buyTicks_, &buyLabel_}, std::move(variant));
    purchase_.open(this, tab);
}
