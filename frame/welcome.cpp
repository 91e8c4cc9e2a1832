#include "frame/welcome.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "frame/navigation.h"
#include "frame/payment_poll.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/wallet.h"

int scheduleTimes = 0;
bool FLAG = false;
bool Welcome::DaojuOpen = true;
bool Welcome::YaoQianShuOpen = true;

namespace {

constexpr const char* kLoadingWords = "slot/welcome/loading_words.png";
constexpr int kTickLimit = 20;

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int number(const std::string& text) {
    return bridge::leadingNumber<int>(text);
}

// A server correction by an amount, which may take coins away too.
void addToWallet(wallet::Money money, int amount) {
    wallet::Wallet& w = wallet::shared();
    w.set(money, w.stored(money) + amount, "server correction");
}

// A correction the server asks for on a start after the first; false for an
// order it does not know, which changes nothing.
bool applyCorrection(int order) {
    const int amount = number(jnihost::JBmoney);
    switch (order) {
        case 1:
            GameShared::setCoinAndDiamonds(keys::InternetMoney, jnihost::Usermoney);
            GameShared::setCoinAndDiamonds(keys::internetDiamonds, jnihost::UserDiamonds);
            store().setStringForKey(keys::UserVip, jnihost::MyUserVip);
            return true;
        case 2:
            GameShared::setCoinAndDiamonds(keys::InternetMoney, jnihost::Usermoney);
            return true;
        case 3:
            GameShared::setCoinAndDiamonds(keys::internetDiamonds, jnihost::UserDiamonds);
            return true;
        case 4:
            store().setStringForKey(keys::UserVip, jnihost::MyUserVip);
            return true;
        case 5:
            addToWallet(wallet::Money::Coins, amount);
            return true;
        case 6:
            addToWallet(wallet::Money::Diamonds, amount);
            return true;
        case 7: {
            const int level = std::clamp(
                wallet::saturatingInt(std::int64_t{number(store().getStringForKey(keys::UserVip))} + amount),
                0, 20);
            store().setStringForKey(keys::UserVip, std::to_string(level));
            return true;
        }
        default:
            return false;
    }
}

// The server's account into the profile; once per process.
void applyAccount() {
    JNImethod::UMengPoint("2", "3");
    JNImethod::getActNomoney("");
    JNImethod::UMengGamePay(jnihost::UserNameOnly, "4", "2");

    const std::string place = std::to_string(jnihost::Usernumber);
    const std::string storedName = store().getStringForKey(keys::userName);
    store().flush();

    // "10" is the name of a profile never synchronised: the server's values win.
    if (number(storedName) == 10) {
        GameShared::setCoinAndDiamonds(keys::InternetMoney, jnihost::Usermoney);
        GameShared::setCoinAndDiamonds(keys::internetDiamonds, jnihost::UserDiamonds);
        store().setStringForKey(keys::UserVip, jnihost::MyUserVip);
        store().setStringForKey(keys::userName, jnihost::UserNameOnly);
        store().setStringForKey(keys::UserSex, jnihost::MyUserSex);
        store().setIntegerForKey(keys::headnumber, number(jnihost::UserTou));
        store().flush();
        // A new server account comes with 300 coins and a free first use of the prop.
        if (jnihost::Usermoney == 300) {
            store().setBoolForKey(keys::isGameTooltrue, true);
        } else {
            store().setStringForKey(keys::GameTools, "0");
        }
    } else {
        const int order = number(jnihost::JBstatue);
        if (applyCorrection(order)) JNImethod::BackChange(std::to_string(order));
    }

    store().setStringForKey(keys::UserVip_Tree, jnihost::MyUserYaoDengJi);
    store().setBoolForKey(keys::isGameToolhave, jnihost::NVShenYesBuy);
    store().setStringForKey(keys::userPaiMing, place);
    store().flush();
}

// One loading tick: asks for the account, applies it once it has come with
// the activity list, and gives up after kTickLimit ticks. True when the
// loading is over (the main menu is due).
bool syncTick() {
    if (!jnihost::NetStatue) {
        JNImethod::UMengPoint("1", "2");
        JNImethod::UMengPoint("2", "5");
        return true;
    }
    if (jnihost::Usermoney == -1 && scheduleTimes == 0) {
        JNImethod::UMengPoint("1", "1");
        JNImethod::getInternetData("getInfo");
        ++scheduleTimes;
    } else {
        ++scheduleTimes;
        // The account is used only once the activity list has come with it.
        if (jnihost::Usermoney >= 0 && jnihost::ActLength > 0 && !FLAG) {
            applyAccount();
            FLAG = true;
            return true;
        }
    }
    if (scheduleTimes == kTickLimit) {
        JNImethod::UMengPoint("2", "4");
        return true;
    }
    return false;
}

// Without the loading screen the loading ticks run on their own, behind the
// main menu, so the account still arrives in this process.
class SyncBehindMenu : public eng::Ref {
  public:
    // Once a second, as the loading scene's own tick.
    static void start() {
        eng::Scheduler::instance().schedule(
            &instance(), "loading",
            [](float) {
                if (syncTick()) eng::Scheduler::instance().unschedule(&instance(), "loading");
            },
            eng::secondsToTicks(1.0), eng::kRepeatForever, 0, false);
    }

  private:
    static SyncBehindMenu& instance() {
        static SyncBehindMenu sync;
        return sync;
    }
};

}  // namespace

