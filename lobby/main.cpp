/*
 * Puts the main menu together and routes its input: touches turn the carousel or enter the mode on
 * its front card, and button presses go to the shared bar, the announcement or the money tree.
 * init joins the tree and the level-up with callbacks and one shared level. Opening a popup
 * switches the back key off, and popupClosed decides when it returns. With a network, init ends in
 * showNotices, which opens an announcement or goes straight to the daily sign-in. The back key
 * counts presses in MainFlag, which a one-second timer clears.
 */
#include "lobby/main.h"

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/analytics_labels.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "lobby/announcement.h"
#include "lobby/bar_dots.h"
#include "lobby/bottom_bar.h"
#include "lobby/lobby_ui.h"
#include "lobby/settings_panel.h"
#include "lobby/sign_in.h"

std::string maininitgoldnumber;
int MainUserDengJi = 0;
int MainFlag = 0;
int MainTimes = 0;

bool Main::DataFlag = false;
bool Main::MaintimesFlags = false;
bool Main::JiangliFlag = false;

namespace {

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

}  // namespace

eng::Scene* Main::scene() {
    return eng::sceneWith<Main>();
}

bool Main::init() {
    if (!eng::Layer::init()) return false;
    maininitgoldnumber = std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney));
    MainUserDengJi = bridge::leadingNumber<int>(store().getStringForKey(keys::UserVip_Tree));
    tree_.takeServerState();
    // A press counted in an earlier visit must not make one press quit now.
    MainFlag = 0;
    MainTimes = 0;

    setKeypadEnabled(true);
    f_ = DesignFrame::current();
    // The tree's upgrade button opens the level-up; the level-up in turn has hooks to halt the
    // countdown, resume it and pass on the new level and balance. Both get the address of
    // MainUserDengJi, so they work on one number.
    tree_.attach(this, f_, {&MainUserDengJi, nullptr, [this] { levelUp_.Levelup(); }});
    levelUp_.attach(this, f_, lobby::TreeLevelUp::kMainMenu,
                    {&MainUserDengJi, [this] { tree_.stopCountdown(); },
                     [this](int levelBefore) { tree_.resumeCountdown(levelBefore); },
                     [this](int level, int coins) { tree_.showLevel(level, coins); }});
    lobby::startLobbyMusic();
    if (!buildBackground() || !balance_.build(this, f_, 2)) return false;
    setTouchEnabled(true);
    if (!carousel_.build(this, f_) || !buildBottomBar()) return false;

    settings_ = lobby::SettingsPanel::create(f_, eng::menuSelector(this, &Main::menuCallback));
    if (!settings_) return false;
    addChild(settings_, 3);

    if (jnihost::UpdateFlag) {
        jnihost::UpdateFlag = false;
        popupUpdate();
    }
    if (jnihost::NetStatue) showNotices();
    return true;
}

bool Main::buildBackground() {
    if (!lobby::addSprite(this, f_, "slot/main/bg.jpg", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2,
                          0) ||
        !lobby::addTopAligned(this, f_, "slot/main/bg_toplogo.png", 1) ||
        !lobby::addTopAligned(this, f_, "slot/main/toplogo_dark.png", 1)) {
        return false;
    }
    eng::Sprite* light = lobby::addTopAligned(this, f_, "slot/main/toplogo_light.png", 1);
    if (!light) return false;
    light->runAction(eng::RepeatForever::create(eng::Blink::create(1, 3)));
    return lobby::addBottomAligned(this, f_, "slot/public/bg_bottom.png", 1) != nullptr;
}

bool Main::buildBottomBar() {
    std::vector<lobby::ImageButton> buttons = lobby::bottomBarButtons(128);
    buttons.push_back(
        {"slot/main/btn_announcement.png", "slot/main/btn_announcement_press.png", kAnnouncement, 727, 46});
    lobby::addTreeButton(buttons, kTree);
    eng::Menu* menu = lobby::makeMenu(f_, buttons, eng::menuSelector(this, &Main::menuCallback));
    if (!menu) return false;
    addChild(menu, 2);
    // isFull judges by the host's stock, so the dot can be chosen before the tree dialog was ever
    // opened. The tree keeps the dot to hide it at a shake.
    tree_.setShakeDot(lobby::addBarDots(this, f_, lobby::MoneyTree::isFull(MainUserDengJi)).shake);
    return true;
}

