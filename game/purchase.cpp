// The machine's coin purchase: the shared purchase dialog with this
// machine's place label; the payment is credited by the shared poll, and
// the model takes the coins while the scene runs.
#include "game/game.h"

void Game::Buygoldcoin() {
    PurchaseDialog::Variant variant;
    variant.place = machine_->place();
    variant.messageLabel = !machine_->inRoom();
    variant.onCredited = [this](int amount) {
        apply(machine_->purchaseCredited(amount));
        syncShared();
    };
    purchase_.configure({&Buy_FLAG, &GameShuaXinBuyFlag, &BuyTimes, &GameBuycoin}, std::move(variant));
    purchase_.open(this);
}
