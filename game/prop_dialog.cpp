// The Lucky Goddess dialog of the prop button: its four states, switching
// the prop on, and buying it through the shared payment poll, which stores
// the bought prop whatever scene runs when the payment is confirmed.
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/menu.h"
#include "engine/particle.h"
#include "engine/texture.h"
#include "frame/analytics_labels.h"
#include "frame/purchases.h"
#include "frame/text_table.h"
#include "game/game.h"

namespace {

// Dark green and brown: the dialog is cream.
const eng::Color3B kTitleColour{34, 110, 20};
const eng::Color3B kBodyColour{88, 44, 0};
// The note's box starts 50 below the body's, so when both are shown a body text deeper than that
// would run into the note.
const eng::Size kBodyBox{540, 100};
const eng::Vec2 kTopLeft{0.0f, 1.0f};

}  // namespace

void Game::DaojuTishi() {
    if (propDialog_) return;
    apply(machine_->takeUpStoredCharge());
    const machine::PropHint hint = machine_->propHint();
    if (!hint.opens) return;
    PopupLayer* popup = addPopup(5);
    if (!popup) return;
    setKeypadEnabled(false);
    propDialog_ = popup;
    propYes_ = hint.yes;
    if (!hint.analytics.empty()) JNImethod::UMengPoint("26", hint.analytics);
    addSprite(popup, "slot/game/dialog.png", 330, 340, 1);
    // Nine tenths of her height keeps her feet on the window.
    addSprite(popup, "slot/props/role_goddess.png", 690, 336, 1, 0.9f, 0.9f);
    addText(popup, TextTable::text("LuckyGoddess"), 18, kTitleColour, 48, 256, 3, {0.0f, 0.5f});
    addText(popup, TextTable::text(hint.body), 18, kBodyColour, 48, 288, 3, kTopLeft, kBodyBox);
    if (!hint.note.empty())
        addText(popup, TextTable::text(hint.note), 14, kBodyColour, 48, 338, 3, kTopLeft, kBodyBox);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addButton(menu, "slot/public/btn_bg_yellow.png", "slot/public/btn_bg_yellow_press.png", kPropYesTag, 310,
              414);
    if (eng::MenuItem* close = addButton(menu, "slot/public/btn_close.png", "", kPropCloseTag, 588, 254)) {
        frame_.fit(close, 0.77f);
    }
    popup->addChild(menu, 2);
    addSprite(popup, "slot/game/words_yes_yellow.png", 310, 414, 3);
}

void Game::propYes() {
    using Yes = machine::PropHint::Yes;
    if (propYes_ == Yes::SwitchOn) {
        apply(machine_->switchPropOn());
        closePropDialog();
        return;
    }
    if (propYes_ != Yes::Buy) {
        closePropDialog();
        return;
    }
    const std::string level = analytics::levelLabel(machine_->level());
    payment::View view{this, [this](payment::Outcome outcome, int) { propPaymentEnded(outcome); }};
    if (!payment::request(purchases::propPurchase(level), std::move(view))) {
        JNImethod::ShowToast(TextTable::text("PayWaiting"));
        return;
    }
    JNImethod::UMengPoint("8", "26");
    JNImethod::UMengPoint("27", level);
    // The dialog stays until the payment ends.
    GameShuaXinBuyFlag = true;
}

void Game::propPaymentEnded(payment::Outcome outcome) {
    GameShuaXinBuyFlag = false;
    switch (outcome) {
        case payment::Outcome::Credited:
            closePropDialog();
            apply(machine_->propBought());
            break;
        case payment::Outcome::TimedOut:
            closePropDialog();
            break;
        case payment::Outcome::Cancelled:
        case payment::Outcome::Refused:
            // The offer stays for another try; the back key may leave it.
            setKeypadEnabled(true);
            break;
    }
}

// Undoes what DaojuTishi set up. The pointer must be cleared, or the guard there would keep the
// dialog from opening again, and the keypad must be given back.
void Game::closePropDialog() {
    if (!propDialog_) return;
    propDialog_->removeFromParent();
    propDialog_ = nullptr;
    setKeypadEnabled(true);
}

void Game::fallingStars() {
    for (int i = 0; i < 2; ++i) {
        eng::ParticleSystem* stars = eng::ParticleFallingStars::create();
        stars->setTexture(eng::TextureCache::instance().addImage("slot/public/stars.png"));
        // The finite duration is what lets the system finish and then remove itself; an endless
        // one would stay in the scene.
        stars->setDuration(2.0f);
        stars->setAutoRemoveOnFinish(true);
        stars->setPosition(frame_.W / 2, frame_.H);
        addChild(stars, 5);
    }
}
