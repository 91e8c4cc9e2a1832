#include "lobby/room_pass.h"

#include "bridge/jnimethod.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"
#include "frame/wallet.h"
#include "lobby/dialog.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

// The panel is 540 x 300 at (0.66, 0.69): the text keeps 20 clear of its edges.
constexpr float kTextWidth = 540 * 0.66f - 40;

}  // namespace

PopupLayer* openRoomPass(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& callback) {
    constexpr float kCentre = DesignFrame::kWidth / 2;
    eng::Menu* menu =
        makeMenu(f,
                 {{"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kRoomPassBuyTag,
                   kCentre, 284},
                  {"slot/public/btn_close.png", "slot/public/btn_close.png", kRoomPassCloseTag, 565, 135}},
                 callback);
    if (!menu) return nullptr;
    f.fit(menu->getChildByTag(kRoomPassCloseTag), 0.77f);
    PopupLayer* popup = openDialog(scene, f, kCentre, 226, 0.66f, 0.69f);
    if (!popup) return nullptr;
    addLabel(popup, f, TextTable::text("Content11"), 22, eng::Color3B(88, 44, 0), kCentre, 178, 3);
    // The offer's words wrap inside the dialog's panel.
    eng::LabelTTF* body = addLabel(popup, f, "", 18, eng::Color3B(110, 70, 30), kCentre, 228, 3);
    body->setDimensions({kTextWidth, 0});
    body->setString(TextTable::text("Content12"));
    popup->addChild(menu, 2);
    addSprite(popup, f, "slot/hall/words_buy_pass.png", kCentre, 284, 3);
    return popup;
}

namespace {

void creditRoomPass(int result) {
    // The pass and the counter go in the coins' flush: a kill takes all or nothing.
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey(keys::isGameRank, true);
    store.setStringForKey(keys::PlayTimes, "0");
    wallet::shared().credit(wallet::Money::Coins, result / 2, "room pass");
    JNImethod::UMengPoint("13", "25");
    JNImethod::UMengGamePay("6", "3", "2");
}

// A pass awaited when the application ended is credited after a restart.
[[maybe_unused]] const bool kRestorable = [] {
    payment::restorer("3", [](const std::string&, const std::string&) { return roomPassPurchase(); });
    return true;
}();

}  // namespace

payment::Purchase roomPassPurchase() {
    payment::Purchase purchase;
    purchase.offer = "4000";
    purchase.kind = "3";
    purchase.credit = creditRoomPass;
    return purchase;
}

}  // namespace lobby
