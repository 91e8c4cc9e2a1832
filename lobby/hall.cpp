/*
 * The room hall scene: it shows the player's level, coins and diamonds, offers the rooms and leads
 * on to the machine, the shop and the money tree. init() loads the stored levels, wires the tree
 * parts together and builds the bars, menu and rooms in that order. Every button, including those
 * of the settings panel and the room-pass offer, comes back through menuCallback(), which sorts
 * them by tag. A room press goes through lobby::entryFor, which refuses, asks for a pass or opens
 * the machine.
 */
#include "lobby/hall.h"

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "bridge/outcalls.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/navigation.h"
#include "frame/payment_poll.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "lobby/bar_dots.h"
#include "lobby/bottom_bar.h"
#include "lobby/lobby_ui.h"
#include "lobby/main.h"
#include "lobby/room_pass.h"
#include "lobby/rooms.h"
#include "lobby/settings_panel.h"

std::string internetdiamonds;
// Read from the store in init(), raised by levelUpOnEntry() and used for the entry check of each
// room.
int UserDengJi = 0;
// The fill of the level bar in percent; 100 means a level is due.
float BaiFenBi = 0;
// The money tree's level, kept apart from UserDengJi. tree_ and levelUp_ both hold a pointer to
// it.
int tree_UserDengJi = 0;

namespace {

constexpr int kTopLevel = 20;
constexpr eng::Color3B kRoomText{73, 35, 4};
// The stake sits on the red banner.
constexpr eng::Color3B kStakeText{255, 255, 255};

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int storedNumber(const char* key) {
    return bridge::leadingNumber<int>(store().getStringForKey(key));
}

// Reads the wallet anew on each call; initgoldnumber is only a copy of this text and goes stale
// when coins change.
std::string coinText() {
    return std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney));
}

// A full level bar becomes the next level when the hall opens.
void levelUpOnEntry() {
    // Raises one level at most per visit. Level 4 with a bar of 100 becomes level 5 with a bar of
    // 0, and anything above 100 is not carried over. At level 20 the bar is left as it is.
    BaiFenBi = GameShared::getYaCoinTotal(UserDengJi, 0, false);
    if (UserDengJi >= kTopLevel || BaiFenBi < 100) return;
    BaiFenBi = 0;
    store().setFloatForKey(keys::YaZhuTotalBaiFenBi, 0);
    ++UserDengJi;
    store().setStringForKey(keys::UserVip, std::to_string(UserDengJi));
    store().flush();
}

}  // namespace

eng::Scene* Hall::scene() {
    return eng::sceneWith<Hall>();
}

// Returns false as soon as a needed picture, menu or panel cannot be made.
bool Hall::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    tree_UserDengJi = storedNumber(keys::UserVip_Tree);
    UserDengJi = GameShared::storedLevel(store().getStringForKey(keys::UserVip));
    // Must follow the read of UserDengJi and precede buildBars(), which shows both the level and
    // the bar.
    levelUpOnEntry();

    f_ = DesignFrame::current();
    // The tree and its level-up dialog drive each other through these callbacks: the tree opens
    // the dialog, and the dialog stops and resumes the tree's countdown. The callbacks also write
    // to bar_, which is built only further down.
    tree_.attach(this, f_,
                 {&tree_UserDengJi,
                  [this](int coins) {
                      initgoldnumber = std::to_string(coins);
                      bar_.showCoins(initgoldnumber);
                  },
                  [this] { levelUp_.Levelup(); }});
    levelUp_.attach(this, f_, lobby::TreeLevelUp::kHall,
                    {&tree_UserDengJi, [this] { tree_.stopCountdown(); },
                     [this](int levelBefore) { tree_.resumeCountdown(levelBefore); },
                     [this](int level, int coins) {
                         tree_.showLevel(level, coins);
                         initgoldnumber = std::to_string(coins);
                         bar_.showCoins(initgoldnumber);
                     }});
    // Both texts are needed by buildBars() for the player's bar.
    initgoldnumber = coinText();
    internetdiamonds = std::to_string(GameShared::getCoinAndDiamonds(keys::internetDiamonds));
    lobby::startLobbyMusic();
    ticker_.build(this, f_, TextTable::text("Speaker"));
    if (!buildBars() || !buildMenu() || !buildRooms()) return false;

    settings_ = lobby::SettingsPanel::create(f_, eng::menuSelector(this, &Hall::menuCallback));
    if (!settings_) return false;
    addChild(settings_, 3);

    scheduleUpdate();
    schedule(&Hall::HallShuaXinPublic, 30);
    // Last, when the bar and the shake dot that the tree updates are in place.
    tree_.takeServerState();
    return true;
}

