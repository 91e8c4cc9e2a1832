#pragma once
// The single-player machine scene: a view of the machine's rules
// (game/machine.h). It forwards taps to the model and shows, plays and sends
// the events the model returns (round_events.cpp); the animations are its own.
//
// The scene is split by feature: game.cpp (set-up, dispatch, back key),
// layout.cpp, bet_panel.cpp, lamp_run.cpp, round_events.cpp, effects.cpp,
// guides.cpp, announcements.cpp, prop.cpp, prop_dialog.cpp, double_up.cpp,
// purchase.cpp and room_change.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/scene.h"
#include "frame/design.h"
#include "frame/machine_screen.h"
#include "frame/purchase_dialog.h"
#include "frame/shared_state.h"
#include "frame/wallet.h"
#include "game/machine.h"
#include "game/store_profile.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
}  // namespace eng

// The balances, the room and the wallet (mygoldnumber, GameRank,
// getCoinAndDiamonds, ...) are GameShared's, shared with the other scenes.
class Game : public MachineScreen, public GameShared {
  public:
    // Tags of every button of the scene and its popups.
    enum Tag : int {
        kRechargeTag = 10,
        kStartTag = 11,
        kPositiveTag = 12,
        kNegativeTag = 13,
        kTakeTag = 14,
        kPropTag = 15,
        kPropYesTag = 16,
        kPropCloseTag = 17,
        kRoomAcceptTag = 18,
        kRoomCloseTag = 19,
        kBetLabelTag = 101,   // + slot
        kBetButtonTag = 201,  // + slot
        kGuidePictureTag = 500,
        kGuideCloseTag = 501,
    };

    // Process-wide state of the machine's dialogs and announcements.
    static std::string GameBuycoin;  // purchase label of the last package chosen
    static bool ShowWinFlag;         // an announcement is scrolling
    static int Game_ShuaxinTimes;    // ticks of the default-announcement timer
    static bool Buy_FLAG;            // the purchase dialog is open
    static bool GameShuaXinBuyFlag;  // a payment poll is running
    static int BuyTimes;             // payment poll ticks
    // Net change of the room's jackpot caused by the player since entering
    // the room; it outlives the scene until the wallet report of leaving.
    static int CaiJinWin;

    Game() : MachineScreen("game") {}
    ENG_CREATE_FUNC(Game)
    ~Game() override;
    // A scene holding one Game layer; nullptr when the layer cannot be built.
    static eng::Scene* scene();
    bool init() override;
    void onExitTransitionDidStart() override;

    void menuCallback(eng::Ref* sender) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The rules this scene shows.
    const machine::Machine& model() const { return *machine_; }

    // --- bet panel ---
    bool Bet();
    void touchDownAction(eng::Ref* sender, eng::ControlEvent event);
    void touchUpInsideAction(eng::Ref* sender, eng::ControlEvent event);
    void touchUpOutsideAction(eng::Ref* sender, eng::ControlEvent event);
    // Hold timers of slots 0 to 7, every 0.1 s.
    void PlusNumber1(float dt);
    void PlusNumber2(float dt);
    void PlusNumber3(float dt);
    void PlusNumber4(float dt);
    void PlusNumber5(float dt);
    void PlusNumber6(float dt);
    void PlusNumber7(float dt);
    void PlusNumber8(float dt);
    void LockButton();
    // The locked recharge button says why it opens nothing.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void OpenButton();

    // --- guides ---
    // 0 prop, 1 diamond, 2 double-up.
    void GuideTips(int kind);
    void GuideTipsCallback(eng::Ref* sender);

    // --- lamp run ---
    // The four blinks are over: the model settles the stop.
    void spriteBlinkFinished(eng::Node* node) override;

    // --- effects ---
    // 0 big win, 1 level-up.
    void winflash(int kind);
    void coinflash(std::int64_t amount);
    void coinflashback(eng::Node* node);
    void PlusNumber(float dt);
    void diamondflash();
    void diamondflashback(eng::Node* node);
    void TwoBlink(eng::Node* node);
    void lights_winningcallback(eng::Node* node);

    // --- announcements ---
    void PublicWinScore(const std::string& text);
    void information(eng::Node* node);
    void ShuaXinPublic(float dt);
    void ShuaXinMoRenPublic(float dt);

