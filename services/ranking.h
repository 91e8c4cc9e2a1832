#pragma once
// The ranking screen: four leader boards of ten rows from the host data,
// today's and all-time recharges, earnings and the richest players.
#include <string>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/design.h"
#include "services/ranking_lists.h"

// The coin and diamond balances as decimal text, read when the screen opens.
extern std::string rankgold;
extern std::string rankdiamonds;

class Ranking : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    enum Tag { kBack = 1, kRecharge = 2, kTodayTab = 3, kAllTab = 4, kEarnTab = 5, kRichTab = 6 };
    static constexpr unsigned kRows = 10;

    ENG_CREATE_FUNC(Ranking)
    // nullptr when a picture is missing.
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    // The shop, which then goes back here.
    void Buygoldcoin();

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;

    services::RankTab tab() const { return tab_; }

  private:
    bool buildPanel();
    void pressTab(services::RankTab tab);
    void fillRow(eng::TableViewCell* cell, unsigned idx);

    DesignFrame f_;
    services::RankTab tab_ = services::RankTab::TodayRecharge;
    eng::Sprite* highlight_ = nullptr;
    eng::LabelTTF* rankValue_ = nullptr;
    eng::LabelTTF* secondCaption_ = nullptr;
    eng::LabelTTF* coinValue_ = nullptr;
    eng::LabelTTF* thirdHeader_ = nullptr;
    eng::LabelTTF* fourthHeader_ = nullptr;
    eng::TableView* table_ = nullptr;
};
