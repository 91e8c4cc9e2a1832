#include "fight/banker_ports.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"

namespace {

int clampInt(banker::Coins value) {
    return static_cast<int>(std::clamp<banker::Coins>(value, INT_MIN, INT_MAX));
}

}  // namespace

banker::Coins StoreWallet::coins() const {
    return GameShared::getCoinAndDiamonds(keys::InternetMoney);
}

banker::Coins StoreWallet::diamonds() const {
    return GameShared::getCoinAndDiamonds(keys::internetDiamonds);
}

bool StoreWallet::take(banker::Coins amount) {
    const banker::Coins balance = coins();
    if (amount < 0 || balance < amount) return false;
    if (amount > 0) GameShared::setCoinAndDiamonds(keys::InternetMoney, clampInt(balance - amount));
    return true;
}

void StoreWallet::give(banker::Coins amount) {
    if (amount <= 0) return;
    GameShared::setCoinAndDiamonds(keys::InternetMoney,
                                   clampInt(coins() + std::min<banker::Coins>(amount, INT_MAX)));
}

int StoreLevel::level() const {
    return GameShared::storedLevel(eng::UserDefault::instance().getStringForKey(keys::UserVip));
}

float StoreLevel::levelPercent(int level, banker::Coins bet) const {
    return GameShared::getYaCoinTotal(level, clampInt(bet), true);
}

void StoreLevel::storeLevel(int level) {
    eng::UserDefault::instance().setStringForKey(keys::UserVip, std::to_string(level));
}

void StoreLevel::storePercent(float percent) {
    auto& store = eng::UserDefault::instance();
    store.setFloatForKey(keys::YaZhuTotalBaiFenBi, percent);
    store.flush();
}