eng::Scene* Welcome::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Welcome* layer = Welcome::create()) {
        scene->addChild(layer);
        return scene;
    }
    // Without the loading screen the player goes on to the main menu at once;
    // the profile gets its first-run values so the menu has a wallet to show.
    eng::log("Welcome: loading scene unavailable, going on to the main menu");
    isHaveSaveFile();
    eng::Scene* menu = nav::sceneFor(nav::Screen::Main);
    if (!menu) {
        // Not one screen can be drawn: say where the pictures were looked for and stop.
        eng::log("error: no scene can be built; are the pictures under %s?",
                 eng::FileUtils::instance().assetRoot().c_str());
        eng::Director::instance().end();
        return scene;
    }
    SyncBehindMenu::start();
    return menu;
}

bool Welcome::init() {
    srand48(static_cast<long>(eng::wallTime()));
    if (!eng::Layer::init()) return false;
    frame_ = DesignFrame::current();
    // Checked before the tip rotation moves on, so a failed start leaves the profile alone.
    if (!eng::TextureCache::instance().addImage(kLoadingWords)) return false;

    showTip();
    showLoadingDots();
    schedule(&Welcome::enter, 1.0f);
    isHaveSaveFile();
    // What was the player's when the application last ended still is: a
    // round whose stop was drawn, a payment awaited.
    wallet::shared().settleOwed();
    payment::resume();
    return true;
}

void Welcome::showTip() {
    if (store().getBoolForKey(keys::firsttime, true)) {
        store().setBoolForKey(keys::firsttime, false);
        store().setIntegerForKey(keys::tipsnumber, 1);
        store().flush();
    }
    auto add = [this](const char* file, eng::Vec2 anchor, float x, float top) {
        eng::Sprite* tip = eng::Sprite::create(file);
        if (!tip) return;  // a missing tip is left out
        tip->setAnchorPoint(anchor);
        frame_.place(tip, x, top);
        addChild(tip, 1);
    };
    const eng::Vec2 leftMiddle(0, 0.5f), rightMiddle(1, 0.5f), centre(0.5f, 0.5f);
    const int tip = store().getIntegerForKey(keys::tipsnumber);
    if (tip < 1 || tip > 3) return;
    store().setIntegerForKey(keys::tipsnumber, tip % 3 + 1);
    store().flush();
    const bool featureOn = tip == 2 ? YaoQianShuOpen : DaojuOpen;
    if (!featureOn) {
        add(kLoadingWords, centre, 378, 381);
    } else if (tip == 3) {
        add("slot/welcome/tips_3.png", rightMiddle, 686, 380);
    } else {
        const std::string prefix = "slot/welcome/tips_" + std::to_string(tip);
        add((prefix + "_1.png").c_str(), leftMiddle, 68, 340);
        add((prefix + "_2.png").c_str(), rightMiddle, 686, 380);
    }
}

void Welcome::showLoadingDots() {
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        const std::string file = "slot/welcome/loading_point" + std::to_string(i) + ".png";
        if (eng::SpriteFrame* frame = eng::SpriteFrame::create(file, eng::Rect(0, 0, 31, 5)))
            frames.push_back(frame);
    }
    if (frames.empty()) return;
    eng::Sprite* dots = eng::Sprite::createWithSpriteFrame(frames.front());
    frame_.place(dots, 714.5f, 386.5f);
    addChild(dots);
    dots->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.2f))));
}

void Welcome::enter(float) {
    if (syncTick()) goToMain();
}

void Welcome::goToMain() {
    eng::Director::instance().replaceScene(
        eng::TransitionFade::create(0.2f, nav::sceneFor(nav::Screen::Main)));
}

bool Welcome::isHaveSaveFile() {
    auto& s = store();
    if (s.getBoolForKey(keys::isHaveSaveFileXml)) return true;
    // The flag is missing, but a profile recovered from a damaged file may
    // still hold the player's values: a default goes only where a key is absent.
    auto absent = [&s](const char* key) { return !s.hasKey(key); };
    // keys::userName "10" lets the first server sync replace the balances; a
    // profile that kept its own is no fresh install.
    const bool keptBalances = !absent(keys::InternetMoney) || !absent(keys::internetDiamonds);
    for (const char* key :
         {keys::isGameToolUseing, keys::isGameTooltrue, keys::isGameToolhave, keys::isGameRank}) {
        if (absent(key)) s.setBoolForKey(key, false);
    }
    if (absent(keys::GameTimes)) s.setIntegerForKey(keys::GameTimes, 0);
    const std::pair<const char*, const char*> texts[] = {
        {keys::GameTools, "3"}, {keys::UserVip_Tree, "0"}, {keys::userPaiMing, "0"},
        {keys::PlayTimes, "0"}, {keys::UserVip, "0"},      {keys::PayMoneyTotal, "0"},
    };
    for (const auto& [key, value] : texts) {
        if (absent(key)) s.setStringForKey(key, value);
    }
    if (absent(keys::userName) && !keptBalances) s.setStringForKey(keys::userName, "10");
    const std::pair<const char*, int> wallet[] = {
        {keys::YaZhuTotalGameTool, 0}, {keys::InternetMoney, 300}, {keys::internetDiamonds, 0}};
    for (const auto& [key, value] : wallet) {
        if (absent(key)) GameShared::setCoinAndDiamonds(key, value);
    }
    // The flag goes last, after the wallet's own flushes: a start cut short
    // anywhere in here comes back to this and finishes it.
    s.setBoolForKey(keys::isHaveSaveFileXml, true);
    s.flush();
    return false;
}
