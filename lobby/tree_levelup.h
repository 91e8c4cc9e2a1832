#pragma once
// The money tree's level-up: a dialog showing what two more levels bring, a
// paid confirm, and what a completed payment does. The main menu, the room
// hall and the player information open the same dialog; what differs between
// them is a Copy. The payment goes through the one shared poll, so it is
// credited exactly once even when the dialog or the scene is gone by then.
#include <functional>

#include "engine/menu.h"
#include "engine/scene.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

class TreeLevelUp {
  public:
    static constexpr int kConfirmTag = 201;
    static constexpr int kCloseTag = 202;

    struct Copy {
        bool backdrop;          // its own black backdrop (no tree dialog below)
        bool announcesJackpot;  // getMessageInit after a completed payment
        bool reportsGamePay;    // UMengGamePay after a completed payment
        bool labelsNewLevel;    // event "24" names the new level, else the level before
    };
    static constexpr Copy kMainMenu{false, true, true, true};
    static constexpr Copy kHall{false, false, true, false};
    static constexpr Copy kInfo{true, true, false, true};

    struct Hooks {
        int* level = nullptr;                              // the scene's cached tree level
        std::function<void()> paying;                      // a payment was asked for
        std::function<void(int levelBefore)> ended;        // it ended, whichever way
        std::function<void(int level, int coins)> raised;  // it completed: the new level and balance
    };

    void attach(eng::Layer* scene, const DesignFrame& f, Copy copy, Hooks hooks);

    // The dialog for the cached level (below the top level).
    void Levelup();
    void levelupCallback(eng::Ref* sender);
    bool isOpen() const { return dialog_ != nullptr; }

  private:
    void confirm();
    void close();

    eng::Layer* scene_ = nullptr;
    DesignFrame f_;
    Copy copy_{};
    Hooks hooks_;
    PopupLayer* dialog_ = nullptr;
};

}  // namespace lobby