    // --- double-up (double_up.cpp): the model decides, the scene shows ---
    void ShowyafenBtn();
    // The coin turns, lands on `face`, and after 2 s the flip is judged.
    void Showyafenflash(int face);
    void showzf(eng::Node* coin);
    void showfinish(eng::Node* coin);
    // A lost flip says so over the emptied win display.
    void sayLost();
    void CloseYaFen();
    // The coin popup while a flip is shown; nullptr otherwise.
    PopupLayer* flipPopup() const { return flipPopup_; }

    // --- coin purchase (purchase.cpp) ---
    // Opens the purchase dialog, unless it is open.
    void Buygoldcoin();
    const PurchaseDialog& purchaseDialog() const { return purchase_; }

    // --- the prop's dialog (prop_dialog.cpp) ---
    // The dialog of the prop button, in the state the model gives.
    void DaojuTishi();
    PopupLayer* propDialog() const { return propDialog_; }

    // --- the room change (room_change.cpp) ---
    // After a level-up at stake 1: kind 0 offers the stake-10 room, 1 the stake-100 room.
    void Changefield(int kind);
    PopupLayer* roomChangeDialog() const { return roomChange_; }

    // --- double-up state of the view ---
    int coinFace = 0;  // the face the flip being shown lands on

  private:
    // Set-up pieces (layout.cpp, prop.cpp).
    void buildBoard();
    void buildPlayerPanel();
    void buildDisplays();
    void buildMenus();
    void buildStreakLamps();
    void buildRunLights();
    void buildDecoration();
    void buildPropArea();
    void propYes();
    void closePropDialog();
    void propPaymentEnded(payment::Outcome outcome);
    void fallingStars();
    void acceptRoomChange();
    void closeRoomChange();
    void showPropCharge(int charge, bool animate);
    // The model's events, shown, played and sent in order (round_events.cpp).
    void apply(const machine::Events& events);
    void lightStreakLamp(int lamp);
    // The shared balances and the jackpot share follow the model.
    void syncShared();
    void showCoins();
    void leaveScene();
    // No longer watching the wallet nor declaring what the machine keeps.
    void leaveWallet();

    // Bet panel (bet_panel.cpp).
    void holdBet(int slot);
    void stopHoldTimers();
    int slotOf(eng::Ref* sender) const;

    // Lamp run (lamp_run.cpp).
    void startPress();
    void startLight();
    void startBonusRun();
    int runStop() const override;
    eng::Sprite* stopBlinker() override;
    void markStop() override;

    // Effects (effects.cpp).
    void loadEffectPictures();
    void flowerEffect();
    void snowEffects();
    void winningLights();
    void stopCoinFlash();
    void clearCoinPictures();

    StoreProfile profile_;
    std::unique_ptr<machine::Machine> machine_;
    int walletWatch_ = 0;
    int inFlight_ = 0;  // the wallet's declaration of what the machine keeps unshown
    PurchaseDialog purchase_;
    PopupLayer* flipPopup_ = nullptr;
    PopupLayer* propDialog_ = nullptr;
    PopupLayer* roomChange_ = nullptr;
    machine::PropHint::Yes propYes_ = machine::PropHint::Yes::Close;

    std::array<eng::ControlButton*, 8> betButtons_{};
    std::array<eng::LabelAtlas*, 8> betLabels_{};
    eng::LabelAtlas* coinLabel_ = nullptr;
    eng::LabelAtlas* diamondLabel_ = nullptr;
    eng::LabelAtlas* jackpotLabel_ = nullptr;
    eng::LabelAtlas* winLabel_ = nullptr;
    eng::LabelTTF* levelText_ = nullptr;
    eng::ProgressTimer* levelBar_ = nullptr;
    eng::ProgressTimer* propMask_ = nullptr;
    eng::Sprite* propFlash_ = nullptr;
    std::array<eng::Sprite*, 5> streakLamps_{};
    eng::Sprite* highlight_ = nullptr;  // the stop highlight
    eng::Menu* startMenu_ = nullptr;
    eng::Menu* rechargeMenu_ = nullptr;  // recharge and prop
    eng::Menu* doubleMenu_ = nullptr;

    std::array<eng::Sprite*, 2> winningLights_{};
    int lightBlinks_ = 0;
    std::vector<eng::Sprite*> coins_;
    std::vector<eng::Sprite*> diamonds_;
    std::int64_t coinStep_ = 0;  // what each PlusNumber tick adds
};
