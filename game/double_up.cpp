// The double-up as the scene shows it: the offer, the coin turning and
// landing on the face the model decided, the streak lamps, the reset. The
// rules and the money are the model's (machine_double_up.cpp).
#include "bridge/jnihost.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/text_table.h"
#include "game/game.h"

namespace {

const eng::Rect kLampRect(0, 0, 38, 32);
const eng::Rect kCoinRect(0, 0, 100, 110);
const eng::Color3B kLostColour{255, 120, 100};

const char* lampPicture(int lamp, bool lit) {
    if (lamp <= 2) return lit ? "slot/public/light_on.png" : "slot/public/light_off.png";
    return lit ? "slot/public/diamond_on.png" : "slot/public/diamond_off.png";
}

}  // namespace

void Game::ShowyafenBtn() {
    doubleMenu_->setVisible(true);
}

void Game::Showyafenflash(int face) {
    coinFace = face;
    eng::Sprite* coin = eng::Sprite::create("slot/game/coin.png");
    PopupLayer* popup = coin ? addPopup(5) : nullptr;
    if (!popup) {
        // Nothing to animate: the decided flip is judged at once.
        apply(machine_->judgeFlip(jnihost::LoginSuccess, jnihost::UserNameOnly));
        return;
    }
    setKeypadEnabled(false);
    coin->setPosition(frame_.at(506, 208));
    frame_.fit(coin);
    popup->addChild(coin, 5);
    flipPopup_ = popup;
    playEffect("slot/coin.ogg");
    const unsigned turns = face == 0 ? 10 : 9;
    coin->runAction(
        eng::Sequence::create(eng::Repeat::create(eng::OrbitCamera::create(0.1f, 5, 0, 0, 180, 0, 0), turns),
                              eng::CallFuncN::create(this, &Game::showzf)));
}

void Game::showzf(eng::Node* node) {
    auto* coin = static_cast<eng::Sprite*>(node);
    const char* face = coinFace == 0 ? "slot/game/coin_positive.png" : "slot/game/coin_negative.png";
    if (eng::SpriteFrame* frame = eng::SpriteFrame::create(face, kCoinRect)) coin->setDisplayFrame(frame);
    // The last half turn leaves the coin's back to the player; the landed face reads the right way round.
    coin->setOrbit({});
    coin->runAction(
        eng::Sequence::create(eng::DelayTime::create(2.0f), eng::CallFuncN::create(this, &Game::showfinish)));
}

void Game::showfinish(eng::Node*) {
    if (flipPopup_) flipPopup_->removeFromParent();
    flipPopup_ = nullptr;
    setKeypadEnabled(true);
    // A right guess always leaves a win at stake; a wrong one leaves none.
    const bool lost = machine_->flipping() && machine_->win() == 0;
    apply(machine_->judgeFlip(jnihost::LoginSuccess, jnihost::UserNameOnly));
    if (lost) sayLost();
}

// The word over the emptied win display, for as long as a toast.
void Game::sayLost() {
    eng::LabelTTF* word =
        addText(this, TextTable::text("YaFenLost"), 24, kLostColour, 506, 262, 4, {0.5f, 0.5f});
    if (!word) return;
    word->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::FadeOut::create(0.5f),
                                          eng::RemoveSelf::create()));
}

void Game::lightStreakLamp(int lamp) {
    if (lamp < 1 || lamp > static_cast<int>(streakLamps_.size())) return;
    eng::Sprite* sprite = streakLamps_[lamp - 1];
    if (eng::SpriteFrame* frame = eng::SpriteFrame::create(lampPicture(lamp, true), kLampRect)) {
        sprite->setDisplayFrame(frame);
    }
    sprite->runAction(eng::Blink::create(2.0f, 6));
}

void Game::CloseYaFen() {
    for (int lamp = 1; lamp <= static_cast<int>(streakLamps_.size()); ++lamp) {
        eng::Sprite* sprite = streakLamps_[lamp - 1];
        sprite->stopAllActions();
        sprite->setVisible(true);
        if (eng::SpriteFrame* frame = eng::SpriteFrame::create(lampPicture(lamp, false), kLampRect)) {
            sprite->setDisplayFrame(frame);
        }
    }
    doubleMenu_->setVisible(false);
}
