/*
 * Runs the money tree dialog from the request to the credited harvest. openRequest waits on a
 * timer, then Cashcow takes stock, time and shake count from the host and builds the dialog. While
 * a countdown runs, Cutdown ticks it down and adds the produce at the end of the round. shake
 * credits the coins first and then plays a chain: treeflash, coinflash with the rising number, and
 * coinflashback, which unlocks the close button. The stock is held twice, in jnihost::Yaocoin and
 * under YaoCoin in the store. The timers belong to the scene, so they do not end with the dialog.
 */
#include "lobby/money_tree.h"

#include <algorithm>
#include <string>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/store.h"
#include "frame/analytics_labels.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "frame/wallet.h"
#include "lobby/lobby_ui.h"
#include "lobby/main.h"
#include "lobby/tree_rules.h"

namespace lobby {
namespace {

// Names of timers on the shared scene. Separate names let the flying coins stop their number
// without touching the countdown.
constexpr char kOpenTimer[] = "tree:open";
constexpr char kCountdownTimer[] = "tree:countdown";
constexpr char kCountTimer[] = "tree:count";

constexpr eng::Color3B kGold{252, 203, 0};
constexpr eng::Color3B kYellow{240, 226, 8};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr float kCentre = DesignFrame::kWidth / 2;
// The stock's digits: three cut from the strip, centred on x 406.
constexpr float kDigitWidth = 21.6f;
constexpr float kDigitX = 406;
constexpr float kDigitTop = 220;
// Where the coins fly to: the coin icon beside the balance.
constexpr float kIconX = 239;
constexpr float kIconTop = 77;
constexpr float kStarTop = 98;
constexpr float kStarX = 422;
// The countdown's box and its caption.
constexpr float kClockBoxX = 660;
constexpr float kClockTop = 80;
constexpr float kCaptionGap = 8;
constexpr eng::Vec2 kRightMiddle{1.0f, 0.5f};

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int storedNumber(const char* key) {
    return bridge::leadingNumber<int>(store().getStringForKey(key));
}

void storeStock(int stock) {
    store().setStringForKey(keys::YaoCoin, std::to_string(stock));
    store().flush();
}

// Four moves of 0.1 s through `points`, repeated four times (1.6 s).
eng::FiniteTimeAction* wobble(const std::array<eng::Vec2, 4>& points) {
    // The moves go to absolute points, so repeating them does not drift. The last point must be
    // the resting place, as both callers pass it, or the node ends displaced.
    std::vector<eng::FiniteTimeAction*> moves;
    moves.reserve(points.size());
    for (const eng::Vec2& p : points) moves.push_back(eng::MoveTo::create(0.1f, p));
    return eng::Repeat::create(eng::Sequence::create(moves), 4);
}

// The same ±25 design pixels around the node's own place.
eng::FiniteTimeAction* sway(eng::Node* node, const DesignFrame& f) {
    // The place is taken when the action is made, so the node must be at rest. At sx 2 it swings
    // 50 pixels each way.
    const eng::Vec2 at = node->getPosition();
    const float d = 25 * f.sx;
    return wobble({eng::Vec2(at.x + d, at.y), at, eng::Vec2(at.x - d, at.y), at});
}

}  // namespace

// Must run before openRequest, which schedules on this scene. The callbacks openLevelUp and
// onCredited may be empty, but level must point to a number that outlives the tree.
void MoneyTree::attach(eng::Layer* scene, const DesignFrame& f, Hooks hooks) {
    scene_ = scene;
    f_ = f;
    hooks_ = std::move(hooks);
}

void MoneyTree::takeServerState() {
    storeStock(jnihost::Yaocoin);
}

bool MoneyTree::isFull(int level) {
    return tree::isFull(jnihost::Yaocoin, level);
}

void MoneyTree::openRequest() {
    // The first use ever tells the host to begin. In a later run the first press of the process
    // sends nothing, and each press after it does.
    if (!store().getBoolForKey(keys::isFirstTime)) {
        store().setBoolForKey(keys::isFirstTime, true);
        store().flush();
        JNImethod::StartYaoTimes("begin");
    } else if (Main::MaintimesFlags) {
        JNImethod::StartYaoTimes("begin");
    }
    Main::MaintimesFlags = true;
    // The second gives the host time to answer with the tree.
    scene_->schedule(
        kOpenTimer, [this](float dt) { NextCashow(dt); }, 1.0f, 1);
}

void MoneyTree::NextCashow(float) {
    scene_->unschedule(kOpenTimer);
    Cashcow();
}

void MoneyTree::Cashcow() {
    if (dialog_) return;
    seconds_ = tree::countdownFrom(jnihost::Yaotimes);
    const int level = tree::clampLevel(storedNumber(keys::UserVip_Tree));
    *hooks_.level = level;
    // The host's stock wins over the stored one here and is copied over it, so Cutdown later grows
    // the same number.
    const int stock = jnihost::Yaocoin;
    storeStock(stock);

    scene_->setKeypadEnabled(false);
    if (!buildDialog(level, stock)) {
        // Half a dialog without its close button would lock the scene.
        if (dialog_) dialog_->removeFromParent();
        dialog_ = nullptr;
        scene_->setKeypadEnabled(true);
        return;
    }
    outputset(stock);
    shown_ = GameShared::getCoinAndDiamonds(keys::InternetMoney);
    showBalance();

    // With all shakes of the day used, the clock rests at a full round and a toast explains it.
    // Otherwise a running countdown goes on with the seconds taken from the host, and a tree
    // without one shows the resting clock and no toast.
    if (jnihost::YaocoinTimes >= tree::kShakesPerDay) {
        showTen();
        JNImethod::ShowQiutToast(TextTable::text("TreeYaoFull"), "", "");
    } else if (tree::countdownRuns(stock, level, jnihost::YaocoinTimes)) {
        startCountdown(seconds_);
    } else {
        showTen();
    }
    // An overfull tree (a level bought meanwhile) draws no coins.
    for (int i = 0; coinCount_ <= tree::kFullCount && i < coinCount_; ++i) {
        // A coin whose picture is missing stays in the list as null, so index i keeps matching
        // ppp1 and ppp3 in coinflash. Those tables have 13 entries, so kFullCount must not exceed
        // 13. The index is also the layer: later coins lie over earlier ones.
        coins_.push_back(
            addSprite(dialog_, f_, "slot/public/jinbi.png", Main::ppp1[i], Main::ppp2[i], i, 0.5f, 0.5f));
    }
}

bool MoneyTree::buildDialog(int level, int stock) {
    dialog_ = PopupLayer::create("slot/public/transparent.png");
    if (!dialog_) return false;
    scene_->addChild(dialog_, 5);
    if (!addSprite(dialog_, f_, "slot/public/bg_black.png", kCentre, DesignFrame::kHeight / 2, 0) ||
        !addSprite(dialog_, f_, "slot/tree/bg_moneytree.png", kCentre, 230, 0)) {
        return false;
    }
    tree_ = addSprite(dialog_, f_, "slot/tree/tree.png", kCentre, 355, 4);
    star_ = addSprite(dialog_, f_, "slot/tree/star_tree.png", kStarX, kStarTop, 5);
    if (!tree_ || !star_) return false;
    // The foot becomes the anchor, so the tree skews around its root, and 355 is the top offset of
    // the foot, not of the middle.
    tree_->setAnchorPoint(eng::Vec2(0.5f, 0));
    eng::Sprite* clockBox = addSprite(dialog_, f_, "slot/tree/bg_time.png", kClockBoxX, kClockTop, 2);
    addSprite(dialog_, f_, "slot/public/jinbi.png", kIconX, kIconTop, 2, 0.5f, 0.5f);

    coinCount_ = tree::coinCount(stock, level);
    const char* fill = coinCount_ == tree::kFullCount ? "40" : coinCount_ < 1 ? "29" : "28";
    JNImethod::UMengPoint("20", fill);

    const eng::MenuCallback callback = [this](eng::Ref* sender) { yaoCallback(sender); };
    shakeButton_ = eng::MenuItemImage::create("slot/tree/btn_yao1yao.png", "slot/tree/btn_yao1yao_press.png",
                                              "slot/tree/btn_yao1yao_no.png", callback);
    closeButton_ =
        eng::MenuItemImage::create("slot/tree/btn_close_tree.png", "slot/tree/btn_close_tree.png", callback);
    eng::MenuItemImage* upgrade = eng::MenuItemImage::create(
        "slot/tree/btn_upgrade_tree.png", "slot/tree/btn_upgrade_tree_press.png", callback);
    if (!shakeButton_ || !closeButton_ || !upgrade) return false;
    const struct {
        eng::MenuItemImage* item;
        int tag;
        float x, top;
    } buttons[] = {{shakeButton_, kShakeTag, kCentre, 380},
                   {upgrade, kUpgradeTag, 664, 380},
                   {closeButton_, kCloseTag, 750, 28}};
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    for (const auto& b : buttons) {
        b.item->setTag(b.tag);
        f_.place(b.item, b.x, b.top);
        menu->addChild(b.item);
    }
    // This enabled state is also the condition shake checks before it harvests.
    shakeButton_->setEnabled(tree::canShake(stock, level, jnihost::YaocoinTimes));
    dialog_->addChild(menu, 2);

    addLabel(dialog_, f_, TextTable::text("Leveltree"), 18, kGold, 104, 80, 3);
    levelLabel_ = addLabel(dialog_, f_, std::to_string(level), 18, kGold, 130, 80, 3);
    // Its caption ends before the clock's box, however long its text.
    if (clockBox) {
        // Right-aligned: beside a box 120 wide the text ends at 660 - 60 - 8 = 592.
        addLabel(dialog_, f_, TextTable::text("Outputcutdown"), 18, kYellow,
                 kClockBoxX - clockBox->getContentSize().width / 2 - kCaptionGap, kClockTop, 3, kRightMiddle);
    } else {
        addLabel(dialog_, f_, TextTable::text("Outputcutdown"), 18, kYellow, 565, kClockTop, 3);
    }
    for (float top : {180.0f, 130.0f}) {
        eng::Sprite* plate = addSprite(dialog_, f_, "slot/tree/bg_output.png", 85, top, 0);
        if (plate) {
            plate->setAnchorPoint(kLeftMiddle);
        }
    }
    addLabel(dialog_, f_, TextTable::text("Outputlimit"), 16, kYellow, 130, 180, 1);
    limitLabel_ = addLabel(dialog_, f_, std::to_string(tree::limit(level)), 16, kYellow, 195, 180, 1);
    addLabel(dialog_, f_, TextTable::text("Outputefficiency"), 16, kYellow, 130, 130, 1);
    stepLabel_ = addLabel(dialog_, f_, std::to_string(tree::step(level)), 16, kYellow, 177, 130, 1);
    addLabel(dialog_, f_, TextTable::text("Minite"), 16, kYellow, 219, 130, 1);

    eng::LabelTTF* title =
        eng::LabelTTF::create(TextTable::text("Treetitle"), "Arial", 16, eng::Size(260, 100),
                              eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    title->setColor(kWhite);
    f_.place(title, 220, 300);
    dialog_->addChild(title, 1);

    balanceLabel_ = addLabel(dialog_, f_, "", 18, eng::Color3B(250, 236, 236), 257, 80, 3, kLeftMiddle);
    const float clockX[] = {640, 650, 660, 670, 680};
    for (int i = 0, label = 0; i < 5; ++i) {
        eng::LabelTTF* text = addLabel(dialog_, f_, i == 2 ? ":" : "", 18, kYellow, clockX[i], kClockTop, 3);
        // Slot 2 is the fixed colon; the others become clock_[0] to clock_[3], two on each side of
        // it.
        if (i != 2) clock_[label++] = text;
    }
    coins_.clear();
    digits_ = {};
    return true;
}

// Schedules one tick a second; 5 runs are the first plus 4 repeats. The caller sets seconds_
// beforehand, and a count below 1 starts nothing.
void MoneyTree::startCountdown(int runs) {
    if (runs < 1) return;
    // The time shows from the start, not only from the first tick a second later.
    showClock(seconds_);
    scene_->schedule(
        kCountdownTimer, [this](float dt) { Cutdown(dt); }, 1.0f, runs - 1);
}

void MoneyTree::stopCountdown() {
    // Leaves seconds_ alone, so resumeCountdown can go on from the same second.
    scene_->unschedule(kCountdownTimer);
}

void MoneyTree::resumeCountdown(int level) {
    // By the stock, not by the coins drawn: a shake empties the tree at once,
    // while its coins still fly.
    if (!dialog_ || !tree::countdownRuns(jnihost::Yaocoin, level, jnihost::YaocoinTimes)) return;
    startCountdown(seconds_);
}

void MoneyTree::showTen() {
    showClock(tree::kCountdownSeconds);
}

void MoneyTree::showClock(int seconds) {
    const std::array<int, 4> digits = tree::countdownDigits(seconds);
    for (int i = 0; i < 4; ++i) clock_[i]->setString(std::to_string(digits[i]));
}

void MoneyTree::Cutdown(float) {
    // With 3 left the ticks show 3, 2 and 1; the third brings the count to 0 and ends the round.
    if (seconds_ > 0) showClock(seconds_);
    if (--seconds_ > 0) return;
    stopCountdown();
    // Reset before the next start, because startCountdown shows seconds_ immediately.
    seconds_ = tree::kCountdownSeconds;

    const int stock = storedNumber(keys::YaoCoin);
    const int level = tree::clampLevel(storedNumber(keys::UserVip_Tree));
    *hooks_.level = level;
    if (stock >= tree::limit(level)) return;
    const int grown = tree::produce(stock, level);
    storeStock(grown);
    outputset(grown);
    if (tree::countdownRuns(grown, level, jnihost::YaocoinTimes)) {
        startCountdown(tree::kCountdownSeconds);
    } else {
        showTen();
    }
}

void MoneyTree::removeDigits() {
    for (eng::Sprite*& digit : digits_) {
        if (digit) digit->removeFromParent();
        digit = nullptr;
    }
}

void MoneyTree::outputset(int value) {
    const tree::StockDigits shown = tree::stockDigits(value);
    // A negative value leaves the digits already shown; a value stockDigits marks as not shown
    // clears them.
    if (value < 0) return;
    removeDigits();
    if (!shown.shown) return;
    const int digits[] = {shown.hundreds, shown.tens, shown.units};
    for (int i = 0; i < 3; ++i) {
        // The digit picks its cut: 7 starts at 7 * 21.6 = 151.2. The three places are x 384.4, 406
        // and 427.6.
        const eng::Rect cut(digits[i] * kDigitWidth, 0, kDigitWidth, 57);
        eng::Sprite* sprite = eng::Sprite::create("slot/tree/numbers_tree.png", cut);
        if (!sprite) continue;
        f_.place(sprite, kDigitX + (i - 1) * kDigitWidth, kDigitTop);
        dialog_->addChild(sprite, 5);
        digits_[i] = sprite;
    }
}

void MoneyTree::yaoCallback(eng::Ref* sender) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kShakeTag:
            shake();
            break;
        case kCloseTag:
            close();
            break;
        case kUpgradeTag:
            if (*hooks_.level < tree::kTopLevel) {
                if (hooks_.openLevelUp) hooks_.openLevelUp();
            } else {
                JNImethod::ShowToast(TextTable::text("ToTalDengji"));
            }
            break;
        default:
            break;
    }
}

