// The shared balances and room, and the wallet: balances and counters stored
// as signed decimal text in the profile.
#include "frame/shared_state.h"

#include <algorithm>
#include <string>

#include "bridge/number_text.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/wallet.h"

std::string GameShared::mygoldnumber = "0";
std::string GameShared::diamond_number = "0";
std::string HallShared::initgoldnumber = "0";
int GameShared::GameStatue = 0;
int GameShared::GameRank = 1;

namespace {

// The balances' keys are the wallet's; the two counters stored the same way are not money.
const wallet::Money* moneyOf(const std::string& key) {
    static constexpr wallet::Money kCoins = wallet::Money::Coins;
    static constexpr wallet::Money kDiamonds = wallet::Money::Diamonds;
    if (key == keys::InternetMoney) return &kCoins;
    if (key == keys::internetDiamonds) return &kDiamonds;
    return nullptr;
}

// The shown balances follow the wallet by its changes, so what a scene has
// taken off them (bets, coins still flying) stays taken. A model that has
// declared what it keeps in flight shows its own balance instead.
void follow(wallet::Money money, wallet::Amount change) {
    if (wallet::shared().declared()) return;
    std::string& shown =
        money == wallet::Money::Coins ? GameShared::mygoldnumber : GameShared::diamond_number;
    shown = std::to_string(wallet::saturatingInt(bridge::leadingNumber<std::int64_t>(shown) + change));
}

[[maybe_unused]] const int kFollowing = wallet::shared().watch(follow);

}  // namespace

int GameShared::getCoinAndDiamonds(const std::string& key) {
    const std::string text = eng::UserDefault::instance().getStringForKey(key);
    eng::log("wallet %s: \"%s\"", key.c_str(), text.c_str());
    if (const wallet::Money* money = moneyOf(key))
        return wallet::saturatingInt(wallet::shared().stored(*money));
    return bridge::leadingNumber<int>(text);
}

void GameShared::setCoinAndDiamonds(const std::string& key, int value) {
    if (const wallet::Money* money = moneyOf(key)) {
        wallet::shared().set(*money, value, "stored");
        return;
    }
    auto& store = eng::UserDefault::instance();
    store.setStringForKey(key, std::to_string(value));
    store.flush();
}

int GameShared::storedLevel(const std::string& text) {
    return std::clamp(bridge::leadingNumber<int>(text), 0, kTopLevel);
}

float GameShared::getYaCoinTotal(int level, int amount, bool steep) {
    return levelPercent(eng::UserDefault::instance().getFloatForKey(keys::YaZhuTotalBaiFenBi), level, amount,
                        steep);
}

float GameShared::levelPercent(double stored, int level, int amount, bool steep) {
    // 128 bits hold 200·L³ for every int level, so a level straight from the
    // server cannot overflow the cost.
    const __int128 l = level;
    const __int128 perLevel = (steep ? 200 * l * l * l : 200 * l * l) + 400 * l + 400;
    return static_cast<float>(stored + amount / static_cast<double>(perLevel) * 100);
}
