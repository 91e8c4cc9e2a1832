#pragma once
// The coin purchase dialog of the machine and of banker mode: two tabs of
// three coin packages (SMS, Alipay). A package asks for its payment through
// the shared poll (payment_poll.h); the dialog watches it once a second.
//
// The dialog is a plain member of its scene, not a node: the payment keeps
// the scene alive and reports its ending to the dialog only while the scene
// runs, so a payment confirmed after the dialog closed still reaches the
// scene's balance, and one confirmed after the scene was left is credited by
// the poll alone.
//
// Open, the dialog closes by itself after 500 idle seconds, counted from its
// opening or from the last payment that ended without credit; while a
// payment is pending its own tick limit counts instead. Each payment gets
// the whole wait, whenever it was asked for. A payment that ended in "1" or
// "-1" is still listened for: when it is credited later the dialog closes.
#include <functional>
#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "frame/design.h"
#include "frame/payment_poll.h"
#include "frame/popup_layer.h"

class PurchaseDialog {
  public:
    enum Tag { kCloseTag = 20, kSmsTag = 21, kAlipayTag = 22 };  // packages: 23 to 28

    // Where the scene keeps the dialog's state, by its own names.
    struct State {
        bool* open;              // the dialog is open (Buy_FLAG)
        bool* polling;           // its watch is running (GameShuaXinBuyFlag)
        int* ticks;              // idle seconds of the watch (BuyTimes)
        std::string* lastLabel;  // purchase label of the package pressed last (GameBuycoin)
    };

    // How a scene differs: the machine's stand-alone play, its rooms, banker mode.
    struct Variant {
        std::string place;          // analytics place label: "6" to "9", "47"
        bool reportClose = true;    // "10" with the place when closed without buying
        bool messageLabel = false;  // the empty line above the panel (stand-alone play)
        // Runs first on every button of the dialog (banker mode gives back its back key).
        std::function<void()> onButton;
        // The dialog is gone, for whatever reason.
        std::function<void()> onClosed;
        // A payment was credited to the balance (already stored): show it.
        std::function<void(int amount)> onCredited;
    };

    // Before the first open; a dialog without its state does not open.
    void configure(State state, Variant variant);

    // Opens the dialog over `scene` at z 5 on `tab` (1 or 2) and starts its
    // watch; false when it is open already or cannot be built.
    bool open(eng::Node* scene, int tab = 1);
    // The dialog's buttons by tag.
    void buycoinsCallback(eng::Ref* sender);
    // The watch, every second while open.
    void GameShuaXinBuy(float dt);
    // The back key: false when the dialog is not open (the scene handles the
    // key), else it cancels the dialog; a pending payment is still credited.
    bool backKey();
    // Closes without a report (the scene is left, another popup takes over).
    void close();

    bool isOpen() const { return popup_ != nullptr; }
    PopupLayer* popup() const { return popup_; }
    // The tab shown: 1 or 2.
    int tab() const { return tab_; }
    // The empty line above the panel, when the variant has one.
    eng::LabelTTF* message() const { return message_; }

  private:
    bool configured() const {
        return state_.open != nullptr && state_.polling != nullptr && state_.ticks != nullptr &&
               state_.lastLabel != nullptr;
    }
    bool build(eng::Node* scene);
    eng::Node* buildPanel(int tab);
    void showTab(int tab);
    void buy(int tag);
    void ended(payment::Outcome outcome, int amount);
    void setFlags(bool open);

    State state_{};
    Variant variant_;
    DesignFrame f_;
    eng::Node* scene_ = nullptr;
    PopupLayer* popup_ = nullptr;
    eng::Node* highlights_[2] = {};
    eng::Node* panels_[2] = {};
    eng::LabelTTF* message_ = nullptr;
    int tab_ = 1;
    int endings_ = 0;      // payment endings seen, to tell whether the back key found one
    int creditsSeen_ = 0;  // the poll's credits when the dialog last heard of its payment
};