bool Hall::buildBars() {
    constexpr float kCentre = DesignFrame::kWidth / 2;
    if (!lobby::addSprite(this, f_, "slot/hall/bg_online.jpg", kCentre, DesignFrame::kHeight / 2, 0) ||
        !lobby::addTopAligned(this, f_, "slot/public/bg_topbar.png", 1)) {
        return false;
    }
    lobby::PlayerInfo player{UserDengJi,     BaiFenBi,         store().getStringForKey(keys::userName),
                             initgoldnumber, internetdiamonds, store().getIntegerForKey(keys::headnumber)};
    if (!bar_.build(this, f_, player)) return false;
    // The mask over the ticker frames the scrolling line.
    return lobby::addSprite(this, f_, "slot/hall/bg_announcement.png", kCentre, 113, 1) &&
           lobby::addSprite(this, f_, "slot/hall/bg_announcement_mask.png", kCentre, 113, 3) &&
           lobby::addBottomAligned(this, f_, "slot/public/bg_bottom.png", 1);
}

bool Hall::buildMenu() {
    std::vector<lobby::ImageButton> buttons = {
        {"slot/public/btn_recharge.png", "slot/public/btn_recharge_press.png", kRecharge, 750, 34}};
    // 170 is where the ranking button stands while the money-tree switch is off.
    const std::vector<lobby::ImageButton> bar = lobby::bottomBarButtons(170);
    buttons.insert(buttons.end(), bar.begin(), bar.end());
    lobby::addTreeButton(buttons, kTree);
    for (const lobby::Room& room : lobby::kRooms)
        buttons.push_back({room.normal, room.pressed, room.tag, room.x, 248.5f});
    eng::Menu* menu = lobby::makeMenu(f_, buttons, eng::menuSelector(this, &Hall::menuCallback));
    if (!menu) return false;
    addChild(menu, 2);
    // With the switch off there is no shake dot, and the tree is given nullptr.
    tree_.setShakeDot(lobby::addBarDots(this, f_, lobby::MoneyTree::isFull(tree_UserDengJi)).shake);
    return true;
}

bool Hall::buildRooms() {
    struct Decoration {
        const char* gold;
        const char* cast;
        float castX;
        float diamondX;
        const char* badge;
    };
    // Matched to lobby::kRooms by index, so a room added there needs an entry here, or the loop
    // reads past the end.
    static constexpr Decoration kDecorations[] = {
        {"Novicegold", "Novicecast", 110, 97.5f, nullptr},
        {"Intermediategold", "Intermediatecast", 375, 359.5f, "slot/hall/vip_1.png"},
        {"Regalgold", "Regalcast", 638, 624.5f, "slot/hall/vip_5.png"},
    };
    constexpr int kZ = 3;
    for (size_t i = 0; i < std::size(lobby::kRooms); ++i) {
        const float x = lobby::kRooms[i].x;
        const Decoration& d = kDecorations[i];
        if (!lobby::addSprite(this, f_, "slot/hall/banner.png", x, 330, kZ)) return false;
        lobby::addLabel(this, f_, TextTable::text(d.gold), 18, kRoomText, x, 284, kZ);
        lobby::addLabel(this, f_, TextTable::text(d.cast), 18, kStakeText, d.castX, 316, kZ,
                        lobby::kLeftMiddle);
        if (!lobby::addSprite(this, f_, "slot/public/diamond_on.png", d.diamondX, 316, kZ)) return false;
        // The first room has no badge.
        if (d.badge && !lobby::addSprite(this, f_, d.badge, x, 195, kZ)) return false;
    }
    return true;
}

void Hall::menuCallback(eng::Ref* sender) {
    // Refreshed before any button acts, because enterRoom() takes the player's coins from this
    // text.
    initgoldnumber = coinText();
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    // Room tags are tried first, then the shared bar and settings tags; only what neither knows
    // reaches the switch.
    if (const lobby::Room* room = lobby::roomForTag(tag)) return enterRoom(*room);
    if (lobby::pressBarButton(tag, lobby::Origin::Hall, *settings_)) return;
    switch (tag) {
        case kRecharge:
            Buygoldcoin();
            break;
        case kTree:
            tree_.openRequest();
            break;
        case kBuyPass:
            buyRoomPass();
            break;
        case kClosePass:
            closeRoomPass();
            break;
        default:
            break;
    }
}

