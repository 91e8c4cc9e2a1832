#pragma once
// The player information: head picture, name, VIP level, coins, diamonds, an
// empty prop shelf and the money tree's panel with its level-up. Name, sex
// and head picture changes are committed, stored and reported when the
// player leaves, back to the scene the screen was opened from.
#include "engine/editbox.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "frame/design.h"
#include "lobby/avatar_chooser.h"
#include "lobby/tree_levelup.h"

// Pending changes: sex 2 unchanged, 0 male, 1 female; the name was edited;
// head picture 0 unchanged, else 1–8.
extern int ChangeSex;
extern bool ChangeName;
extern int ChangeTou;
// The money-tree level, "UserVip_Tree".
extern int infotree_UserDengJi;

class Info : public eng::Layer, public eng::EditBoxDelegate {
  public:
    enum Tag {
        kBack = 1,
        kUpgrade = 2,
        kMale = 3,
        kFemale = 4,
        kHead = 5,
    };

    ENG_CREATE_FUNC(Info)
    // nullptr when a background, title, panel or button picture is missing.
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    void setHead();
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;

  private:
    bool buildProfile();
    bool buildTreePanel();
    bool buildMenu();
    void commit();
    void leave();
    void markSex(int sex);

    DesignFrame f_;
    eng::Sprite* head_ = nullptr;
    eng::Sprite* sexMarker_ = nullptr;
    eng::LabelTTF* stepLabel_ = nullptr;
    eng::LabelTTF* limitLabel_ = nullptr;
    eng::LabelTTF* coinsLabel_ = nullptr;
    eng::EditBox* name_ = nullptr;
    lobby::AvatarChooser chooser_;
    lobby::TreeLevelUp levelUp_;
};
