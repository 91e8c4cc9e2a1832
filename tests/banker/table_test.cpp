// Banker mode's table on its own: a wallet and a profile in memory, the
// server's words handed over as the scene would. No director, no assets.
#include "banker/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <variant>
#include <vector>

namespace {

using banker::Coins;
using banker::Events;

// A wallet of an int, as the profile store keeps it: past its range it stops.
class MemoryWallet : public banker::Wallet {
  public:
    explicit MemoryWallet(Coins coins) : coins_(coins) {}
    Coins coins() const override { return coins_; }
    Coins diamonds() const override { return 7; }
    bool take(Coins amount) override {
        if (amount < 0 || coins_ < amount) return false;
        coins_ -= amount;
        return true;
    }
    void give(Coins amount) override {
        if (amount > 0) coins_ = std::min<Coins>(coins_ + std::min<Coins>(amount, INT_MAX), INT_MAX);
    }

  private:
    Coins coins_;
};

class MemoryProfile : public banker::Profile {
  public:
    int level() const override { return level_; }
    float levelPercent(int level, Coins bet) const override {
        return percent_ + static_cast<float>(bet) /
                              static_cast<float>(200 * level * level * level + 400 * level + 400) * 100;
    }
    void storeLevel(int level) override { level_ = level; }
    void storePercent(float percent) override { percent_ = percent; }

    int level_ = 1;
    float percent_ = 0;
};

template <class E>
int count(const Events& events) {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [](const banker::Event& e) { return std::holds_alternative<E>(e); }));
}

const banker::Banker kHouse{2, "House", 100000};

// A table joined to a round stopping on `stop`, with `chips` chips of 1 on
// the apple (column 7) before the report at `reportAfter` chips.
struct Played {
    MemoryWallet wallet;
    MemoryProfile profile;
    banker::Table table;
    explicit Played(Coins coins, int stop = 17) : wallet(coins), table(wallet, profile, 5) {
        table.join(kHouse, stop);
    }
    void bets(int chips, int column = 7) {
        for (int k = 0; k < chips; ++k) table.bet(column, false);
    }
};

// What leaving gives back, at each point of a round: only the current
// round's bets the server never heard of, and never a settled bet.
TEST(Leaving, GivesBackOnlyTheCurrentRoundsUnreportedBets) {
    struct Case {
        const char* what;
        void (*play)(Played&);
        bool forced;
        Coins left;
    };
    const Case cases[] = {
        {"betting: two reported, three not",
         [](Played& p) {
             p.bets(2);
             p.table.report();
             p.bets(3);
         },
         false, 998},
        {"after the run's start: settled",
         [](Played& p) {
             p.bets(2);
             p.table.report();
             p.bets(3);
             p.table.start(false, {});
         },
         false, 995},
        {"waiting for the next round after a loss, three carried",
         [](Played& p) {
             p.bets(2);
             p.table.report();
             p.bets(3);
             p.table.start(false, {});
             p.table.close();
         },
         false, 995},
        {"waiting, with one new bet of the next round",
         [](Played& p) {
             p.bets(3);
             p.table.start(false, {});
             p.table.close();
             p.bets(1);
         },
         false, 997},
        {"forced: the round never ran",
         [](Played& p) {
             p.bets(2);
             p.table.report();
             p.bets(3);
         },
         true, 1000},
        {"forced after settlement",
         [](Played& p) {
             p.bets(5);
             p.table.start(false, {});
         },
         true, 995},
    };
    for (const Case& c : cases) {
        Played p(1000);
        c.play(p);
        const Events events = p.table.leave(c.forced, true);
        EXPECT_EQ(p.wallet.coins(), c.left) << c.what;
        EXPECT_EQ(p.table.inFlight(), 0) << c.what;
        ASSERT_EQ(count<banker::WalletReport>(events), 1) << c.what;
        EXPECT_EQ(std::get<banker::WalletReport>(events.back()).coins, c.left) << c.what;
    }
}

TEST(Leaving, CarriedBetsStillReachTheServerWithTheNextReport) {
    Played p(1000);
    p.bets(3);
    p.table.start(false, {});
    p.table.close();
    p.bets(2, 0);
    const Events events = p.table.report();
    ASSERT_EQ(count<banker::ReportBets>(events), 1);
    EXPECT_EQ(std::get<banker::ReportBets>(events[0]).bets, (banker::Bets{2, 0, 0, 0, 0, 0, 0, 3}));
}

// Every coin taken for a bet is in flight until the run's start settles it.
TEST(Money, TheWalletAndTheBetsInFlightAlwaysAddUp) {
    Played p(1000, 6);  // apple pays four times
    p.bets(5);
    EXPECT_EQ(p.wallet.coins() + p.table.inFlight(), 1000);
    p.table.repeat();  // refused: bets were placed
    EXPECT_EQ(p.wallet.coins() + p.table.inFlight(), 1000);
    const Events settled = p.table.start(false, {});
    EXPECT_EQ(p.table.inFlight(), 0);
    EXPECT_EQ(p.wallet.coins(), 1015);
    ASSERT_EQ(count<banker::ReportBalance>(settled), 1);
    EXPECT_EQ(std::get<banker::ReportBalance>(settled.back()).coins, 1015);
    p.table.close();
    p.table.repeat();
    EXPECT_EQ(p.table.inFlight(), 5);
    EXPECT_EQ(p.wallet.coins(), 1010);
}

