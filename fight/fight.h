#pragma once
// The banker mode: every player bets on the same timed rounds against one
// banker seat, and the server decides the stops.
//
// The scene is split by feature: fight.cpp (set-up, layout, dispatch,
// leaving, the guide), round_clock.cpp (joining, the countdown, closing a
// round, waiting for the next), banker_seat.cpp, bets.cpp (bets, settlement,
// results, purchase), spin.cpp (the run and the lucky specials), chat.cpp
// and table_events.cpp (the model's events shown, played and sent). The
// rules are the model's (banker/table.h), the host's messages in
// host_messages.h.
#include <array>
#include <memory>
#include <string>

#include "banker/table.h"
#include "engine/control.h"
#include "engine/editbox.h"
#include "engine/scene.h"
#include "engine/tableview.h"
#include "fight/banker_ports.h"
#include "frame/design.h"
#include "frame/machine_screen.h"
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
class PopupLayer;

// The mode's waits, which outlive the scene: a later entry goes on counting.
class FightShared {
  public:
    static int totalTime;    // 0.05 s ticks waiting for the next round's time
    static int loadingFlag;  // 0.5 s ticks waiting for the join data
    static bool BroadTrue;   // the betting phase is on: totals are refreshed
};

class Fight : public MachineScreen,
              public FightShared,
              public eng::EditBoxDelegate,
              public eng::TableViewDelegate,
              public eng::TableViewDataSource {
  public:
    enum Tag : int {
        kGrabTag = 1,
        kRechargeTag = 2,
        kChatTag = 3,
        kSeatCloseTag = 4,
        kSeatBuyTag = 5,
        kSendTag = 6,
        kGuideCloseTag = 7,
        kChatCloseTag = 8,
        kBetLabelTag = 101,   // + column
        kBetButtonTag = 201,  // + column
        kChipTag = 209,
        kRepeatTag = 210,
    };

    Fight() : MachineScreen("fight") {}
    ~Fight() override;
    ENG_CREATE_FUNC(Fight)
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // The rules this scene shows.
    const banker::Table& model() const { return *table_; }

    // --- round clock ---
    void Loading();
    void FightShuaXinloading(float dt);
    void timeloading(float dt);
    void update(float dt) override;
    void closeResults(float dt);
    void getNextTimes(int unused);
    void timesFlash(float dt);
    void GuideTips();
    void GuideTipsCallback(eng::Ref* sender);
    void setButtonEnabled(bool on);
    void setButtonDown(bool down);

    // --- banker seat ---
    void ChangeTou(int kind);
    void getZhuangBack(float dt);
    void QiangzhuangTishi();
    void QiangzhuangTishiCallback(eng::Ref* sender);
    void Baozhuang();
    void winflash(int kind);

    // --- bets and settlement ---
    bool Bet();
    void touchDownAction(eng::Ref* sender, eng::ControlEvent event);
    void touchUpInsideAction(eng::Ref* sender, eng::ControlEvent event);
    void touchUpOutsideAction(eng::Ref* sender, eng::ControlEvent event);
    void PlusNumber1(float dt);
    void PlusNumber2(float dt);
    void PlusNumber3(float dt);
    void PlusNumber4(float dt);
    void PlusNumber5(float dt);
    void PlusNumber6(float dt);
    void PlusNumber7(float dt);
    void PlusNumber8(float dt);
    void buttonCoin(int column);
    void GoOnFaFen();
    void ShuaXinInitData();
    // The run starts: the model plans the stop, pays it and settles the
    // round; the events are shown once the run is under way.
    banker::Events JiSuanResult(bool oddDraw);
    void Results();
    void setZero();
    // The shared coin purchase dialog on its tab 1 or 2.
    void Buygoldcoin(int tab);

    // --- spin ---
    bool Lightinit();
    void working();
    void spriteBlinkFinished(eng::Node* node) override;
    void Lucky(eng::Node* node);
    void Luckynext(eng::Node* node);
    void LightblinkEffect(float dt);
    void lightblinkfinish(eng::Node* node);
    void luckyshow(eng::Node* node);

    // --- chat ---
    void ChatMessage(const std::string& text);
    void ChatMessageback(float dt);
    void ChatPopup();
    void chatCallback(eng::Ref* sender);
    void updateMsg(float dt);
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellHighlight(eng::TableView* table, eng::TableViewCell* cell) override;

    // --- scene state ---
    int countdown = 0;
    int stopLamp = 0;
    std::array<std::string, 8> tableTotals;
    bool spinning = false;
    bool resultsShown = false;
    bool chatOpen = false;
    bool buyDialogOpen = false;
    int firstRoundReported = 0;
    std::string lastChatText = "ABCD";
    bool ChatMessa = true;  // no chat bubble is on screen

  private:
    // Set-up (fight.cpp).
    void buildBankerPanel();
    void buildPlayerPanel();
    void buildMenus();
    void buildCentre();
    void leave(bool forced, bool report);
    // The back key works but for the results, the guide and the fade; the
    // purchase dialog, the seat dialog and the chat take it to close.
    void updateBackKey();

    // Round clock (round_clock.cpp).
    void joined();
    void giveUpJoining();
    void startCountdown();
    void showDigit(int digit, float x);

    // Seat (banker_seat.cpp).
    void applyJoinBanker();
    void applyNewBanker();
    void askSeat();
    void showBankerSex(const std::string& sex);
    void showBanker();
    void showBankerKind(int owner);
    void closeSeatDialog();

    // Bets (bets.cpp).
    void holdBet(int column);
    void stopHoldTimers();
    int columnOf(eng::Ref* sender) const;
    void showBets();
    void showPlayerCoins();
    void reportBets();
    // A line of the results popup: the words and the amount after them.
    void resultLine(const std::string& words, const std::string& amount, float top);

    // The model's events (table_events.cpp), then the shared balance follows the wallet.
    void apply(const banker::Events& events);

    // Spin (spin.cpp).
    int runStop() const override { return stopLamp; }
    eng::Sprite* stopBlinker() override { return light_; }
    // The walk light, hidden, waits on the stop.
    void markStop() override;
    // The light takes the lamp's picture too.
    void moveLight() override;
    void moveTo(eng::Sprite* light, int lamp);
    void showRunMask(bool on);
    void starShowers();
    void flowerAt(float x, float top);
    void blinkGroup();

    // Chat (chat.cpp).
    void closeChat();
    void showNewestLines();

    // Money credited while the table runs (a payment, whoever asked for it)
    // shows at once; the wallet knows the table runs until it is left.
    void watchWallet();
    void leaveWallet();

    StoreWallet wallet_;
    int walletWatch_ = 0;
    int inFlight_ = 0;  // the wallet's declaration of what the table keeps unshown
    StoreLevel level_;
    std::unique_ptr<banker::Table> table_;
    bool leaving_ = false;
    bool guideOpen_ = false;
    PopupLayer* seatDialog_ = nullptr;  // not enough coins for the seat

    eng::Menu* menu_ = nullptr;
    std::array<eng::ControlButton*, 10> buttons_{};  // eight columns, chip step, repeat
    std::array<eng::LabelAtlas*, 8> betLabels_{};
    std::array<eng::LabelTTF*, 8> totalLabels_{};
    std::array<eng::Sprite*, 8> icons_{};
    std::array<eng::Sprite*, 8> odds_{};
    eng::LabelAtlas* chipLabel_ = nullptr;
    eng::LabelAtlas* bankerCoins_ = nullptr;
    eng::LabelAtlas* playerCoins_ = nullptr;
    eng::LabelTTF* roundsLabel_ = nullptr;
    eng::LabelTTF* bankerVip_ = nullptr;
    eng::LabelTTF* bankerName_ = nullptr;
    eng::Sprite* bankerSex_ = nullptr;
    eng::Sprite* bankerHead_ = nullptr;
    eng::LabelTTF* playerVip_ = nullptr;
    eng::ProgressTimer* levelBar_ = nullptr;
    eng::LabelTTF* announcement_ = nullptr;
    eng::Sprite* mask_ = nullptr;
    eng::Sprite* jackpot_ = nullptr;
    std::array<eng::Sprite*, 22> ringLamps_{};
    eng::Sprite* walkLight_ = nullptr;  // the lucky walk's light
    PopupLayer* loading_ = nullptr;
    PopupLayer* results_ = nullptr;
    PopupLayer* chat_ = nullptr;
    eng::EditBox* chatBox_ = nullptr;
    eng::TableView* chatTable_ = nullptr;
    eng::Sprite* bubble_ = nullptr;
    eng::LabelTTF* bubbleText_ = nullptr;
    int walkStart_ = 0;
    PurchaseDialog purchase_;
    bool buyPolling_ = false;
    int buyTicks_ = 0;
    std::string buyLabel_ = "0";
};
