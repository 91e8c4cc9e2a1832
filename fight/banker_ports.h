#pragma once
// The banker model's wallet and profile: the coin and diamond balances are
// the shared wallet's, changed by amounts only (a bet leaves it when placed,
// a round's result comes back as a credit), and the level keys "UserVip" and
// "YaZhuTotalBaiFenBi".
#include "banker/table.h"

class StoreWallet : public banker::Wallet {
  public:
    banker::Coins coins() const override;
    banker::Coins diamonds() const override;
    bool take(banker::Coins amount) override;
    // A balance past the int range stops at its limit where it is stored.
    void give(banker::Coins amount) override;
    // The table itself is moving money: it shows the change when its round does.
    bool moving() const { return moving_; }

  private:
    bool moving_ = false;
};

class StoreLevel : public banker::Profile {
  public:
    int level() const override;
    float levelPercent(int level, banker::Coins bet) const override;
    void storeLevel(int level) override;
    void storePercent(float percent) override;
};
