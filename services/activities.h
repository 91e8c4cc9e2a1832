#pragma once
// The activities screen: the host's promotions with their pictures, and the
// rewards the player can claim, on two tabs.
#include <array>
#include <string>

#include "engine/label.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/design.h"
#include "frame/navigation.h"
#include "frame/popup_layer.h"
#include "services/activity_rewards.h"

// The current tab: 0 the activity list, 1 the rewards.
extern int huodongnum;
// The activity pictures come from the writable directory (else the built-in one).
extern bool picFlag;
// The activity shown in the detail popup.
extern int actDetailID;
// Picture checks since the screen opened.
extern int activitysFlag;

class Activities : public eng::Layer, public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    enum Tag { kBack = 1, kActivityTab = 2, kRewardTab = 3, kDetailAction = 4, kDetailClose = 5 };
    // The button of row i carries this tag plus i.
    static constexpr int kRowButtonTag = 100;
    static constexpr const char* kBuiltInPicture = "slot/activity/ad.png";

    ENG_CREATE_FUNC(Activities)
    // nullptr when a picture is missing.
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    // The button inside a row: the detail of an activity, or the claim of a reward.
    void btnCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // The one picture check, two seconds after opening.
    void ShuaXinloading(float dt);
    void Loading();
    void ActDetails(int row);
    // A sprite of the host's picture `path`, kept for row `row`; the built-in
    // picture when that file cannot be used.
    eng::Sprite* getSpriteFromWriteablePath(const std::string& path, unsigned row);

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // Where the back button leads: 0 main menu, 1 room hall, 2 shop.
    static inline int& ActivitysFlag = nav::returnTo().activitiesBack;

  private:
    void buildTable();
    void fillActivityRow(eng::TableViewCell* cell, unsigned idx);
    void fillRewardRow(eng::TableViewCell* cell, unsigned idx);
    // A row's button at (660, 63) over `word`, or the arrow without one.
    void addRowButton(eng::TableViewCell* cell, unsigned idx, const char* normal, const char* pressed,
                      const char* word);
    void claim(unsigned reward);
    void showRewardCount();
    void closeDetail();

    DesignFrame f_;
    eng::Sprite* highlight_ = nullptr;
    eng::Sprite* redPoint_ = nullptr;
    eng::LabelTTF* count_ = nullptr;
    eng::LabelTTF* hint_ = nullptr;
    eng::TableView* table_ = nullptr;
    PopupLayer* loading_ = nullptr;
    PopupLayer* detail_ = nullptr;
};
