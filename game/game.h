#pragma once
// The single-player machine scene, and the process-wide game state that
// outlives it (balances, room) with the wallet operations every scene uses.
//
// The scene is split by feature: game.cpp (set-up, dispatch, back key),
// layout.cpp, bet_panel.cpp, lamp_run.cpp, settlement.cpp, effects.cpp,
// guides.cpp, announcements.cpp, prop.cpp, double_up.cpp, purchase.cpp and
// later_dialogs.cpp (the dialogs still to come).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/scene.h"
#include "frame/design.h"
#include "frame/purchase_dialog.h"
#include "frame/shared_state.h"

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
class Game : public eng::Layer, public GameShared {
  public:
    // Tags of every button of the scene and its popups.
    enum Tag : int {
        kRechargeTag = 10,
        kStartTag = 11,
        kPositiveTag = 12,
        kNegativeTag = 13,
        kTakeTag = 14,
        kPropTag = 15,
        kBetLabelTag = 101,   // + slot
        kBetButtonTag = 201,  // + slot
        kGuidePictureTag = 500,
        kGuideCloseTag = 501,
    };

    // Process-wide state of the machine (plain statics; init resets the run state).
    static int GameUserDengJi;       // the player's level, from "UserVip"
    static float GamesBaiFenBi;      // the level-bar percentage
    static int localGameTools;       // prop charge, from "GameTools"
    static int NvShenPlayTimes;      // runs since the prop was last fully charged, "GameTimes"
    static std::string mypaymoney;   // coins ever bought, "PayMoneyTotal"
    static std::string GameBuycoin;  // purchase label of the last package chosen
    static int LogFlag;              // the first-run analytics event has been sent
    static int pudata;               // runs started since the last wallet report
    static bool ShowWinFlag;         // an announcement is scrolling
    static int Game_ShuaxinTimes;    // ticks of the default-announcement timer
    static bool beginFlag;           // a bet was placed since the last result
    static bool Chance_FLAG;         // bonus runs of a chance lamp are in progress
    static bool CaiJin_Flag;         // a jackpot run of the luck lamp is in progress
    static bool ChanceFlagLast;      // a bonus sequence has not been settled yet
    static bool OnceFlag;            // the current bonus result is not the chance stop itself
    static bool FirstDaoJuUsing;     // the prop's free first use is running
    static bool Buy_FLAG;            // the purchase dialog is open
    static bool GameShuaXinBuyFlag;  // a payment poll is running
    static int BuyTimes;             // payment poll ticks
    static int CaiJinWin;            // net change of the room's jackpot caused by the player

    ENG_CREATE_FUNC(Game)
    // A scene holding one Game layer; nullptr when the layer cannot be built.
    static eng::Scene* scene();
    bool init() override;
    void onExitTransitionDidStart() override;

    void menuCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;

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
    // One bet on the slot of `label`; returns the slot's new units text.
    std::string buttonCoin(eng::LabelAtlas* label, const std::string& units);
    void setYaFenScore();
    void setZero();
    void LockButton();
    void OpenButton();

    // --- guides ---
    // 0 prop, 1 diamond, 2 double-up.
    void GuideTips(int kind);
    void GuideTipsCallback(eng::Ref* sender);

    // --- lamp run ---
    void Jumpnext(eng::Node* node);
    void spriteMovetoBlink(eng::Node* node);

    // --- settlement ---
    // Units won at a lamp; a chance lamp also draws bonusRuns, the luck lamp sets it.
    int WinScore(int lamp);
    void spriteBlinkFinished(eng::Node* node);
    void GetBigPrice();

    // --- effects ---
    // 0 big win, 1 level-up.
    void winflash(int kind);
    void winflashback(eng::Node* node);
    void coinflash();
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

    // --- double-up ---
    void ShowyafenBtn();
    void CloseYaFen();

    // --- coin purchase (purchase.cpp) ---
    // Opens the purchase dialog, unless it is open.
    void Buygoldcoin();
    const PurchaseDialog& purchaseDialog() const { return purchase_; }

    // --- dialogs still to come: for now they only log ---
    void Changefield(int kind);
    void DaojuTishi(int charge, bool owned);

    // Analytics labels: the place of this machine, and a level.
    std::string placeLabel() const;
    static std::string levelLabel(int level);

    // --- scene state ---
    std::array<std::string, 8> betTexts;  // units bet on each slot
    std::string totalBet = "0";           // coins bet this round
    std::string winText = "0";            // coins won this round
    std::string jackpotText = "0";        // the room's jackpot pool as shown
    int stopLamp = 0;
    int runLamp = 0;
    int runPhase = 0;
    int blinkCount = 0;
    int bonusRuns = 0;
    bool roundOver = false;
    bool spinning = false;
    int chosenFace = 0;
    int coinFace = 0;
    int doubleStreak = 0;

    // Coins of the running coin effect not yet added to mygoldnumber; they
    // are in the wallet already, so a reload or a crash cannot lose them.
    std::int64_t pendingCoins = 0;

    // The room's stake: GameRank when it is 1, 10 or 100, else 1.
    int stake() const;
    bool inRoom() const { return GameStatue == 1; }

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
    void showPropCharge(int charge, bool animate);
    // The charging rule, after a result with the round's bet or at creation with 0.
    void chargeProp(std::int64_t roundBet, bool animate);
    void spendPropCharge();
    // Layout helpers: a failed creation marks the set-up failed.
    eng::Sprite* addSprite(eng::Node* parent, const std::string& path, float x, float top, int z,
                           float fx = 1, float fy = 1);
    eng::Sprite* placeSprite(eng::Node* parent, eng::Sprite* sprite, const std::string& path, float x,
                             float top, int z, float fx = 1, float fy = 1);
    // The number strip behind a display, `width` pixels of it.
    eng::Sprite* addStrip(float x, float top, float width = 288);
    eng::LabelAtlas* addNumber(eng::Node* parent, const std::string& text, float x, float top, int z);
    eng::LabelTTF* addText(const std::string& text, float size, const eng::Color3B& color, float x, float top,
                           int z, const eng::Vec2& anchor);
    eng::MenuItem* addButton(eng::Menu* menu, const char* normal, const char* pressed, int tag, float x,
                             float top, float factor = 1);

    // Balances (game.cpp): the wallet holds mygoldnumber + pendingCoins.
    void reloadBalances();
    void storeBalances();
    std::int64_t storedCoins() const;
    void showCoins();
    void showDiamonds();
    void showWin();
    void showJackpot();
    void balanceReport();
    void leaveScene();

    // Bet panel (bet_panel.cpp).
    void holdBet(int slot);
    void stopHoldTimers();
    int slotOf(eng::Ref* sender) const;

    // Lamp run (lamp_run.cpp).
    void startPress();
    void chooseStopLamp();
    void stepAfter(float seconds);
    void moveLight();
    void startBonusRun();
    int drawLamp(bool bonus);

    // Settlement (settlement.cpp).
    void fillLevelBar();
    void settleBonusStop();
    void settleLuckLamp();
    // Both return true when the win is held for the double-up.
    bool settleJackpotRun();
    bool settlePlainStop();
    void addLuckDiamonds();
    void growJackpot();
    void ending();
    void walletReport();
    bool isBigWin() const;

    // Effects (effects.cpp).
    void flowerEffect();
    void snowEffects();
    void winningLights();
    void stopCoinFlash(bool credit);
    void playEffect(const char* path) const;

    DesignFrame frame_;
    bool layoutFailed_ = false;
    PurchaseDialog purchase_;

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
    eng::Sprite* light_ = nullptr;      // the running light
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
