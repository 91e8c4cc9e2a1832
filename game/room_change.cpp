// The offer of a higher room after a level-up at stake 1: accepting it
// restarts the machine at the room's stake.
#include "engine/menu.h"
#include "engine/store.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/text_table.h"
#include "game/game.h"
#include "game/game_util.h"

namespace {

constexpr float kCentre = DesignFrame::kWidth / 2;
const eng::Color3B kBrown{88, 44, 0};

struct Offer {
    const char* title;
    const char* body;
    int vipnumber;  // stored: 1 the stake-10 room, 5 the stake-100 room
};
// The index is the kind carried by OfferRoomChange: 0 offers the stake-10 room, 1 the stake-100
// room.
constexpr Offer kOffers[] = {{"GameText1", "GameText2", 1}, {"GameText3", "GameText4", 5}};

}  // namespace

void Game::Changefield(int kind) {
    // Besides blocking a second popup, this keeps kind inside the two rows of kOffers.
    if (roomChange_ || kind < 0 || kind > 1) return;
    const Offer& offer = kOffers[kind];
    PopupLayer* popup = addPopup(4);
    if (!popup) return;
    setKeypadEnabled(false);
    roomChange_ = popup;
    addSprite(popup, "slot/public/bg_popup.png", kCentre, DesignFrame::kHeight / 2, 1, 0.94f, 0.83f);
    addText(popup, TextTable::text(offer.title), 24, kBrown, kCentre, 180, 3, {0.5f, 0.5f});
    addText(popup, TextTable::text(offer.body), 20, kBrown, kCentre, 220, 3, {0.5f, 0.5f});
    // The offered room is stored as soon as the popup is shown, because acceptRoomChange gets no
    // kind and reads it back from here.
    gameutil::profile().setIntegerForKey(keys::vipnumber, offer.vipnumber);
    gameutil::profile().flush();
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    addButton(menu, "slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kRoomAcceptTag,
              kCentre, 310);
    addButton(menu, "slot/public/btn_close.png", "", kRoomCloseTag, 639, 133);
    popup->addChild(menu, 2);
    addSprite(popup, "slot/game/words_accepted.png", kCentre, 310, 3);
}

void Game::acceptRoomChange() {
    closeRoomChange();
    // A stored 1 gives stake 10 and any other value gives 100, so the 5 of the second offer leads
    // to 100. The stake is set before the fade begins, as the restarted game depends on it.
    GameRank = gameutil::profile().getIntegerForKey(keys::vipnumber) == 1 ? 10 : 100;
    nav::fadeTo(nav::Screen::Game);
}

// Does nothing without an open popup. The stored vipnumber is left as it is, which
// acceptRoomChange relies on when it closes first and reads afterwards.
void Game::closeRoomChange() {
    if (!roomChange_) return;
    roomChange_->removeFromParent();
    roomChange_ = nullptr;
    setKeypadEnabled(true);
}
