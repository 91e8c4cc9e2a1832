#pragma once
// The shop: coin packages and the Lucky Goddess prop bought through the
// host's payments, and diamonds exchanged for phone credit.
#include <string>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "engine/textfield.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

// The coin and diamond balances as decimal text, shown in the balance label.
extern std::string internetgold;
extern std::string currentdiamonds;
// "UserVip" when the shop opens, for the analytics level labels.
extern int MarkUserDengJi;
// The purchase label of the package chosen last; "0" when the shop opens.
extern std::string marketbuyCoin;
// Yuan of phone credit being exchanged: 10, 20 or 50.
extern int duiHuanMoney;
// Ticks of the exchange poll.
extern int ShuaxinTimes;

class Market : public eng::Layer,
               public eng::TextFieldDelegate,
               public eng::TableViewDataSource,
               public eng::TableViewDelegate {
  public:
    enum Tag {
        kBack = 1,
        kFirstPackage = 2,  // packages 2 to 8
        kLastPackage = 8,
        kActivities = 9,
        kSubmit = 31,
        kCancel = 32,
        kPhoneField = 33,
        kCoinsTab = 101,
        kExchangeTab = 102,
        kPropsTab = 103,
    };
    // The button of list row i carries this tag plus i.
    static constexpr int kRowButtonTag = 200;
    // Ticks of 0.5 s the exchange waits for the host's confirmation.
    static constexpr int kExchangeTicks = 20;

    enum class Mode { Coins, Props, Exchange };

    ENG_CREATE_FUNC(Market)
    // nullptr when a picture is missing.
    static eng::Scene* scene();
    bool init() override;
    void onExit() override;

    void menuCallback(eng::Ref* sender);
    // The button inside a list row.
    void btnCallback(eng::Ref* sender);
    void popupexchangeCallback(eng::Ref* sender);
    void textFieldPressed(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // The exchange's poll, every 0.5 s.
    void ShuaxinCharge(float dt);
    void popupexchange();
    void popuptishi();

    bool onTextFieldDetachWithIME(eng::TextFieldTTF* field) override;

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    Mode mode() const { return mode_; }
    bool phoneEdited() const { return phoneEdited_; }

  private:
    bool buildTabs();
    bool buildCoinPanel();
    void showMode(Mode mode, float highlightX);
    void buyPackage(int tag);
    void buyProp();
    void exchange(unsigned row);
    void submit();
    // The shop's wait ends: confirmed, or its diamonds given back.
    void endExchange(bool confirmed);
    void closeExchangePopups();
    void showBalance();
    void fillExchangeRow(eng::TableViewCell* cell, unsigned idx);
    void fillPropRow(eng::TableViewCell* cell);

    DesignFrame f_;
    Mode mode_ = Mode::Coins;
    bool phoneEdited_ = false;
    eng::LabelTTF* caption_ = nullptr;
    eng::LabelTTF* balance_ = nullptr;
    eng::Sprite* highlight_ = nullptr;
    eng::Node* coinPanel_ = nullptr;
    eng::Node* listPanel_ = nullptr;
    eng::TableView* table_ = nullptr;
    PopupLayer* form_ = nullptr;
    PopupLayer* notice_ = nullptr;
    eng::TextFieldTTF* phone_ = nullptr;
};
