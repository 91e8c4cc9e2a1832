/*
 * Runs the coin purchase popup from opening to removal. open() builds the nodes, resets the
 * scene's flags and starts a one-second watch; a button tap then switches tab, closes the dialog
 * or asks the shared poll for a payment. The result comes back by two paths: ended(), when the
 * poll tells the scene's view, or the watch and back key noticing that the poll's credit count
 * moved. Both lead to close(), which drops the node pointers and resets the flags. configure() has
 * to come first, because the flags live in the scene and are reached through its pointers.
 */
#include "frame/purchase_dialog.h"

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/purchases.h"
#include "frame/text_table.h"

namespace {

constexpr float kCentre = DesignFrame::kWidth / 2;
// One x for each package slot of a tab, so a tab can hold at most three of the dialog's packages.
constexpr float kPackageX[] = {232, kCentre, 568};
const std::string kWatchKey = "GameShuaXinBuy";

eng::Sprite* addPicture(eng::Node* parent, const DesignFrame& f, const char* path, float x, float top, int z,
                        float fx = 1, float fy = 1) {
    eng::Sprite* sprite = eng::Sprite::create(path);
    if (!sprite) {
        eng::warn("purchase dialog: missing picture %s", path);
        return nullptr;
    }
    sprite->setPosition(f.at(x, top));
    f.fit(sprite, fx, fy);
    parent->addChild(sprite, z);
    return sprite;
}

// The item is only collected here; the menu is created later from the whole list, so a null return
// lets the caller give up before a menu exists.
eng::MenuItem* addButton(std::vector<eng::MenuItem*>& items, const DesignFrame& f, const char* normal,
                         const char* pressed, int tag, float x, float top,
                         const eng::MenuCallback& callback) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, pressed, callback);
    if (!item) {
        eng::warn("purchase dialog: missing button picture %s", normal);
        return nullptr;
    }
    item->setTag(tag);
    item->setPosition(f.at(x, top));
    f.fit(item);
    items.push_back(item);
    return item;
}

