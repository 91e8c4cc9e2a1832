/*
 * Keeps two balances as text in a Storage and, in memory only, the part of each that is held. Each
 * operation reads the stored text afresh, and balance changes go through write(), which clamps,
 * saves and flushes. Watchers then hear how the free balance moved, except after spend(), set()
 * and load(). Held money must first pass through hold(); release() and spend() are the two ways it
 * ends.
 */
#include "frame/wallet.h"

#include <algorithm>
#include <climits>

#include "bridge/number_text.h"
#include "engine/log.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace wallet {
namespace {

const char* keyOf(Money money) {
    return money == Money::Coins ? keys::InternetMoney : keys::internetDiamonds;
}

const char* nameOf(Money money) {
    return money == Money::Coins ? "coins" : "diamonds";
}

// Fetches the engine's store on each call, so building the shared wallet during static
// initialisation does not touch the store yet.
class EngineStorage : public Storage {
  public:
    std::string getString(const char* key) const override { return store().getStringForKey(key); }
    void setString(const char* key, const std::string& value) override {
        store().setStringForKey(key, value);
    }
    void flush() override { store().flush(); }

  private:
    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
};

}  // namespace

int saturatingInt(Amount value) {
    return static_cast<int>(std::clamp<Amount>(value, INT_MIN, INT_MAX));
}

Wallet::Wallet(Storage& storage) : storage_(storage) {}

Amount Wallet::stored(Money money) const {
    return bridge::leadingNumber<int>(storage_.getString(keyOf(money)));
}

void Wallet::load() {
    for (Money money : {Money::Coins, Money::Diamonds}) {
        held_[index(money)] = 0;
        lastStored_[index(money)] = stored(money);
    }
}

void Wallet::write(Money money, Amount value, const char* reason) {
    const int kept = saturatingInt(value);
    if (kept != value) {
        eng::warn("wallet: %s %s of %lld stops at %d", nameOf(money), reason, static_cast<long long>(value),
                  kept);
    }
    // The flush also carries values set earlier without one, such as the owed record or the
    // purchase counters.
    storage_.setString(keyOf(money), std::to_string(kept));
    storage_.flush();
    lastStored_[index(money)] = kept;
}

void Wallet::changed(Money money, Amount change) {
    if (change == 0) return;
    // A watcher may unwatch itself (its scene goes): walk a copy.
    const std::vector<Entry> watchers = watchers_;
    // Because of the copy, a watcher removed during this walk is still called once more, and one
    // added waits for the next change.
    for (const Entry& entry : watchers) entry.watcher(money, change);
}

void Wallet::credit(Money money, Amount amount, const char* reason) {
    if (amount <= 0) return;
    const Amount before = stored(money);
    write(money, before + amount, reason);
    // Read back because write() may clamp: 2147483600 plus 100 stops at 2147483647, and watchers
    // are told 47.
    changed(money, stored(money) - before);
}

bool Wallet::debit(Money money, Amount amount, const char* reason) {
    if (amount < 0 || amount > available(money)) {
        eng::warn("wallet: %s %s of %lld refused, %lld free", nameOf(money), reason,
                  static_cast<long long>(amount), static_cast<long long>(available(money)));
        return false;
    }
    if (amount == 0) return true;
    write(money, stored(money) - amount, reason);
    changed(money, -amount);
    return true;
}

bool Wallet::hold(Money money, Amount amount, const char* reason) {
    if (amount < 0 || amount > available(money)) {
        eng::log("wallet: %s %s of %lld not held, %lld free", nameOf(money), reason,
                 static_cast<long long>(amount), static_cast<long long>(available(money)));
        return false;
    }
    // Nothing is written: with 300 stored, holding 100 leaves 300 stored and 200 free.
    held_[index(money)] += amount;
    changed(money, -amount);
    return true;
}

void Wallet::release(Money money, Amount amount, const char* reason) {
    // Releasing 150 when 100 is held frees 100, so the held sum cannot go negative.
    amount = std::clamp<Amount>(amount, 0, held(money));
    if (amount == 0) return;
    eng::log("wallet: %s %s releases %lld", nameOf(money), reason, static_cast<long long>(amount));
    held_[index(money)] -= amount;
    changed(money, amount);
}

void Wallet::spend(Money money, Amount amount, const char* reason) {
    amount = std::clamp<Amount>(amount, 0, held(money));
    if (amount == 0) return;
    held_[index(money)] -= amount;
    // Watchers are not told, since hold() already reported the loss. With 300 stored and 100 held,
    // spending 100 leaves 200 stored and the free balance unchanged at 200.
    write(money, stored(money) - amount, reason);
}

void Wallet::set(Money money, Amount value, const char* reason) {
    if (declared()) {
        ++setsWhileDeclared_;
        eng::warn("wallet: %s set to %lld (%s) while a model runs", nameOf(money),
                  static_cast<long long>(value), reason);
    }
    write(money, value, reason);
}

void Wallet::owe(Amount coins) {
    // Replaces any earlier record rather than adding to it.
    storage_.setString(keys::RoundOwed, std::to_string(std::max<Amount>(coins, 0)));
}

void Wallet::clearOwed() {
    storage_.setString(keys::RoundOwed, "0");
}

Amount Wallet::owed() const {
    return bridge::leadingNumber<Amount>(storage_.getString(keys::RoundOwed));
}

void Wallet::settleOwed() {
    const Amount coins = owed();
    if (coins <= 0) return;
    // Cleared before the credit so that the credit's flush stores both. In the opposite order, a
    // kill after that flush would leave the record and pay the coins again.
    clearOwed();
    eng::warn("wallet: a round ended before it was paid: %lld coins", static_cast<long long>(coins));
    credit(Money::Coins, coins, "round ended by a kill");
}

int Wallet::watch(Watcher watcher) {
    watchers_.push_back({nextWatch_, std::move(watcher)});
    return nextWatch_++;
}

void Wallet::unwatch(int id) {
    std::erase_if(watchers_, [id](const Entry& entry) { return entry.id == id; });
}

int Wallet::setInFlight(InFlight inFlight) {
    inFlight_ = std::move(inFlight);
    return ++inFlightId_;
}

void Wallet::clearInFlight(int id) {
    // If a new scene declares as 2 before the old one clears 1, the ids differ and the new
    // declaration stays.
    if (id == inFlightId_) inFlight_ = nullptr;
}

Wallet& shared() {
    // Never destroyed: scenes released at exit may still let go of what they hold.
    static EngineStorage* storage = new EngineStorage();
    static Wallet* wallet = new Wallet(*storage);
    return *wallet;
}

}  // namespace wallet