void MoneyTree::shake() {
    // The button is enabled only for a full tree with shakes left; a stale
    // press (the same frame as the disabling) must not harvest twice.
    if (!shakeButton_->isEnabled()) return;
    // Locked until coinflashback: the number's timer runs on the scene and writes to a label of
    // this dialog, which must still be there.
    closeButton_->setEnabled(false);
    shakeButton_->setEnabled(false);
    // Credited here, with the stock emptied in the same flush: the host hears
    // of the shake now, so the coins must not wait for the animation.
    harvest_ = std::max(storedNumber(keys::YaoCoin), 0);
    store().setStringForKey(keys::YaoCoin, "0");
    wallet::shared().credit(wallet::Money::Coins, harvest_, "money tree");
    // The host's copy is emptied along with the stored one, because isFull and resumeCountdown
    // judge by it.
    jnihost::Yaocoin = 0;
    if (shakeDot_) shakeDot_->setVisible(false);

    // Raised first, so the countdown check and the report to the host include this shake.
    ++jnihost::YaocoinTimes;
    seconds_ = tree::kCountdownSeconds;
    if (tree::countdownRuns(0, *hooks_.level, jnihost::YaocoinTimes)) {
        startCountdown(tree::kCountdownSeconds);
    } else {
        stopCountdown();
        showTen();
    }
    JNImethod::setYaoCoin(std::to_string(tree::kCountdownSeconds), std::to_string(jnihost::YaocoinTimes));
    treeflash();
    JNImethod::UMengPoint("21", std::to_string(jnihost::YaocoinTimes + 30));
    if (jnihost::YaocoinTimes == tree::kShakesPerDay) JNImethod::ShowToast(TextTable::text("TreeYaoFull"));
}

