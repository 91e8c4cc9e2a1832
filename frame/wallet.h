#pragma once
// The one owner of the player's coins and diamonds. Every change of a stored
// balance is an amount with a reason, applied to what is stored at that
// moment, so nobody writes back a balance read earlier:
//   credit(m, a)    a rule of the game pays a (a win, a purchase, a reward);
//   debit(m, a)     a is spent; refused (nothing taken) when a is more than is free;
//   hold(m, a)      a is set aside: still stored, so a kill gives it back, but
//                   no longer free (bets not started, a win at stake, money
//                   waiting for the host's answer); refused when short;
//   release(m, a)   held money is free again (bets taken back, a win taken);
//   spend(m, a)     held money leaves the wallet (a run starts, a gamble is lost).
// Amounts are 64-bit and never negative; the stored text is an int, so a
// balance past the int range stops at its limit where it is stored.
//
// A model that keeps money the wallet does not show yet (bets, coins still
// flying, a held win) declares it through setInFlight(); the soak checks in
// every scene and on every frame that the stored balance equals the shown one
// (GameShared::mygoldnumber) plus what is in flight, and that no balance is
// set() while a model has declared. Banker mode's table takes a bet with
// debit() when it is placed and gets a round's result back with credit();
// it declares nothing in flight, since what it shows is what is stored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wallet {

using Amount = std::int64_t;

enum class Money { Coins, Diamonds };

// The int a stored number keeps: values past the range stop at its limits.
int saturatingInt(Amount value);

// Where the balances are stored as decimal text: the engine's key-value store, or a test's map.
class Storage {
  public:
    virtual ~Storage() = default;
    virtual std::string getString(const char* key) const = 0;  // "" when absent
    virtual void setString(const char* key, const std::string& value) = 0;
    virtual void flush() = 0;
};

class Wallet {
  public:
    explicit Wallet(Storage& storage);

    // What is stored now (the leading number of the stored text).
    Amount stored(Money money) const;
    // Set aside by hold() and not yet released or spent.
    Amount held(Money money) const { return held_[index(money)]; }
    // Free to spend: stored minus held.
    Amount available(Money money) const { return stored(money) - held(money); }

    void credit(Money money, Amount amount, const char* reason);
    bool debit(Money money, Amount amount, const char* reason);
    bool hold(Money money, Amount amount, const char* reason);
    void release(Money money, Amount amount, const char* reason);
    void spend(Money money, Amount amount, const char* reason);
    // The stored balance becomes `value` (the profile's own write,
    // setCoinAndDiamonds, for a balance the server or a scene of its own
    // decides); watchers are not told, the writer shows what it wrote.
    void set(Money money, Amount value, const char* reason);

    // Coins a round has decided and not paid yet (a run's stop drawn, its
    // light still running). owe() and clearOwed() are stored with the next
    // change's flush, so the record goes with the bet that starts the round
    // and leaves with the credit that pays it; settleOwed() at start-up pays
    // what a round ended by a kill still owed.
    void owe(Amount coins);
    void clearOwed();
    Amount owed() const;
    void settleOwed();

    // What this wallet last wrote for `money`, or what load() found: anything
    // else in the store was written around the wallet.
    Amount lastStored(Money money) const { return lastStored_[index(money)]; }
    // Takes the stored balances as they are (start-up, a store loaded again)
    // and forgets every hold.
    void load();

    // Told after every credit, debit, hold and release, with the change of the free balance.
    using Watcher = std::function<void(Money money, Amount change)>;
    int watch(Watcher watcher);
    void unwatch(int id);

    // What the running model keeps outside the shown balance, coins only;
    // nothing is in flight without a declaration. The latest declaration
    // counts (a new scene is built before the old one goes); clearing takes
    // back only one's own.
    using InFlight = std::function<Amount()>;
    int setInFlight(InFlight inFlight);
    void clearInFlight(int id);
    Amount inFlight() const { return inFlight_ ? inFlight_() : 0; }
    // A running model has declared what it keeps in flight.
    bool declared() const { return static_cast<bool>(inFlight_); }
    // Balances set (not changed by an amount) while a model had declared
    // what it keeps in flight: a model storing a balance of its own.
    int setsWhileDeclared() const { return setsWhileDeclared_; }

  private:
    static std::size_t index(Money money) { return money == Money::Coins ? 0 : 1; }
    void write(Money money, Amount value, const char* reason);
    void changed(Money money, Amount change);

    Storage& storage_;
    Amount held_[2] = {};
    Amount lastStored_[2] = {};
    struct Entry {
        int id;
        Watcher watcher;
    };
    std::vector<Entry> watchers_;
    int nextWatch_ = 1;
    InFlight inFlight_;
    int inFlightId_ = 0;
    int setsWhileDeclared_ = 0;
};

// The process's wallet, over the engine's key-value store.
Wallet& shared();

}  // namespace wallet
