// The bet panel: eight slots, press and hold to bet one stake at a time.
#include "core/board.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "game/game.h"
#include "game/game_util.h"

namespace {

// Design x of each slot's symbol and odds pictures. They are placed one by one because the gaps
// vary (79, 78, 83 and so on), unlike the even step of 80 that Bet uses for the buttons.
constexpr float kIconX[8] = {35, 114, 192, 275, 355, 436, 514, 597};
constexpr float kOddsX[8] = {71, 146, 221, 305, 382, 464, 544, 623};

using HoldTimer = void (Game::*)(float);
// Indexed by slot, so entry k must be the function that bets slot k: PlusNumber1 is entry 0. Each
// slot has a function of its own because timers are started and stopped by function, so releasing
// one button leaves the hold on another running.
constexpr HoldTimer kHoldTimers[8] = {&Game::PlusNumber1, &Game::PlusNumber2, &Game::PlusNumber3,
                                      &Game::PlusNumber4, &Game::PlusNumber5, &Game::PlusNumber6,
                                      &Game::PlusNumber7, &Game::PlusNumber8};

}  // namespace

// Builds the eight columns, centred at 46 + 80k: slot 0 at 46, slot 7 at 606. It reads the units
// from machine_, so the machine must exist first. False makes init fail.
bool Game::Bet() {
    for (int k = 0; k < 8; ++k) {
        const float x = 46.0f + 80.0f * static_cast<float>(k);
        addSprite(this, "slot/fight/screen_bet.png", x, 406, 0);
        addStrip(x, 406, 144);
        addSprite(this, "slot/fight/highlight_screenbet.png", x, 406, 2);

        eng::Scale9Sprite* normal = eng::Scale9Sprite::create("slot/fight/btn_bet_makers.png");
        if (!normal) {
            eng::log("game: no bet button picture");
            return false;
        }
        eng::ControlButton* button = eng::ControlButton::create(normal);
        // The pressed look is optional: without its picture the button still works, while a
        // missing normal picture ends the set-up.
        if (auto* pressed = eng::Scale9Sprite::create("slot/fight/btn_bet_makers_press.png")) {
            button->setBackgroundSpriteForState(pressed, eng::ControlState::Highlighted);
        }
        button->setAdjustBackgroundImage(false);
        // The zoom would replace the frame's scale.
        button->setZoomOnTouchDown(false);
        // slotOf turns this tag back into the slot, so 201 to 208 stand for slots 0 to 7.
        button->setTag(kBetButtonTag + k);
        button->setPosition(frame_.at(x, 428));
        frame_.fit(button);
        addChild(button, 0);
        button->addTargetWithActionForControlEvents(this, &Game::touchDownAction,
                                                    eng::ControlEvent::TouchDown);
        button->addTargetWithActionForControlEvents(this, &Game::touchUpInsideAction,
                                                    eng::ControlEvent::TouchUpInside);
        // Lifting the finger elsewhere or losing the touch must end the hold too, or the timer
        // would go on betting with nobody pressing.
        button->addTargetWithActionForControlEvents(
            this, &Game::touchUpOutsideAction,
            eng::ControlEvent::TouchUpOutside | eng::ControlEvent::TouchCancel);
        betButtons_[k] = button;

        betLabels_[k] = addNumber(this, gameutil::text(machine_->units(k)),
                                  83.0f + 80.0f * static_cast<float>(k), 406, 3);
        betLabels_[k]->setTag(kBetLabelTag + k);
        addSprite(this, board::kBetSymbols[k].betIcon, kIconX[k], 452, 0);
        addSprite(this, board::kBetSymbols[k].oddsPicture, kOddsX[k], 452, 2);
    }
    return true;
}

// Gives -1 for a sender that is no node or whose tag lies outside the bet buttons, so callers can
// index kHoldTimers with any other result. Tag 203 gives slot 2.
int Game::slotOf(eng::Ref* sender) const {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const int slot = node ? node->getTag() - kBetButtonTag : -1;
    return slot >= 0 && slot < 8 ? slot : -1;
}

// Bets once at once, so a short tap counts, then leaves the repeats to the slot's timer until one
// of the two touch-up handlers stops it.
void Game::touchDownAction(eng::Ref* sender, eng::ControlEvent) {
    const int slot = slotOf(sender);
    if (slot < 0) return;
    holdBet(slot);
    schedule(kHoldTimers[slot], 0.1f);
}

void Game::touchUpInsideAction(eng::Ref* sender, eng::ControlEvent) {
    const int slot = slotOf(sender);
    if (slot >= 0) unschedule(kHoldTimers[slot]);
}

void Game::touchUpOutsideAction(eng::Ref* sender, eng::ControlEvent) {
    const int slot = slotOf(sender);
    if (slot >= 0) unschedule(kHoldTimers[slot]);
}

void Game::PlusNumber1(float) {
    holdBet(0);
}
void Game::PlusNumber2(float) {
    holdBet(1);
}
void Game::PlusNumber3(float) {
    holdBet(2);
}
void Game::PlusNumber4(float) {
    holdBet(3);
}
void Game::PlusNumber5(float) {
    holdBet(4);
}
void Game::PlusNumber6(float) {
    holdBet(5);
}
void Game::PlusNumber7(float) {
    holdBet(6);
}
void Game::PlusNumber8(float) {
    holdBet(7);
}

// The model is told whether the purchase dialog is open before it judges the bet; whatever it
// decides comes back as events for apply to show.
void Game::holdBet(int slot) {
    playEffect("slot/bet.wav");
    machine_->setPurchaseOpen(Buy_FLAG);
    apply(machine_->bet(slot));
}

// Stops all eight, since the scene keeps no record of which slots are held.
void Game::stopHoldTimers() {
    // A finger still on a bet button must not bet into a run.
    for (HoldTimer timer : kHoldTimers) unschedule(timer);
}
