// The banker-mode scene: set-up and layout, the button dispatch, leaving and
// the first visit's guide.
#include "fight/fight.h"

#include <cstdlib>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "fight/host_messages.h"
#include "frame/navigation.h"
#include "frame/popup_layer.h"
#include "frame/profile_keys.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"
#include "frame/wallet.h"

int FightShared::totalTime = 0;
int FightShared::loadingFlag = 0;
bool FightShared::BroadTrue = false;

namespace {

constexpr const char* kNumberStrip = "slot/fight/number_screen.png";
const eng::Color3B kGold(246, 227, 11);

eng::UserDefault& profile() {
    return eng::UserDefault::instance();
}

}  // namespace

eng::Scene* Fight::scene() {
    return eng::sceneWith<Fight>();
}

// The order matters: the table has to exist before the panels, which print its coins, games and
// level, and the login goes out only after all parts are built. When the base layer, Bet,
// Lightinit or the layoutFailed_ check stops the set-up, false is returned before that login, and
// the destructor takes back the wallet watch.
bool Fight::init() {
    if (!eng::Layer::init()) return false;
    frame_ = DesignFrame::current();
    buyDialogOpen = false;
    table_ = std::make_unique<banker::Table>(wallet_, level_, jnihost::getScore(jnihost::fightInfors[6]));
    // buildPlayerPanel prints this shared text as the player's balance, so it has to be filled
    // before the panels are built.
    GameShared::mygoldnumber = std::to_string(table_->coins());
    watchWallet();

    auto& audio = eng::AudioEngine::instance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    setKeypadEnabled(true);
    spinning = false;
    firstRoundReported = 0;

    // The scene's first stop field; the rounds stop where the server says.
    stopLamp = static_cast<int>(lrand48() % 21);
    // The round's seconds a visit left behind are not this visit's join data:
    // only the server's answer to this login joins, with its own stop.
    fightmsg::forgetRoundSeconds();

    addSprite(this, "slot/fight/bg.jpg", 400, 240, 0);
    buildBankerPanel();
    buildPlayerPanel();
    buildMenus();
    buildCentre();
    if (!Bet() || !Lightinit() || layoutFailed_) return false;

    lastChatText = "ABCD";

    // This must come after forgetRoundSeconds, or the answer to this very login could be wiped.
    // From here on FightShuaXinloading looks twice a second for that answer.
    JNImethod::loginService("Fight");
    Loading();
    schedule(&Fight::FightShuaXinloading, 0.5f);
    return true;
}

// --- the parts ---

void Fight::buildBankerPanel() {
    addSprite(this, "slot/fight/bg_makers.png", 110, 130, 0);
    addSprite(this, "slot/fight/banner_makers.png", 110, 30, 1);
    eng::Sprite* turns = addSprite(this, "slot/fight/words_turns.png", 101, 22, 2);
    // The count follows the word one blank on, not over its last letter.
    const float countX = 101 + turns->getContentSize().width / 2 + eng::Font::instance().lineWidth(" ", 22);
    // The label hangs on its left edge, so a count going from 9 to 10 grows to the right and does
    // not run into the word.
    roundsLabel_ =
        addText(this, std::to_string(table_->games()), 22, {83, 53, 1}, countX, 20, 2, {0.0f, 0.5f});

    bankerHead_ = addSprite(this, "slot/fight/avatar_makers.png", 48, 93, 1, 0.758f, 0.758f);
    addSprite(this, "slot/fight/frame2.png", 48, 93, 1, 0.722f, 0.722f);
    addSprite(this, "slot/fight/crown.png", 48, 62, 1, 0.95f, 0.89f);
    addSprite(this, "slot/fight/seal.png", 174, 90, 1);

    addSprite(this, "slot/public/icon_vip.png", 91, 106, 2);
    bankerVip_ = addText(this, jnihost::ZhuangDengji, 16, kGold, 108, 105, 2, {0.0f, 0.5f});
    bankerSex_ = addSprite(this, "slot/info/radio_female.png", 82, 80, 2);
    showBankerSex(jnihost::ZhuangSex);
    bankerName_ = eng::LabelTTF::create("", "Arial", 16, eng::Size(100, 30), eng::TextHAlignment::Left,
                                        eng::TextVAlignment::Center);
    // A long name is made smaller to stay inside the 100 by 30 box, but not smaller than
    // kSmallestText.
    bankerName_->setShrinkToFit(ui::kSmallestText);
    bankerName_->setColor(kGold);
    bankerName_->setAnchorPoint({0.0f, 0.5f});
    bankerName_->setPosition(frame_.at(98, 80));
    frame_.fit(bankerName_);
    addChild(bankerName_, 2);

    addSprite(this, "slot/fight/screen_gold.png", 110, 145, 1);
    addStrip(121, 145);
    // Layer 3 keeps the digits above the highlight on layer 2, although the highlight is added
    // later. The text stays empty until a banker's balance is put in.
    bankerCoins_ = addNumber(this, "", 193, 145, 3);
    addSprite(this, "slot/fight/highlight_screengold.png", 110, 145, 2);
    addSprite(this, "slot/public/jinbi.png", 36, 145, 3, 0.4f, 0.4f);
}

