#pragma once
// The main menu: the carousel of the three ways to play, the bottom bar, the
// settings panel, the announcement and update popups, and the double back
// press that closes the application.
#include <string>

#include "engine/scene.h"
#include "frame/design.h"
#include "frame/navigation.h"
#include "frame/popup_layer.h"
#include "lobby/balance_badge.h"
#include "lobby/bottom_bar.h"
#include "lobby/carousel.h"
#include "lobby/money_tree.h"
#include "lobby/tree_levelup.h"

// The coin balance as decimal text, taken when the main menu is created.
extern std::string maininitgoldnumber;
// The money-tree level, "UserVip_Tree".
extern int MainUserDengJi;
// Back presses counted by the exit check, and ticks of its timer.
extern int MainFlag;
extern int MainTimes;

class Main : public eng::Layer {
  public:
    // Bottom bar, settings panel and announcement buttons.
    enum Tag {
        kRanking = lobby::kRankingTag,
        kShop = lobby::kShopTag,
        kHelp = lobby::SettingsPanel::kHelpTag,
        kSound = lobby::SettingsPanel::kSoundTag,
        kAnnouncement = 7,
        kActivities = lobby::kActivitiesTag,
        kTree = 11,
        kSettings = lobby::kSettingsTag,
        kFeedback = lobby::SettingsPanel::kFeedbackTag,
        kPersonal = lobby::SettingsPanel::kPersonalTag,
    };

    ENG_CREATE_FUNC(Main)
    // nullptr when the menu cannot be built (a picture is missing).
    static eng::Scene* scene();
    bool init() override;

    void menuCallback(eng::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Rotate the carousel left (the right card to the front) and right.
    void zheng();
    void fan();
    // End of a card move: touches come back.
    void btnbackcallback(eng::Node* node);

    void popupannouncement(bool useDefault);
    void announcementCallback(eng::Ref* sender);
    void popupUpdate();
    void UpdateCallback(eng::Ref* sender);
    // The exit check's timer, every second after the first back press.
    void quit(float dt);
    // The daily sign-in check, its reward popup and the receive button.
    void qiandao();
    void Login_reward();
    void btnCallback(eng::Ref* sender);

    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    // The way back from the service screens, by the game's names for the
    // fields of the one record: TiaoZhuanFlag the room hall (else the main
    // menu); the shop back to the ranking, or to the activities screen.
    static inline bool& TiaoZhuanFlag = nav::returnTo().hall;
    static inline bool& TiaoZhuanPaiHang = nav::returnTo().ranking;
    static inline bool& TiaoZhuanHuoDong = nav::returnTo().activities;
    // The ranking never arrived while offline; going to the background then
    // closes the application.
    static bool DataFlag;
    // The tree button has been pressed since the process started.
    static bool MaintimesFlags;
    // A sign-in reward is due.
    static bool JiangliFlag;

    // The money tree's coins, by coin: x, top offset and the jump height of its flight.
    static constexpr float ppp1[13] = {360, 455, 318, 474, 386, 437, 338, 392, 450, 346, 392, 435, 480};
    static constexpr float ppp2[13] = {154, 162, 220, 200, 148, 152, 202, 197, 197, 252, 245, 264, 239};
    static constexpr float ppp3[13] = {50, 100, 80, 70, 90, 75, 50, 80, 60, 100, 65, 40, 50};

    const lobby::MoneyTree& moneyTree() const { return tree_; }

  private:
    void popupClosed();
    bool buildBackground();
    bool buildBottomBar();
    void showNotices();
    void enterFrontCard();
    // No network: the toast, and the offline flag when the ranking never came.
    void refuseOffline();

    DesignFrame f_;
    lobby::Carousel carousel_;
    lobby::BalanceBadge balance_;
    lobby::MoneyTree tree_;
    lobby::TreeLevelUp levelUp_;
    lobby::SettingsPanel* settings_ = nullptr;
    PopupLayer* announcement_ = nullptr;
    PopupLayer* update_ = nullptr;
    PopupLayer* reward_ = nullptr;
};
