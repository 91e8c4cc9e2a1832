#pragma once
// What the game sells through the host's payments, and what a confirmed
// payment of each stores: the coin packages (the purchase dialog's six, the
// shop's seventh) and the Lucky Goddess prop. Several scenes sell them; the
// crediting lives here once, as payment::Purchase rules for the shared poll.
#include <array>
#include <string>

#include "frame/payment_poll.h"

namespace purchases {

struct CoinPackage {
    int tag;            // the purchase dialog's button
    int tab;            // 1 SMS, 2 Alipay; 0 the shop's own
    int coins;          // as payCoin offers them and getBuyCoin confirms them
    int price;          // yuan
    const char* label;  // analytics purchase label
    const char* coinsPicture;
    const char* coinsWords;
    const char* priceWords;
    const char* badge;  // nullptr: none
};

// The dialog's six packages in the order of their tags, then the shop's seventh.
extern const std::array<CoinPackage, 7> kCoinPackages;
inline constexpr std::size_t kDialogPackages = 6;

// The package of that many coins among the first `count`; nullptr when none.
const CoinPackage* packageOfCoins(int coins, std::size_t count = kDialogPackages);
// The package of a dialog button's tag; nullptr when none.
const CoinPackage* packageOfTag(int tag);

// Buying `package` at `place` (the analytics place label). The credit adds
// the confirmed amount to the stored balance and to the in-memory one,
// counts it in "PayMoneyTotal", clears "PlayTimes" and reports the purchase
// ("13" with the place; for the amount of one of the first `known` packages
// also sendBuyCoin, "12" and UMengGamePay). "1" and "-1" report "11" and "14"
// with the package's label.
payment::Purchase coinPurchase(const CoinPackage& package, const std::string& place,
                               std::size_t known = kDialogPackages);

// Buying the prop ("4000", kind "1") at the player's level label: the credit
// charges it full and owned and reports it; the other endings report "29".
payment::Purchase propPurchase(const std::string& levelLabel);

}  // namespace purchases