eng::Menu* menuAtOrigin(const std::vector<eng::MenuItem*>& items) {
    eng::Menu* menu = eng::Menu::create(items);
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace

// Only the pointers in `state` are kept, so the scene's variables must live as long as the dialog
// uses them.
void PurchaseDialog::configure(State state, Variant variant) {
    state_ = state;
    variant_ = std::move(variant);
}

// The idle count restarts in both directions; ended() relies on this, calling it with true on an
// open dialog to grant a fresh wait. The pointers are not checked here, so callers make sure of
// configured() first.
void PurchaseDialog::setFlags(bool open) {
    *state_.open = open;
    *state_.polling = open;
    *state_.ticks = 0;
}

bool PurchaseDialog::open(eng::Node* scene, int tab) {
    if (popup_) return false;
    if (!configured()) {
        eng::log("purchase dialog: opened before it was configured");
        return false;
    }
    JNImethod::UMengPoint("6", variant_.place);
    if (!build(scene)) {
        eng::warn("purchase dialog: cannot be built");
        return false;
    }
    showTab(tab == 2 ? 2 : 1);
    setFlags(true);
    // Credits made before the opening must not close the dialog: with 3 counted so far, the watch
    // reacts only once the count differs from 3.
    creditsSeen_ = payment::credits();
    popup_->schedule(
        kWatchKey, [this](float dt) { GameShuaXinBuy(dt); }, 1.0f);
    return true;
}

bool PurchaseDialog::build(eng::Node* scene) {
    f_ = DesignFrame::current();
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    if (!popup) return false;
    const auto callback = [this](eng::Ref* sender) { buycoinsCallback(sender); };
    std::vector<eng::MenuItem*> items;
    // The chain stops at the first picture or panel that fails. Nothing is attached to the scene
    // until all of it has succeeded, so a failure leaves the scene as it was and popup_ null.
    const bool built =
        addPicture(popup, f_, "slot/public/bg_black.png", kCentre, DesignFrame::kHeight / 2, 0) &&
        addPicture(popup, f_, "slot/public/bg_popup.png", kCentre, DesignFrame::kHeight / 2, 1, 0.94f,
                   0.83f) &&
        addPicture(popup, f_, "slot/game/line_tag.png", kCentre, 172, 2) &&
        (highlights_[0] = addPicture(popup, f_, "slot/game/btn_tag.png", 225, 144.5f, 3)) &&
        (highlights_[1] = addPicture(popup, f_, "slot/game/btn_tag2.png", 410, 144.5f, 3)) &&
        addButton(items, f_, "slot/public/btn_close.png", "slot/public/btn_close.png", kCloseTag, 639, 133,
                  callback) &&
        addButton(items, f_, "slot/game/words_sms.png", "slot/game/words_sms.png", kSmsTag, 225, 148,
                  callback) &&
        addButton(items, f_, "slot/game/words_alipay.png", "slot/game/words_alipay.png", kAlipayTag, 410, 148,
                  callback) &&
        (panels_[0] = buildPanel(1)) && (panels_[1] = buildPanel(2));
    if (!built) {
        highlights_[0] = highlights_[1] = panels_[0] = panels_[1] = nullptr;
        return false;
    }
    popup->addChild(menuAtOrigin(items), 4);
    popup->addChild(panels_[0], 2);
    popup->addChild(panels_[1], 2);
    message_ = nullptr;
    if (variant_.messageLabel) {
        message_ = eng::LabelTTF::create("", "Arial", 20);
        message_->setPosition(f_.W / 2, f_.H / 2 + 150 * f_.sy);
        popup->addChild(message_, 1);
    }
    scene->addChild(popup, 5);
    scene_ = scene;
    popup_ = popup;
    // Both panels are visible until this call hides one; open() then picks the tab asked for.
    showTab(1);
    return true;
}

eng::Node* PurchaseDialog::buildPanel(int tab) {
    eng::Layer* panel = eng::Layer::create();
    const auto callback = [this](eng::Ref* sender) { buycoinsCallback(sender); };
    std::vector<eng::MenuItem*> items;
    int slot = 0;
    for (std::size_t i = 0; i < purchases::kDialogPackages; ++i) {
        const purchases::CoinPackage& p = purchases::kCoinPackages[i];
        if (p.tab != tab) continue;
        // `slot` advances only for packages of this tab, so positions follow the order within the
        // tab and not the table index: its first package stands at 232, its third at 568.
        const float x = kPackageX[slot++];
        // One missing picture fails the whole panel, and with it build(). Only the badge may be
        // absent; on the first package it sits at x 232 - 44 = 188.
        if (!addButton(items, f_, "slot/public/icon_bg_blue.png", "slot/public/icon_bg_blue_press.png", p.tag,
                       x, 259.5f, callback) ||
            !addPicture(panel, f_, p.coinsPicture, x, 259.5f, 1) ||
            !addPicture(panel, f_, p.coinsWords, x, 209.5f, 1) ||
            !addPicture(panel, f_, p.priceWords, x, 309.5f, 1) ||
            (p.badge && !addPicture(panel, f_, p.badge, x - 44, 298.5f, 1))) {
            return nullptr;
        }
    }
    panel->addChild(menuAtOrigin(items), 0);
    return panel;
}

// Needs a built popup, as the pictures are used without a null check. Tab 2 shows index 1 and
// hides index 0.
void PurchaseDialog::showTab(int tab) {
    tab_ = tab;
    for (int i = 0; i < 2; ++i) {
        highlights_[i]->setVisible(i == tab - 1);
        panels_[i]->setVisible(i == tab - 1);
    }
}

void PurchaseDialog::buycoinsCallback(eng::Ref* sender) {
    // close() nulls the pictures that showTab() uses, so a tap handled after closing has to stop
    // here.
    if (!popup_) return;
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (variant_.onButton) variant_.onButton();
    switch (tag) {
        case kCloseTag:
            if (variant_.reportClose) JNImethod::UMengPoint("10", variant_.place);
            close();
            break;
        case kSmsTag:
            showTab(1);
            break;
        case kAlipayTag:
            showTab(2);
            break;
        default:
            buy(tag);
            break;
    }
}

void PurchaseDialog::buy(int tag) {
    const purchases::CoinPackage* package = purchases::packageOfTag(tag);
    if (!package) return;
    if (!jnihost::NetStatue) {
        JNImethod::ShowToast(TextTable::text("NoNetLog"));
        return;
    }
    // The owner is the scene and not the popup, because the popup may be closed while the payment
    // is still pending.
    payment::View view{scene_, [this](payment::Outcome outcome, int amount) { ended(outcome, amount); }};
    if (!payment::request(purchases::coinPurchase(*package, variant_.place), std::move(view))) {
        // One payment at a time: the answer could not be told from the pending one's.
        JNImethod::ShowToast(TextTable::text("PayWaiting"));
        return;
    }
    *state_.lastLabel = package->label;
    // Reached only when the request was accepted, so a tap turned away for lack of network or for
    // a pending payment sends neither report and keeps the earlier label.
    JNImethod::UMengPoint("9", package->label);
    JNImethod::UMengPoint("8", variant_.place);
}

// The order of the tests matters: a credit closes the dialog first, a pending payment then
// overrides the idle count with its own ticks, and only an idle dialog counts here. With the limit
// at 500 it stays open at 500 and closes at 501.
void PurchaseDialog::GameShuaXinBuy(float) {
    if (payment::credits() != creditsSeen_) {
        // An answer after "1" or "-1" (or the limit) was credited by the poll alone.
        close();
        // The credit count shows that a payment arrived but not its size, so 0 is passed for the
        // amount.
        if (variant_.onCredited) variant_.onCredited(0);
        return;
    }
    if (payment::pending()) {
        *state_.ticks = payment::ticks();
        return;
    }
    if (++*state_.ticks > payment::kTickLimit) close();
}

void PurchaseDialog::ended(payment::Outcome outcome, int amount) {
    ++endings_;
    // The poll raises its count before it calls the view. Taking the new value here keeps the
    // watch from treating the same credit as a late one.
    creditsSeen_ = payment::credits();
    switch (outcome) {
        case payment::Outcome::Credited:
            // The dialog may already be closed when the credit comes. close() then only resets the
            // flags, without a second onClosed, and onCredited still runs.
            close();
            if (variant_.onCredited) variant_.onCredited(amount);
            break;
        case payment::Outcome::TimedOut:
            close();
            break;
        case payment::Outcome::Cancelled:
        case payment::Outcome::Refused:
            // The dialog stays for another try, with the whole wait again.
            if (popup_) setFlags(true);
            break;
    }
}

bool PurchaseDialog::backKey() {
    if (!configured() || !*state_.open) return false;
    // Two counts are compared because a late credit skips ended(): credits() may go from 2 to 3
    // while endings_ stands still.
    const int before = endings_;
    const int creditsBefore = payment::credits();
    // An answer that came within the last second is handled now, as the next tick would.
    payment::check();
    // Whatever answer arrived, the player did not leave the payment unanswered.
    const bool answered = endings_ != before || payment::credits() != creditsBefore;
    // Needed even after an answer, since a cancelled or refused payment leaves the dialog open. If
    // a credit has closed it already, only the flags are reset again.
    close();
    if (!answered) {
        JNImethod::putLogCodeTwo("23", "cancel_ChargeToast");
        // Sent whatever reportClose says; that setting governs the close button alone.
        JNImethod::UMengPoint("10", variant_.place);
    }
    return true;
}

void PurchaseDialog::close() {
    if (configured()) setFlags(false);
    if (!popup_) return;
    PopupLayer* popup = popup_;
    // Cleared before the removal and the callback, so onClosed already sees isOpen() as false and
    // a nested close() returns early instead of removing the popup twice.
    popup_ = nullptr;
    highlights_[0] = highlights_[1] = panels_[0] = panels_[1] = nullptr;
    message_ = nullptr;
    popup->removeFromParent();
    if (variant_.onClosed) variant_.onClosed();
}
