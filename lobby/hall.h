#pragma once
// The room hall: the player's bar, the broadcast ticker and the three rooms
// of stake 1, 10 and 100, with the room pass for the two upper ones.
#include <string>

#include "engine/scene.h"
#include "frame/design.h"
#include "frame/popup_layer.h"
#include "frame/shared_state.h"
#include "lobby/bottom_bar.h"
#include "lobby/money_tree.h"
#include "lobby/player_bar.h"
#include "lobby/ticker.h"
#include "lobby/tree_levelup.h"

namespace lobby {
struct Room;
}

// The diamond balance as decimal text, taken when the hall is created.
extern std::string internetdiamonds;
// The player level ("UserVip") and its level-bar percentage.
extern int UserDengJi;
extern float BaiFenBi;
// The money-tree level, "UserVip_Tree".
extern int tree_UserDengJi;

class Hall : public eng::Layer, public HallShared {
  public:
    enum Tag {
        kRecharge = 1,
        kTree = 2,
        kRanking = lobby::kRankingTag,
        kShop = lobby::kShopTag,
        kHelp = lobby::SettingsPanel::kHelpTag,
        kSound = lobby::SettingsPanel::kSoundTag,
        kNovice = 7,
        kIntermediate = 8,
        kRegal = 9,
        kActivities = lobby::kActivitiesTag,
        kSettings = lobby::kSettingsTag,
        kBuyPass = 13,
        kClosePass = 14,
        kFeedback = lobby::SettingsPanel::kFeedbackTag,
        kPersonal = lobby::SettingsPanel::kPersonalTag,
    };

    ENG_CREATE_FUNC(Hall)
    // nullptr when the hall cannot be built (a picture is missing).
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;
    void update(float dt) override;

    // The room-pass dialog, for an upper room whose rule is not met.
    void buycheckpoint(int unused);
    void Buygoldcoin();
    // Every 30 s: a broadcast line that arrived goes into the ticker.
    void HallShuaXinPublic(float dt);
    void HallPublicWinScore();

    const lobby::Ticker& ticker() const { return ticker_; }
    PopupLayer* roomPassDialog() const { return roomPass_; }

    // initgoldnumber (HallShared's) is taken at creation and at every button press.

  private:
    bool buildBars();
    bool buildMenu();
    bool buildRooms();
    void enterRoom(const lobby::Room& room);
    void openMachine(const lobby::Room& room);
    void closeRoomPass();
    // The pass through the shared payment poll; a request while another
    // payment is pending is refused with a toast.
    void buyRoomPass();
    void roomPassCredited();

    DesignFrame f_;
    lobby::PlayerBar bar_;
    lobby::Ticker ticker_;
    lobby::MoneyTree tree_;
    lobby::TreeLevelUp levelUp_;
    lobby::SettingsPanel* settings_ = nullptr;
    PopupLayer* roomPass_ = nullptr;
};
