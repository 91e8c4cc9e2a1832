/*
 * Turns each item on sale into a payment::Purchase: offer, kind and note as text, one closure that
 * credits a confirmed payment and one that reports other outcomes. Coins go through the shared
 * wallet, while the prop is written straight to the profile. The note holds what the closures
 * need, so the restorers registered at the bottom can rebuild the same rule from text; the note
 * format and its parsing must change together.
 */
#include "frame/purchases.h"

#include <algorithm>
#include <cstdint>

#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/wallet.h"

namespace purchases {

// Only the first kDialogPackages entries are searched by tag, so the last entry's 0 never matches
// there. Coin amounts must stay distinct, because a confirmed payment is matched by amount alone.
const std::array<CoinPackage, 7> kCoinPackages = {{
    {23, 1, 4000, 6, "15", "slot/public/coins_6rmb.png", "slot/public/words_4000c.png",
     "slot/public/words_6rmb.png", "slot/public/discounts_75.png"},
    {24, 1, 2500, 4, "14", "slot/public/coins_4rmb.png", "slot/public/words_2500c.png",
     "slot/public/words_4rmb.png", "slot/public/discounts_90.png"},
    {25, 1, 1000, 2, "13", "slot/public/coins_2rmb.png", "slot/public/words_1000c.png",
     "slot/public/words_2rmb.png", nullptr},
    {26, 2, 7200, 10, "16", "slot/public/coins_10rmb.png", "slot/public/words_7200c.png",
     "slot/public/words_10rmb.png", "slot/public/discounts_70.png"},
    {27, 2, 25000, 30, "17", "slot/public/coins_30rmb.png", "slot/public/words_25000c.png",
     "slot/public/words_30rmb.png", "slot/public/discounts_60.png"},
    {28, 2, 50000, 50, "18", "slot/public/coins_50rmb.png", "slot/public/words_50000c.png",
     "slot/public/words_50rmb.png", "slot/public/discounts_50.png"},
    {0, 0, 120000, 100, "19", "slot/public/coins_100rmb.png", "slot/public/words_120000c.png",
     "slot/public/words_100rmb.png", "slot/public/discounts_45.png"},
}};

const CoinPackage* packageOfCoins(int coins, std::size_t count) {
    count = std::min(count, kCoinPackages.size());
    const auto end = kCoinPackages.begin() + static_cast<std::ptrdiff_t>(count);
    const auto found =
        std::find_if(kCoinPackages.begin(), end, [coins](const CoinPackage& p) { return p.coins == coins; });
    // The end is that of the searched prefix: 120000 with a count of 6 gives nullptr, with 7 the
    // last entry.
    return found == end ? nullptr : &*found;
}

const CoinPackage* packageOfTag(int tag) {
    const auto end = kCoinPackages.begin() + kDialogPackages;
    const auto found =
        std::find_if(kCoinPackages.begin(), end, [tag](const CoinPackage& p) { return p.tag == tag; });
    return found == end ? nullptr : &*found;
}

namespace {

void creditCoins(int amount, const std::string& place, std::size_t known) {
    JNImethod::UMengPoint("13", place);
    // Looked up by the confirmed amount, not the package ordered. An amount outside the first
    // `known` entries skips these reports but is still credited below.
    if (const CoinPackage* bought = packageOfCoins(amount, known)) {
        const std::string price = std::to_string(bought->price);
        JNImethod::sendBuyCoin(price);
        JNImethod::UMengPoint("12", bought->label);
        JNImethod::UMengGamePay(price, std::to_string(bought->coins), "2");
    }
    auto& store = eng::UserDefault::instance();
    // The total adds up coins, not yuan: "4000" plus a confirmed 2500 becomes "6500".
    const std::int64_t paid = bridge::leadingNumber<std::int64_t>(store.getStringForKey(keys::PayMoneyTotal));
    store.setStringForKey(keys::PayMoneyTotal, std::to_string(paid + amount));
    // The counters go with the coins' flush: a kill cannot credit the coins without them.
    store.setStringForKey(keys::PlayTimes, "0");
    wallet::shared().credit(wallet::Money::Coins, amount, "payment");
}

}  // namespace

payment::Purchase coinPurchase(const CoinPackage& package, const std::string& place, std::size_t known) {
    payment::Purchase purchase;
    purchase.offer = std::to_string(package.coins);
    purchase.kind = "0";
    purchase.credit = [place, known](int amount) { creditCoins(amount, place, known); };
    // The number goes first so that a place containing spaces survives: the restorer splits at the
    // first space only.
    purchase.note = std::to_string(known) + " " + place;
    purchase.report = [label = std::string(package.label)](payment::Outcome outcome) {
        if (outcome == payment::Outcome::Cancelled) JNImethod::UMengPoint("11", label);
        if (outcome == payment::Outcome::Refused) JNImethod::UMengPoint("14", label);
    };
    return purchase;
}

payment::Purchase propPurchase(const std::string& levelLabel) {
    payment::Purchase purchase;
    purchase.offer = "4000";
    purchase.kind = "1";
    purchase.note = levelLabel;
    purchase.credit = [levelLabel](int) {
        JNImethod::UMengPoint("13", "26");
        JNImethod::UMengGamePay("6", "1", "2");
        JNImethod::UMengPoint("28", levelLabel);
        auto& store = eng::UserDefault::instance();
        store.setStringForKey(keys::GameTools, "3");
        store.setBoolForKey(keys::isGameToolhave, true);
        store.setBoolForKey(keys::isGameTooltrue, false);
        // One flush covers all three values, so they are stored before the change is passed on.
        store.flush();
        putChangeUser("3", "1,1");
    };
    purchase.report = [](payment::Outcome outcome) {
        JNImethod::UMengPoint("29", outcome == payment::Outcome::Cancelled ? "31" : "32");
    };
    return purchase;
}

namespace {

// A payment awaited when the application ended is credited by the same rule after a restart.
[[maybe_unused]] const bool kRestorable = [] {
    payment::restorer("0", [](const std::string& offer, const std::string& note) {
        const std::size_t space = note.find(' ');
        // "7 hall" gives 7 here and "hall" below. Without a space the whole note is read as the
        // number. A negative one becomes 0, since the cast would make it huge.
        const std::size_t known =
            static_cast<std::size_t>(std::max(0, bridge::leadingNumber<int>(note.substr(0, space))));
        const std::string place = space == std::string::npos ? "" : note.substr(space + 1);
        const CoinPackage* package = packageOfCoins(bridge::leadingNumber<int>(offer), kCoinPackages.size());
        // An offer matching no package falls back to the first entry, which sets only the offer
        // and label; the coins credited are still the confirmed amount.
        return coinPurchase(package ? *package : kCoinPackages[0], place, known);
    });
    payment::restorer("1", [](const std::string&, const std::string& note) { return propPurchase(note); });
    return true;
}();

}  // namespace

}  // namespace purchases
