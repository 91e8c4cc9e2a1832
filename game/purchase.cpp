// The machine's coin purchase: the shared purchase dialog with this
// machine's place label; the payment is credited to the wallet by the shared
// poll, and the scene's watch of the wallet shows it.
#include "game/game.h"

void Game::Buygoldcoin() {
    PurchaseDialog::Variant variant;
    variant.place = machine_->place();
    variant.messageLabel = !machine_->inRoom();
    purchase_.configure({&Buy_FLAG, &GameShuaXinBuyFlag, &BuyTimes, &GameBuycoin}, std::move(variant));
    purchase_.open(this);
}