void Hall::Buygoldcoin() {
    Main::TiaoZhuanFlag = true;
    Main::TiaoZhuanPaiHang = false;
    nav::fadeTo(nav::Screen::Market);
    JNImethod::UMengPoint("7", "10");
}

void Hall::enterRoom(const lobby::Room& room) {
    // Stored before the entry check, even for a room that is then refused. After a pass purchase,
    // roomPassCredited() finds the chosen room by it.
    GameShared::GameRank = room.room.stake;
    const int coins = bridge::leadingNumber<int>(initgoldnumber);
    switch (lobby::entryFor(room, coins, UserDengJi, store().getBoolForKey(keys::isGameRank))) {
        case lobby::Entry::Refused:
            JNImethod::ShowQiutToast(TextTable::text("RankTotalGold"), "", "");
            break;
        case lobby::Entry::NeedPass:
            buycheckpoint(0);
            break;
        case lobby::Entry::Open:
            openMachine(room);
            break;
    }
}

void Hall::openMachine(const lobby::Room& room) {
    // The machine shows this room's default line only: the last room's goes
    // and the room's own is asked for.
    jnihost::WinMORenMessage.clear();
    // The room's jackpot index picks the amount sent along with its code.
    JNImethod::getMessageInit(room.code, std::to_string(jnihost::CaijinMoney[room.room.jackpot]));
    nav::fadeTo(nav::Screen::Game);
}

// The back key is switched off while the offer is open, so it cannot leave the hall underneath. If
// the offer could not be made, the key has to come back at once.
void Hall::buycheckpoint(int) {
    setKeypadEnabled(false);
    roomPass_ = lobby::openRoomPass(this, f_, eng::menuSelector(this, &Hall::menuCallback));
    if (!roomPass_) setKeypadEnabled(true);
}

// Also works with no offer open; it then just enables the keys.
void Hall::closeRoomPass() {
    if (roomPass_) roomPass_->removeFromParent();
    roomPass_ = nullptr;
    setKeypadEnabled(true);
}

void Hall::buyRoomPass() {
    // The pass and its coins are credited by the shared poll whatever scene
    // runs then; the hall only shows the outcome while it is there.
    payment::View view{this, [this](payment::Outcome outcome, int) {
                           if (outcome == payment::Outcome::Credited) roomPassCredited();
                       }};
    // When the request is not taken, the offer stays open and the keys stay off.
    if (!payment::request(lobby::roomPassPurchase(), std::move(view))) {
        JNImethod::ShowToast(TextTable::text("PayWaiting"));
        return;
    }
    JNImethod::UMengPoint("8", "25");
    // The offer stays up while the payment runs, but the player may now leave the hall with the
    // back key.
    setKeypadEnabled(true);
}

void Hall::roomPassCredited() {
    // The room's jackpot share is measured from the balance with the pass's coins.
    initgoldnumber = coinText();
    // roomPass_ tells whether the offer is still open, so closeRoomPass() must clear the pointer
    // whenever it removes the popup.
    if (roomPass_) {
        // The player is still waiting at the offer: into the room chosen.
        closeRoomPass();
        for (const lobby::Room& room : lobby::kRooms) {
            // Opens the machine directly, without asking entryFor() again.
            if (room.room.stake == GameShared::GameRank) openMachine(room);
        }
    } else {
        // The offer was closed meanwhile: the pass and the coins are kept, the player stays.
        bar_.showCoins(initgoldnumber);
    }
}

// Runs every 30 s, so a new win message can wait that long. Clearing the flag keeps the same
// message from being shown again at the next tick.
void Hall::HallShuaXinPublic(float) {
    if (!jnihost::WinMessageLog) return;
    HallPublicWinScore();
    jnihost::WinMessageLog = false;
}

void Hall::HallPublicWinScore() {
    ticker_.show(jnihost::WinMessage);
}

// Moves the ticker one step per frame.
void Hall::update(float) {
    ticker_.step();
}

void Hall::ccTouchesEnded(const eng::TouchSet& touches) {
    // Only the first finger of a touch counts; a tap on the player's bar opens the player
    // information.
    if (bar_.hits(touches.front()->getLocation())) lobby::openPlayerInfo(lobby::Origin::Hall);
}

void Hall::keyBackClicked() {
    JNImethod::SendLog("send log");
    jnihost::LoginSuccess = false;
    mexitFight("out");
    nav::fadeTo(nav::Screen::Main);
}

void Hall::keyMenuClicked() {
    eng::log("room hall: menu key");
}
