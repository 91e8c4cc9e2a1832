// The machine's coin purchase: the shared purchase dialog with this
// machine's place label; the payment is credited by the shared poll.
#include "frame/profile_keys.h"
#include "game/game.h"
#include "game/game_util.h"

void Game::Buygoldcoin() {
    PurchaseDialog::Variant variant;
    variant.place = placeLabel();
    variant.messageLabel = !inRoom();
    variant.onCredited = [this](int) {
        // The poll has stored the coins and raised mygoldnumber.
        mypaymoney = gameutil::profile().getStringForKey(keys::PayMoneyTotal);
        showCoins();
    };
    purchase_.configure({&Buy_FLAG, &GameShuaXinBuyFlag, &BuyTimes, &GameBuycoin}, std::move(variant));
    purchase_.open(this);
}
