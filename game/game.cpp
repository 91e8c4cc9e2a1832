// The machine scene: set-up, the button dispatch, the back key and the
// balances it shares with the wallet.
#include "game/game.h"

#include <cstdlib>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "core/rooms.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "frame/analytics_labels.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/welcome.h"
#include "game/game_util.h"

using gameutil::num;
using gameutil::profile;
using gameutil::text;

int Game::GameUserDengJi = 0;
float Game::GamesBaiFenBi = 0;
int Game::localGameTools = 0;
int Game::NvShenPlayTimes = 0;
std::string Game::mypaymoney = "0";
std::string Game::GameBuycoin = "0";
int Game::LogFlag = 0;
int Game::pudata = 0;
bool Game::ShowWinFlag = false;
int Game::Game_ShuaxinTimes = 0;
bool Game::beginFlag = false;
bool Game::Chance_FLAG = false;
bool Game::CaiJin_Flag = false;
bool Game::ChanceFlagLast = false;
bool Game::OnceFlag = true;
bool Game::FirstDaoJuUsing = false;
bool Game::Buy_FLAG = false;
bool Game::GameShuaXinBuyFlag = false;
int Game::BuyTimes = 0;
int Game::CaiJinWin = 0;

eng::Scene* Game::scene() {
    return eng::sceneWith<Game>();
}

bool Game::init() {
    if (!eng::Layer::init()) return false;
    frame_ = DesignFrame::current();
    betTexts.fill("0");

    // A scene is only ever left between rounds, but a fresh machine must not
    // inherit half a bonus sequence from anywhere.
    LogFlag = 0;
    pudata = 0;
    ShowWinFlag = false;
    Game_ShuaxinTimes = 0;
    beginFlag = false;
    Chance_FLAG = false;
    CaiJin_Flag = false;
    ChanceFlagLast = false;
    OnceFlag = true;
    FirstDaoJuUsing = false;
    Buy_FLAG = false;
    GameShuaXinBuyFlag = false;
    BuyTimes = 0;
    NvShenPlayTimes = profile().getIntegerForKey(keys::GameTimes);
    GameBuycoin = "0";
    GameUserDengJi = static_cast<int>(num(profile().getStringForKey(keys::UserVip)));
    GamesBaiFenBi = getYaCoinTotal(GameUserDengJi, 0, false);
    localGameTools = static_cast<int>(num(profile().getStringForKey(keys::GameTools)));
    mypaymoney = profile().getStringForKey(keys::PayMoneyTotal);

    auto& audio = eng::AudioEngine::instance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    setKeypadEnabled(true);
    playEffect("slot/fanbi.mp3");

    reloadBalances();
    if (inRoom()) {
        jackpotText = text(jnihost::CaijinMoney[rooms::forStake(stake()).jackpot]);
    }

    buildBoard();
    buildPlayerPanel();
    buildDisplays();
    buildStreakLamps();
    buildRunLights();
    buildDecoration();
    buildMenus();
    if (Welcome::DaojuOpen) buildPropArea();
    if (!Bet() || layoutFailed_) return false;

    if (Welcome::DaojuOpen && profile().getBoolForKey(keys::daojufirsttips, true)) {
        profile().setBoolForKey(keys::daojufirsttips, false);
        profile().flush();
        GuideTips(0);
    }
    schedule(&Game::ShuaXinPublic, 30.0f);
    if (inRoom()) schedule(&Game::ShuaXinMoRenPublic, static_cast<float>(lrand48() % 15 + 5));
    return true;
}

void Game::onExitTransitionDidStart() {
    // The wallet holds the coins still flying; the next scene reads them from there.
    stopCoinFlash(false);
    eng::Layer::onExitTransitionDidStart();
}

int Game::stake() const {
    return rooms::forStake(GameRank).stake;
}

std::string Game::placeLabel() const {
    if (!inRoom()) return "6";
    return rooms::forStake(stake()).place;
}

std::string Game::levelLabel(int level) {
    return analytics::levelLabel(level);
}

void Game::playEffect(const char* path) const {
    if (profile().getBoolForKey(keys::isplay, true)) eng::AudioEngine::instance().playEffect(path);
}