void MoneyTree::close() {
    // Removing the dialog takes its labels, coins and digits with it, so the lists are merely
    // emptied. The countdown must be stopped as well, or its next tick would write to labels of a
    // dialog that is gone.
    if (dialog_) dialog_->removeFromParent();
    dialog_ = nullptr;
    coins_.clear();
    digits_ = {};
    stopCountdown();
    scene_->setKeypadEnabled(true);
}

void MoneyTree::treeflash() {
    std::vector<eng::FiniteTimeAction*> skews;
    for (float x : {10.0f, 0.0f, -10.0f, 0.0f}) skews.push_back(eng::SkewTo::create(0.1f, x, 0));
    // The tree's own 1.6 s sequence leads on to coinflash, so it must run to its end for the shake
    // to finish and the close button to come back.
    tree_->runAction(eng::Sequence::create({eng::Repeat::create(eng::Sequence::create(skews), 4),
                                            eng::CallFunc::create([this] { coinflash(); })}));
    const float y = f_.at(0, kStarTop).y;
    star_->runAction(wobble({eng::Vec2(472 * f_.sx, y), eng::Vec2(kStarX * f_.sx, y),
                             eng::Vec2(372 * f_.sx, y), eng::Vec2(kStarX * f_.sx, y)}));
    for (eng::Sprite* coin : coins_) {
        if (coin) coin->runAction(sway(coin, f_));
    }
    for (eng::Sprite* digit : digits_) {
        if (digit) digit->runAction(sway(digit, f_));
    }
}

