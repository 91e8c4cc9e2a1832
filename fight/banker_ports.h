#pragma once
// The banker model's wallet and profile over the profile store: the coin and
// diamond balances through the shared wallet operations, which hold an int,
// and the level keys "UserVip" and "YaZhuTotalBaiFenBi".
#include "banker/table.h"

class StoreWallet : public banker::Wallet {
  public:
    banker::Coins coins() const override;
    banker::Coins diamonds() const override;
    bool take(banker::Coins amount) override;
    // A balance past the int range stops at its limit, as the machine's does.
    void give(banker::Coins amount) override;
};

class StoreLevel : public banker::Profile {
  public:
    int level() const override;
    float levelPercent(int level, banker::Coins bet) const override;
    void storeLevel(int level) override;
    void storePercent(float percent) override;
};