// Online only: a new announcement first; the sign-in check runs when none is shown.
void Main::showNotices() {
    auto& s = store();
    // The first online visit shows the text table's announcement, whatever the server sent. An id
    // of 0 is stored as -1, and a later announcement with id 5 then differs from it and pops up.
    if (!s.getBoolForKey(keys::isHaveSavepublic)) {
        s.setBoolForKey(keys::isHaveSavepublic, true);
        s.setStringForKey(keys::publicId, jnihost::PublicID == "0" ? "-1" : jnihost::PublicID);
        s.setStringForKey(keys::PublicContent, jnihost::PublicContent);
        s.flush();
        popupannouncement(true);
    } else if (jnihost::PublicID == "0") {
        qiandao();
    } else {
        // Read before the new id overwrites it, or the comparison would find them equal every
        // time. With 4 stored and 5 arriving the announcement opens; on the next visit both are 5
        // and the sign-in check runs instead.
        const std::string oldId = s.getStringForKey(keys::publicId);
        s.setStringForKey(keys::publicId, jnihost::PublicID);
        s.setStringForKey(keys::PublicContent, jnihost::PublicContent);
        s.flush();
        if (bridge::leadingNumber<int>(oldId) == bridge::leadingNumber<int>(jnihost::PublicID)) {
            qiandao();
        } else {
            popupannouncement(false);
        }
    }
}

void Main::menuCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    // Comes before pressBarButton, so that an offline press on the ranking never reaches it.
    if (tag == kRanking && !jnihost::NetStatue) return refuseOffline();
    if (lobby::pressBarButton(tag, lobby::Origin::MainMenu, *settings_)) return;
    if (tag == kAnnouncement) {
        popupannouncement(!jnihost::NetStatue);
    } else if (tag == kTree) {
        tree_.openRequest();
    }
}

void Main::refuseOffline() {
    if (jnihost::imei[0] == "0") DataFlag = true;
    JNImethod::ShowToast(TextTable::text("NoNetLog"));
}

// The stored placenum, not the touched position, says which mode is in front. The two network
// modes stop with a toast when offline, while the standalone game needs no connection. An unknown
// number does nothing.
void Main::enterFrontCard() {
    switch (store().getIntegerForKey(keys::placenum)) {
        case static_cast<int>(lobby::Card::Banker):
            if (!jnihost::NetStatue) {
                JNImethod::ShowToast(TextTable::text("NoNetLog"));
                break;
            }
            // Entering is counted only when the mode opens.
            if (nav::fadeTo(nav::Screen::Fight)) {
                JNImethod::UMengPoint(
                    "32", analytics::coinBandLabel(bridge::leadingNumber<long long>(maininitgoldnumber)));
            }
            break;
        case static_cast<int>(lobby::Card::Winnings):
            if (!jnihost::NetStatue) return refuseOffline();
            if (!jnihost::LoginSuccess) JNImethod::loginService("CaiJinGame");
            GameShared::GameStatue = 1;
            nav::fadeTo(nav::Screen::Hall);
            break;
        case static_cast<int>(lobby::Card::Standalone):
            GameShared::GameStatue = 0;
            GameShared::GameRank = 1;
            nav::fadeTo(nav::Screen::Game);
            break;
        default:
            break;
    }
}

// Touches stay off until the move reports back through btnbackcallback, so a second turn cannot
// start while the cards are still moving. fan works the same way in the other direction.
void Main::zheng() {
    setTouchEnabled(false);
    carousel_.rotate(lobby::Carousel::Turn::Left, [this](eng::Node* node) { btnbackcallback(node); });
}

void Main::fan() {
    setTouchEnabled(false);
    carousel_.rotate(lobby::Carousel::Turn::Right, [this](eng::Node* node) { btnbackcallback(node); });
}

void Main::btnbackcallback(eng::Node*) {
    setTouchEnabled(true);
}

void Main::ccTouchesBegan(const eng::TouchSet& touches) {
    if (carousel_.inFrontCard(touches.front()->getLocation())) carousel_.showHighlight();
}

