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
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"
#include "frame/welcome.h"
#include "game/game_util.h"

using gameutil::number;
using gameutil::profile;
using gameutil::text;

std::string Game::GameBuycoin = "0";
bool Game::ShowWinFlag = false;
int Game::Game_ShuaxinTimes = 0;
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

    // A fresh machine must not inherit a dialog or an announcement from anywhere.
    ShowWinFlag = false;
    Game_ShuaxinTimes = 0;
    Buy_FLAG = false;
    GameShuaXinBuyFlag = false;
    BuyTimes = 0;
    GameBuycoin = "0";

    auto& audio = eng::AudioEngine::instance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    playEffect("slot/fanbi.mp3");

    machine::Setup setup;
    setup.inRoom = GameStatue == 1;
    setup.stake = rooms::forStake(GameRank).stake;
    setup.propFeature = Welcome::DaojuOpen;
    setup.jackpot = setup.inRoom ? jnihost::CaijinMoney[rooms::forStake(setup.stake).jackpot] : 0;
    setup.jackpotShare = CaiJinWin;
    machine_ = std::make_unique<machine::Machine>(profile_, wallet::shared(), setup);
    // Money credited while the machine runs (a payment, whoever asked for it) shows at once.
    walletWatch_ = wallet::shared().watch([this](wallet::Money, wallet::Amount) {
        syncShared();
        if (coinLabel_) showCoins();
        if (diamondLabel_) diamondLabel_->setString(diamond_number);
    });
    inFlight_ = wallet::shared().setInFlight([this] { return machine_->unshownCoins(); });
    syncShared();

    buildBoard();
    buildPlayerPanel();
    buildDisplays();
    buildStreakLamps();
    buildRunLights();
    buildDecoration();
    buildMenus();
    if (Welcome::DaojuOpen) buildPropArea();
    if (!Bet() || layoutFailed_) return false;
    loadEffectPictures();

    if (Welcome::DaojuOpen && profile().getBoolForKey(keys::daojufirsttips, true)) {
        profile().setBoolForKey(keys::daojufirsttips, false);
        profile().flush();
        GuideTips(0);
    }
    schedule(&Game::ShuaXinPublic, 30.0f);
    if (machine_->inRoom()) schedule(&Game::ShuaXinMoRenPublic, static_cast<float>(lrand48() % 15 + 5));
    return true;
}

Game::~Game() {
    leaveWallet();
}

void Game::leaveWallet() {
    wallet::shared().unwatch(walletWatch_);
    wallet::shared().clearInFlight(inFlight_);
    walletWatch_ = inFlight_ = 0;
}

void Game::onExitTransitionDidStart() {
    // The wallet holds the coins still flying; the next scene reads them from there.
    stopCoinFlash();
    // What the machine set aside is the player's; a scene kept alive by a
    // pending payment must not show or declare money for the next one.
    machine_->letGo();
    leaveWallet();
    eng::Layer::onExitTransitionDidStart();
}

void Game::menuCallback(eng::Ref* sender) {
    playEffect("slot/bet.wav");
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tag = item ? item->getTag() : eng::kInvalidTag;
    switch (tag) {
        case kRechargeTag:
            Buygoldcoin();
            JNImethod::UMengPoint("7", machine_->place());
            break;
        case kStartTag:
            startPress();
            break;
        case kPositiveTag:
        case kNegativeTag:
            apply(machine_->flip(tag - kPositiveTag));
            break;
        case kTakeTag:
            apply(machine_->take());
            break;
        case kPropTag:
            DaojuTishi();
            break;
        case kPropYesTag:
            propYes();
            break;
        case kPropCloseTag:
            closePropDialog();
            break;
        case kRoomAcceptTag:
            acceptRoomChange();
            break;
        case kRoomCloseTag:
            closeRoomChange();
            break;
        default:
            eng::warn("game: no button with tag %d", tag);
            break;
    }
}

void Game::keyBackClicked() {
    if (purchase_.backKey()) return;  // the purchase dialog takes the key
    if (machine_->spinning()) return;
    // A finger still on a bet button must not bet after the report.
    stopHoldTimers();
    // Coins still flying belong to the balance that is reported now.
    stopCoinFlash();
    apply(machine_->leave(jnihost::NetStatue, number(HallShared::initgoldnumber)));
    unschedule(&Game::ShuaXinMoRenPublic);
    unschedule(&Game::ShuaXinPublic);
    leaveScene();
}

void Game::keyMenuClicked() {
    eng::log("game: menu key");
}

void Game::leaveScene() {
    // A room goes back to the hall; a hall that cannot be built leaves the main menu.
    eng::Scene* next = machine_->inRoom() ? nav::sceneFor(nav::Screen::Hall) : nullptr;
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
}

// A locked menu claims no touch, so a press on the locked recharge button
// reaches the layer: it says why no purchase dialog opens.
void Game::ccTouchesBegan(const eng::TouchSet& touches) {
    if (rechargeMenu_->isEnabled()) return;
    const eng::Node* recharge = rechargeMenu_->getChildByTag(kRechargeTag);
    for (const eng::Touch* touch : touches) {
        if (recharge && recharge->worldBoundingBox().containsPoint(touch->getLocation())) {
            JNImethod::ShowToast(TextTable::text("NoBuyInRun"));
            return;
        }
    }
}

void Game::OpenButton() {
    startMenu_->setEnabled(true);
    rechargeMenu_->setEnabled(true);
    for (eng::ControlButton* button : betButtons_) button->setEnabled(true);
}

// --- balances ---

void Game::syncShared() {
    mygoldnumber = text(machine_->coins());
    diamond_number = text(machine_->diamonds());
    CaiJinWin = static_cast<int>(machine_->jackpotShare());
}

void Game::showCoins() {
    coinLabel_->setString(mygoldnumber);
}