void Fight::buildPlayerPanel() {
    addSprite(this, "slot/fight/bg_makers.png", 110, 300, 0, 1, 0.8f);
    addSprite(this, ui::headPicture(profile().getIntegerForKey(keys::headnumber)), 48, 254, 1, 0.6f, 0.6f);
    addSprite(this, "slot/fight/frame2.png", 48, 254, 1, 0.7f, 0.7f);

    addSprite(this, "slot/public/icon_vip.png", 91, 268, 2);
    playerVip_ = addText(this, std::to_string(table_->level()), 16, kGold, 108, 267, 2, {0.0f, 0.5f});
    layout().playerTag(this, 244);

    levelBar_ = layout().levelBar(this, 267);
    levelBar_->runAction(eng::ProgressTo::create(0.1f, table_->levelPercent()));

    addSprite(this, "slot/fight/screen_gold.png", 110, 300, 1);
    addStrip(121, 300);
    playerCoins_ = addNumber(this, GameShared::mygoldnumber, 193, 300, 3);
    addSprite(this, "slot/fight/highlight_screengold.png", 110, 300, 2);
    addSprite(this, "slot/public/jinbi.png", 36, 300, 3, 0.4f, 0.4f);
}

void Fight::buildMenus() {
    menu_ = eng::Menu::create();
    // With the menu at the origin, button positions mean the same as scene positions. That keeps
    // the icons and words in place over their buttons: they belong to the scene, not the menu, and
    // lie on layer 2 above the menu's layer 1.
    menu_->setPosition(0, 0);
    addChild(menu_, 1);
    addButton(menu_, "slot/fight/btn_grab.png", "slot/fight/btn_grab_press.png", kGrabTag, 110, 193);
    addButton(menu_, "slot/fight/btn_golden.png", "slot/fight/btn_golden_press.png", kRechargeTag, 64, 346);
    addSprite(this, "slot/fight/icon_purse.png", 45, 346, 2);
    addSprite(this, "slot/fight/words_recharge.png", 85, 348, 2);
    addButton(menu_, "slot/fight/btn_golden.png", "slot/fight/btn_golden_press.png", kChatTag, 156, 346);
    addSprite(this, "slot/fight/icon_chat.png", 136, 346, 2);
    addSprite(this, "slot/fight/words_chat.png", 176, 348, 2);
}

void Fight::buildCentre() {
    addSprite(this, "slot/game/bg_announcement2.png", 505, 120, 2);
    addSprite(this, "slot/fight/laba.png", 334, 120, 2);
    announcement_ = addText(this, jnihost::fightInfors[0], 18, {246, 243, 5}, 505, 120, 2);

    addSprite(this, "slot/fight/screen_bet.png", 506, 190, 1);
    // The 72 wide piece has room for two of showDigit's 36 wide digits, which land at 488 and 524,
    // that is 18 to either side of 506.
    placeSprite(this, eng::Sprite::create(kNumberStrip, eng::Rect(0, 0, 72, 54)), kNumberStrip, 506, 190, 1);
    addSprite(this, "slot/fight/highlight_screenbet.png", 506, 190, 2);

    // Layer 4 lies above the panels, the menu and the countdown digits on layer 3, so showing the
    // mask covers them all.
    mask_ = addSprite(this, "slot/fight/mask_makers.png", 400, 240, 4);
    mask_->setVisible(false);
    addSprite(this, "slot/fight/jp2.png", 506, 250, 4);
    jackpot_ = addSprite(this, "slot/fight/jp.png", 506, 250, 4);
    jackpot_->setVisible(false);
}

// --- buttons and keys ---

void Fight::menuCallback(eng::Ref* sender) {
    playEffect("slot/bet.wav");
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A sender that is null or no node gives kInvalidTag and ends in the default case, so the
    // press has no effect beyond the sound.
    switch (item ? item->getTag() : eng::kInvalidTag) {
        case kGrabTag:
            askSeat();
            break;
        case kRechargeTag:
            JNImethod::UMengPoint("7", "47");
            Buygoldcoin(1);
            break;
        case kChatTag:
            ChatPopup();
            break;
        default:
            break;
    }
}