void Main::ccTouchesMoved(const eng::TouchSet& touches) {
    const eng::Touch* touch = touches.front();
    // The distance since the previous move event, not since the finger came down. The threshold
    // scales with the screen: at sx 2 a step must exceed 10 pixels, and a slow drag below that
    // turns nothing.
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (!carousel_.inBand(touch->getLocation().y)) return;
    if (dx > 5 * f_.sx) {
        fan();
    } else if (dx < -5 * f_.sx) {
        zheng();
    }
}

void Main::ccTouchesEnded(const eng::TouchSet& touches) {
    const eng::Vec2 p = touches.front()->getLocation();
    if (carousel_.inFrontCard(p)) {
        enterFrontCard();
    } else if (carousel_.inBand(p.y) && carousel_.leftOfFront(p.x)) {
        fan();
    } else if (carousel_.inBand(p.y) && carousel_.rightOfFront(p.x)) {
        zheng();
    }
}

void Main::popupannouncement(bool useDefault) {
    setKeypadEnabled(false);
    const std::string text =
        useDefault ? TextTable::text("Announcement") : store().getStringForKey(keys::PublicContent);
    announcement_ =
        lobby::openAnnouncement(this, f_, text, eng::menuSelector(this, &Main::announcementCallback));
    if (!announcement_) popupClosed();
}

void Main::announcementCallback(eng::Ref*) {
    if (announcement_) announcement_->removeFromParent();
    announcement_ = nullptr;
    popupClosed();
    // Offline the sign-in check never runs: the server decides the day.
    if (jnihost::NetStatue) qiandao();
}

// Callers clear their own pointer first, or their popup still counts as open and the key stays
// off. The update prompt and an announcement can be open together, so closing one of them is not
// enough.
void Main::popupClosed() {
    // The back key comes back only when no popup of the menu is left open.
    setKeypadEnabled(!announcement_ && !update_ && !reward_);
}

void Main::popupUpdate() {
    setKeypadEnabled(false);
    update_ = lobby::openUpdatePrompt(this, f_, eng::menuSelector(this, &Main::UpdateCallback));
    if (!update_) popupClosed();
}

void Main::UpdateCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == lobby::kUpdateNowTag) {
        JNImethod::ShowToast(TextTable::text("UpdateLoad"));
        JNImethod::Update("1");
    }
    if (tag != lobby::kUpdateNowTag && tag != lobby::kUpdateCloseTag) return;
    if (update_) update_->removeFromParent();
    update_ = nullptr;
    popupClosed();
}

void Main::qiandao() {
    if (lobby::checkSignIn()) JiangliFlag = true;
    if (JiangliFlag) Login_reward();
}

void Main::Login_reward() {
    JiangliFlag = false;
    if (reward_) return;
    setKeypadEnabled(false);
    reward_ = lobby::openSignInReward(this, f_, eng::menuSelector(this, &Main::btnCallback));
    if (!reward_) popupClosed();
}

void Main::btnCallback(eng::Ref*) {
    // With the popup gone a repeated press ends here, so one popup credits one reward.
    if (!reward_) return;
    reward_->removeFromParent();
    reward_ = nullptr;
    popupClosed();
    JiangliFlag = false;
    lobby::creditSignInReward();
}

void Main::keyBackClicked() {
    if (MainFlag == 0) {
        // With 37 diamonds the toast names the missing 63; from 100 on the plain quit text
        // appears. Later presses of the same count show neither.
        const long long missing = 100LL - GameShared::getCoinAndDiamonds(keys::internetDiamonds);
        if (missing >= 1) {
            JNImethod::ShowQiutToast(TextTable::text("QuitInforAdd1"), std::to_string(missing),
                                     TextTable::text("QuitInforAdd2"));
        } else {
            JNImethod::ShowToast(TextTable::text("QuitInfor"));
        }
    }
    ++MainFlag;
    // Pressing again keeps the timer's phase: the count clears every third second after the first press.
    if (!isScheduled(&Main::quit)) schedule(&Main::quit, 1.0f);
    if (MainFlag == 2) JNImethod::exitGameApp("");
}

void Main::quit(float) {
    // With the first press at 0 s the ticks come at 1, 2 and 3 s: a second press at 2.5 s exits,
    // one at 3.5 s starts a new count.
    if (++MainTimes >= 3) MainTimes = MainFlag = 0;
}

void Main::keyMenuClicked() {
    eng::log("main menu: menu key");
}
