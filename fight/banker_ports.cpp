/*
 * Connects the banker table to stored money and progress: balances are read and moved in the
 * shared wallet, while the level and its percent go to the key-value store. StoreWallet raises
 * moving_ around its debit and credit, so code that runs inside those calls can tell the table's
 * own change from another one.
 */
#include "fight/banker_ports.h"

#include <string>

#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/wallet.h"

banker::Coins StoreWallet::coins() const {
    return wallet::shared().available(wallet::Money::Coins);
}

banker::Coins StoreWallet::diamonds() const {
    return wallet::shared().available(wallet::Money::Diamonds);
}

bool StoreWallet::take(banker::Coins amount) {
    // A negative amount is refused, and zero counts as taken without a debit, so moving_ is raised
    // only for a real change.
    if (amount < 0) return false;
    if (amount == 0) return true;
    moving_ = true;
    const bool taken = wallet::shared().debit(wallet::Money::Coins, amount, "banker bet");
    moving_ = false;
    return taken;
}

void StoreWallet::give(banker::Coins amount) {
    if (amount <= 0) return;
    moving_ = true;
    wallet::shared().credit(wallet::Money::Coins, amount, "banker round");
    moving_ = false;
}

int StoreLevel::level() const {
    return GameShared::storedLevel(eng::UserDefault::instance().getStringForKey(keys::UserVip));
}

float StoreLevel::levelPercent(int level, banker::Coins bet) const {
    return GameShared::getYaCoinTotal(level, wallet::saturatingInt(bet), true);
}

void StoreLevel::storeLevel(int level) {
    eng::UserDefault::instance().setStringForKey(keys::UserVip, std::to_string(level));
}

void StoreLevel::storePercent(float percent) {
    auto& store = eng::UserDefault::instance();
    store.setFloatForKey(keys::YaZhuTotalBaiFenBi, percent);
    store.flush();
}