// One press closes one thing at most, in this order: purchase dialog, seat dialog, chat, and last
// the scene itself. While the results, the guide or the fade are on, updateBackKey keeps the key
// switched off.
void Fight::keyBackClicked() {
    // A dialog the back key can close takes the key first.
    if (purchase_.backKey()) return;
    if (seatDialog_) {
        closeSeatDialog();
        return;
    }
    if (chatOpen) {
        closeChat();
        return;
    }
    // A player who holds the banker seat cannot walk out with the back key; the press only shows
    // the toast.
    if (fightmsg::playerHoldsSeat()) {
        JNImethod::ShowToast(TextTable::text("NoQuit"));
        return;
    }
    leave(false, true);
}

void Fight::keyMenuClicked() {
    eng::log("fight: menu key");
}

// Scenes that go without leave(), such as after giveUpJoining, still have their wallet callbacks
// registered. These capture this, so they must not outlive the object.
Fight::~Fight() {
    leaveWallet();
}

void Fight::watchWallet() {
    auto& w = wallet::shared();
    walletWatch_ = w.watch([this](wallet::Money money, wallet::Amount) {
        // Other kinds of money are ignored, and so are changes reported while wallet_ is moving.
        // The callback is registered before the panels are built, hence the test of playerCoins_
        // further down.
        if (money != wallet::Money::Coins || !table_ || wallet_.moving()) return;
        GameShared::mygoldnumber = std::to_string(table_->coins());
        // The shared text is brought up to date in either case, but the panel is redrawn only
        // while the player is not the banker.
        if (playerCoins_ && !table_->playerIsBanker()) showPlayerCoins();
    });
    // A bet leaves the wallet when it is placed and a result comes back as a
    // credit, so the table shows what is stored: nothing is in flight.
    inFlight_ = w.setInFlight([] { return wallet::Amount{0}; });
}

void Fight::leaveWallet() {
    wallet::shared().unwatch(walletWatch_);
    wallet::shared().clearInFlight(inFlight_);
    // Both leave() and the destructor come through here. Clearing the ids makes the second pass
    // hand over 0 instead of ids already given back.
    walletWatch_ = inFlight_ = 0;
}

// The host hears of the exit first, then the table's closing events are applied, and only then is
// the wallet let go. Callers choose the flags: the back key passes false and true, a wait given up
// true and true, and a leave asked for by the round count true and false.
void Fight::leave(bool forced, bool report) {
    fightmsg::leave();
    apply(table_->leave(forced, report));
    leaveWallet();
    // Nothing of the round may run on during the fade, nor a second leave;
    // a payment still pending is credited by the poll alone.
    purchase_.close();
    unscheduleAllSelectors();
    // Set before updateBackKey, which reads it. It also makes getNextTimes return at once, so a
    // late call during the fade cannot ask for another round.
    leaving_ = true;
    updateBackKey();
    nav::fadeTo(nav::Screen::Main);
}

void Fight::updateBackKey() {
    // The state is worked out afresh from all three flags, so code that changes one has to call
    // this afterwards. Closing the guide while the results are still up, for example, leaves the
    // key off.
    setKeypadEnabled(!leaving_ && !resultsShown && !guideOpen_);
}

// --- the first visit's guide ---

void Fight::GuideTips() {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    // Giving up before guideOpen_ is set matters: with the flag on and no popup there would be no
    // button to turn the back key on again.
    if (!popup) return;
    guideOpen_ = true;
    updateBackKey();
    addChild(popup, 6);
    eng::Menu* menu = popup->getMenuButton();
    if (eng::MenuItem* picture = eng::MenuItemImage::create("slot/fight/bg_guide4.png", "", nullptr)) {
        // The picture is a menu item only to sit in the popup's menu; disabled, it does not react
        // to touches.
        picture->setEnabled(false);
        picture->setPosition(frame_.W / 2, frame_.H / 2);
        frame_.fit(picture);
        menu->addChild(picture);
    }
    if (eng::MenuItem* known = eng::MenuItemImage::create(
            "slot/game/btn_knowed.png", "", eng::menuSelector(this, &Fight::GuideTipsCallback))) {
        known->setTag(kGuideCloseTag);
        known->setPosition(frame_.at(200, 374));
        frame_.fit(known);
        menu->addChild(known);
    }
}

void Fight::GuideTipsCallback(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // The button's parent is the menu and the menu's parent is the popup, so removing the popup
    // takes the whole guide away. The flag is cleared even when this climb finds nothing, which
    // keeps the back key from staying blocked.
    eng::Node* menu = item ? item->getParent() : nullptr;
    if (eng::Node* popup = menu ? menu->getParent() : nullptr) popup->removeFromParent();
    guideOpen_ = false;
    updateBackKey();
}
