#pragma once
// The money tree as the main menu and the room hall share it: the open
// request, the dialog with the stock's digits and the countdown, production
// while the dialog is open, and the shake with its animation and coin flight.
// Each scene owns one; the tree's timers and actions run on the scene's layer
// and die with it. The scenes' differences come in as Hooks.
#include <array>
#include <functional>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

class MoneyTree {
  public:
    static constexpr int kShakeTag = 110;
    static constexpr int kCloseTag = 111;
    static constexpr int kUpgradeTag = 112;

    struct Hooks {
        int* level = nullptr;                       // the scene's cached tree level
        std::function<void(int coins)> onCredited;  // after a shake: the new coin balance
        std::function<void()> openLevelUp;          // the upgrade button below the top level
    };

    // Before anything else; `scene` owns the tree.
    void attach(eng::Layer* scene, const DesignFrame& f, Hooks hooks);
    // The bottom bar's shake dot, hidden by a shake; may be null.
    void setShakeDot(eng::Sprite* dot) { shakeDot_ = dot; }

    // Scene creation: the server's stock stored as "YaoCoin" (flushed).
    static void takeServerState();
    // The server's stock makes the tree full at that level.
    static bool isFull(int level);

    // The tree button: asks the host for the tree, opens the dialog a second later.
    void openRequest();

    // The level-up's side: the countdown stops while a payment is asked for
    // and goes on from where it stood when the payment ends.
    void stopCountdown();
    void resumeCountdown(int level);
    // A level bought: the dialog's level, step, limit and balance.
    void showLevel(int level, int coins);

    bool isOpen() const { return dialog_ != nullptr; }
    int countdownSeconds() const { return seconds_; }

  private:
    void NextCashow(float dt);
    void Cashcow();
    bool buildDialog(int level, int stock);
    void Cutdown(float dt);
    void startCountdown(int runs);
    void showTen();
    void showClock(int seconds);
    void outputset(int value);
    void removeDigits();
    void yaoCallback(eng::Ref* sender);
    void shake();
    void close();
    void treeflash();
    void coinflash();
    void PlusNumber(float dt);
    void coinflashback();
    void showBalance();

    eng::Layer* scene_ = nullptr;
    DesignFrame f_;
    Hooks hooks_;
    eng::Sprite* shakeDot_ = nullptr;

    PopupLayer* dialog_ = nullptr;
    eng::Sprite* tree_ = nullptr;
    eng::Sprite* star_ = nullptr;
    std::vector<eng::Sprite*> coins_;
    std::array<eng::Sprite*, 3> digits_{};  // hundreds, tens, units of the stock shown
    std::array<eng::LabelTTF*, 4> clock_{};
    eng::LabelTTF* balanceLabel_ = nullptr;
    eng::LabelTTF* levelLabel_ = nullptr;
    eng::LabelTTF* limitLabel_ = nullptr;
    eng::LabelTTF* stepLabel_ = nullptr;
    eng::MenuItemImage* shakeButton_ = nullptr;
    eng::MenuItemImage* closeButton_ = nullptr;

    int seconds_ = 0;  // left in the countdown
    int coinCount_ = 0;
    int shown_ = 0;    // the balance the dialog shows
    int harvest_ = 0;  // the stock a shake is crediting
    bool landed_ = false;
};

}  // namespace lobby