void MoneyTree::coinflash() {
    if (store().getBoolForKey(keys::isplay, true))
        eng::AudioEngine::instance().playEffect("slot/wincoin.mp3");
    landed_ = false;
    const eng::Vec2 icon = f_.at(kIconX, kIconTop);
    bool flying = false;
    for (size_t i = 0; i < coins_.size(); ++i) {
        if (!coins_[i]) continue;
        flying = true;
        const float x = Main::ppp1[i] * f_.sx;
        // Each coin takes 0.5 + 1.0 + 0.8 = 2.3 s. The delay used without coins is the same, so
        // the shake ends at the same moment either way; change both together.
        coins_[i]->runAction(eng::Sequence::create(
            {eng::MoveTo::create(0.5f, eng::Vec2(x, 150 * f_.sy)),
             eng::JumpTo::create(1.0f, eng::Vec2(x, 120 * f_.sy), Main::ppp3[i] * f_.sy, 3),
             eng::MoveTo::create(0.8f, icon), eng::CallFunc::create([this] { coinflashback(); })}));
    }
    // Without a coin picture nothing lands: the dialog still ends the shake.
    if (!flying) {
        tree_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(2.3f), eng::CallFunc::create([this] { coinflashback(); })}));
    }
    // Nine runs, the first after 1.3 s and the rest 0.05 s apart, finish near 1.7 s, before the
    // coins land at 2.3 s.
    scene_->schedule(
        kCountTimer, [this](float dt) { PlusNumber(dt); }, 0.05f, 8, 1.3f);
}