// Balances at the edges of the wallet's range, and a banker's coins at the
// edge of the server's: a round settles within range and nothing wraps.
TEST(ExtremeBalances, ARoundStaysWithinTheWalletsRange) {
    struct Case {
        const char* what;
        Coins coins;
        Coins bankerCoins;
        Coins bankerResult;
        Coins left;
        Coins bankerAfter;
    };
    const Case cases[] = {
        {"a win past the int range stops at its limit", 2147480000, 100000, 0, INT_MAX, 100000},
        {"the largest balance", INT_MAX, 100000, 0, INT_MAX, 100000},
        {"a negative balance cannot bet", INT_MIN, 100000, 0, INT_MIN, 100000},
        {"the banker's coins at the server's largest", 100000, LLONG_MAX, 5000, 199000, LLONG_MAX},
        {"the banker's coins at the server's smallest", 100000, LLONG_MIN, -5000, 199000, LLONG_MIN},
    };
    for (const Case& c : cases) {
        MemoryWallet wallet(c.coins);
        MemoryProfile profile;
        banker::Table table(wallet, profile, 5);
        table.join({2, "House", c.bankerCoins}, 4);  // the bar pays a hundred times
        table.chip();
        table.chip();
        table.chip();  // a thousand a chip
        table.bet(0, false);
        table.start(false, {c.bankerResult, false, false});
        EXPECT_EQ(wallet.coins(), c.left) << c.what;
        EXPECT_EQ(table.inFlight(), 0) << c.what;
        EXPECT_EQ(table.bankerCoins(), c.bankerAfter) << c.what;
        table.close();
        table.leave(false, true);
        EXPECT_EQ(wallet.coins(), c.left) << c.what;
    }
}

// The player as banker: the server's result, once, and never below zero.
TEST(OnTheSeat, TheBankersResultIsAppliedOnceAndBetsAreRefused) {
    Played p(1000);
    p.table.newBanker({1, "ann", 0}, true);
    EXPECT_TRUE(p.table.playerIsBanker());
    EXPECT_EQ(p.table.bankerCoins(), 1000);
    const Events refused = p.table.bet(7, false);
    EXPECT_EQ(count<banker::Toast>(refused), 1);
    EXPECT_EQ(p.table.inFlight(), 0);
    p.table.start(false, {-350, false, true});
    EXPECT_EQ(p.wallet.coins(), 650);
    EXPECT_FALSE(p.table.bankerResultPending());
    p.table.close();
    p.table.start(false, {-350, false, false});
    EXPECT_EQ(p.wallet.coins(), 650) << "a result already applied";
    p.table.close();
    p.table.start(false, {-90000, false, true});
    EXPECT_EQ(p.wallet.coins(), 0);
    EXPECT_EQ(p.table.bankerCoins(), 0);
}

// The stop is the one the round's time came with: not the join's, not a
// value drawn by the client.
TEST(Stop, EachRoundStopsWhereItsTimeSaid) {
    {
        // No round time yet: no stop of the client's own, nothing paid.
        MemoryWallet wallet(1000);
        MemoryProfile profile;
        banker::Table table(wallet, profile, 5);
        table.bet(7, false);
        table.start(false, {});
        EXPECT_FALSE(table.stop().paid);
        EXPECT_EQ(wallet.coins(), 999);
    }
    Played p(1000, 16);
    p.table.beginRound(6);
    p.bets(1);
    p.table.start(false, {});
    EXPECT_EQ(p.table.stop().lamp, 6);
    EXPECT_EQ(p.wallet.coins(), 1003);
    p.table.close();
    p.table.beginRound(26);
    EXPECT_TRUE(p.table.stopNeedsSide());
    p.table.start(true, {});
    EXPECT_EQ(p.table.stop().lamp, 20);
}

// What the analytics hear of a round: the player's side, and the banker's
// while the host says the player holds the seat and no new banker comes.
TEST(Results, TheRoundsAnalytics) {
    struct Case {
        const char* what;
        int chips;
        bool hostSeat;
        Coins bankerResult;
        bool newBanker;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a lost bet", 1, false, 0, false, {"37 lose"}},
        {"no bet counts as a win", 0, false, 0, false, {"37 win"}},
        {"the banker's loss", 0, true, -1, false, {"37 win", "38 lose"}},
        {"the banker's even round", 0, true, 0, false, {"37 win", "38 win"}},
        {"a new banker on the way", 0, true, -1, true, {"37 win"}},
    };
    for (const Case& c : cases) {
        Played p(1000);
        p.bets(c.chips);
        p.table.start(false, {});
        p.table.setHostSeat(c.hostSeat);
        std::vector<std::string> heard;
        for (const banker::Event& e : p.table.results(c.bankerResult, c.newBanker)) {
            const auto& a = std::get<banker::Analytics>(e);
            heard.push_back(a.code + " " + a.label);
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST(Results, TheBigBankerWinFromThreeThousandOnTheSeat) {
    Played p(1000);
    EXPECT_FALSE(p.table.bigBankerWin(5000)) << "not on the seat";
    p.table.newBanker({1, "ann", 0}, false);
    EXPECT_FALSE(p.table.bigBankerWin(2999));
    EXPECT_TRUE(p.table.bigBankerWin(3000));
}

TEST(LevelBar, TheRoundsBetsFillItAndALevelUpIsStored) {
    MemoryWallet wallet(5000);
    MemoryProfile profile;
    profile.percent_ = 99;
    banker::Table table(wallet, profile, 5);
    table.join(kHouse, 17);
    table.chip();
    table.bet(7, false);  // 10 of the 1000 a level-1 bar needs: 1 %
    const Events events = table.start(false, {});
    EXPECT_EQ(table.level(), 2);
    EXPECT_EQ(profile.level_, 2);
    EXPECT_FLOAT_EQ(profile.percent_, 0);
    EXPECT_EQ(count<banker::FillLevelBar>(events), 1);
}

}  // namespace