void Game::menuCallback(eng::Ref* sender) {
    playEffect("slot/bet.wav");
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item ? item->getTag() : eng::kInvalidTag;
    switch (tag) {
        case kRechargeTag:
            Buygoldcoin();
            JNImethod::UMengPoint("7", placeLabel());
            break;
        case kStartTag:
            startPress();
            break;
        case kPositiveTag:
        case kNegativeTag:
            // The coin flip of the double-up comes with its own dialog.
            eng::log("game: double-up flip on face %d is not built yet", tag - kPositiveTag);
            break;
        case kTakeTag:
            CloseYaFen();
            ending();
            break;
        case kPropTag:
            DaojuTishi(localGameTools, profile().getBoolForKey(keys::isGameToolhave));
            break;
        default:
            eng::log("game: no button with tag %d", tag);
            break;
    }
}

void Game::keyBackClicked() {
    if (Buy_FLAG) return;  // the purchase dialog takes the key
    if (spinning) return;
    // Coins still flying belong to the balance that is reported now.
    stopCoinFlash(true);
    balanceReport();
    reloadBalances();
    const std::string vip = profile().getStringForKey(keys::UserVip);
    if (!inRoom()) {
        if (jnihost::NetStatue) {
            JNImethod::BackData(mygoldnumber, "0", "1", diamond_number, vip);
            JNImethod::SendLog("send log");
        }
    } else {
        const std::int64_t lost = num(HallShared::initgoldnumber) - num(mygoldnumber);
        const std::int64_t share = lost > 0 ? lost / 10 + CaiJinWin : CaiJinWin;
        JNImethod::BackData(mygoldnumber, text(share), text(stake()), diamond_number, vip);
        CaiJinWin = 0;
    }
    unschedule(&Game::ShuaXinMoRenPublic);
    unschedule(&Game::ShuaXinPublic);
    leaveScene();
}

void Game::keyMenuClicked() {
    eng::log("game: menu key");
}

void Game::leaveScene() {
    // A room goes back to the hall; a hall that cannot be built leaves the main menu.
    eng::Scene* next = inRoom() ? nav::sceneFor(nav::Screen::Hall) : nullptr;
    if (!next) next = nav::sceneFor(nav::Screen::Main);
    if (!next) return;
    // A second back press during the fade must not report and leave again.
    setKeypadEnabled(false);
    eng::Director::instance().replaceScene(eng::TransitionFade::create(0.2f, next));
}

void Game::LockButton() {
    stopHoldTimers();
    startMenu_->setEnabled(false);
    rechargeMenu_->setEnabled(false);
    for (eng::ControlButton* button : betButtons_) button->setEnabled(false);
    spinning = true;
}

void Game::OpenButton() {
    startMenu_->setEnabled(true);
    rechargeMenu_->setEnabled(true);
    for (eng::ControlButton* button : betButtons_) button->setEnabled(true);
    spinning = false;
}

// --- balances ---

std::int64_t Game::storedCoins() const {
    return num(mygoldnumber) + pendingCoins;
}

void Game::reloadBalances() {
    mygoldnumber = text(getCoinAndDiamonds(keys::InternetMoney) - pendingCoins);
    diamond_number = text(getCoinAndDiamonds(keys::internetDiamonds));
}

void Game::storeBalances() {
    setCoinAndDiamonds(keys::InternetMoney, gameutil::walletInt(storedCoins()));
    setCoinAndDiamonds(keys::internetDiamonds, gameutil::walletInt(num(diamond_number)));
}

void Game::balanceReport() {
    JNImethod::SendLog("balance coins " + mygoldnumber + " stored " +
                       text(getCoinAndDiamonds(keys::InternetMoney)) + " diamonds " + diamond_number +
                       " stored " + text(getCoinAndDiamonds(keys::internetDiamonds)));
}

void Game::showCoins() {
    coinLabel_->setString(mygoldnumber);
}
void Game::showDiamonds() {
    diamondLabel_->setString(diamond_number);
}
void Game::showWin() {
    winLabel_->setString(winText);
}
void Game::showJackpot() {
    jackpotLabel_->setString(jackpotText);
}