void MoneyTree::PlusNumber(float) {
    // The displayed number rises here; the wallet was credited in shake. The division drops the
    // rest: a harvest of 100 adds 9 times 11, so 99, until coinflashback shows the exact balance.
    shown_ += harvest_ / 9;
    showBalance();
}

void MoneyTree::coinflashback() {
    // Every coin lands in the same frame; the first one credits.
    if (landed_) return;
    landed_ = true;
    closeButton_->setEnabled(true);
    for (eng::Sprite* coin : coins_) {
        if (coin) coin->removeFromParent();
    }
    coins_.clear();
    // No late run may add to the number after the exact balance is set.
    scene_->unschedule(kCountTimer);

    shown_ = GameShared::getCoinAndDiamonds(keys::InternetMoney);
    showBalance();
    if (hooks_.onCredited) hooks_.onCredited(shown_);

    coinCount_ = 0;
    harvest_ = 0;
    outputset(0);
}

// Without an open dialog the call does nothing. Otherwise it changes texts alone; the coins
// hanging in the tree and the shake button stay as they were.
void MoneyTree::showLevel(int level, int coins) {
    if (!dialog_) return;
    levelLabel_->setString(std::to_string(level));
    stepLabel_->setString(std::to_string(tree::step(level)));
    limitLabel_->setString(std::to_string(tree::limit(level)));
    shown_ = coins;
    showBalance();
}

void MoneyTree::showBalance() {
    balanceLabel_->setString(std::to_string(shown_));
}

}  // namespace lobby
