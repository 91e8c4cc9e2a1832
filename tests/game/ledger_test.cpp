// No coin is created or lost outside a rule: through a session of bets, a
// purchase, runs, a held win, flips, the take and the coin flight, the
// player's money (balance + bets on the table + coins in flight + held win)
// moves only by a bet staked, a payout, a credited purchase or a reward, and
// whenever the machine has stored, the wallet holds it all.
#include <functional>
#include <string>
#include <vector>

#include "core/board.h"
#include "tests/game/machine_fixture.h"

namespace {

using machinetest::MachineTest;

class LedgerTest : public MachineTest {
  protected:
    std::int64_t onTable() const {
        const bool placed = !machine_->roundOver() && !machine_->spinning();
        return placed ? machine_->totalBet() : 0;
    }
    std::int64_t money() const {
        return machine_->coins() + onTable() + machine_->coinsInFlight() + machine_->heldWin();
    }
    std::int64_t stored() const { return std::atoll(profile_.getString("InternetMoney").c_str()); }

    struct Step {
        const char* what;
        std::function<void()> run;
        std::function<std::int64_t()> delta;  // the rule's change of the player's money
        bool storesAll;                       // the wallet holds balance + flight + held afterwards
    };
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const std::int64_t before = money();
            const std::int64_t expected = step.delta();
            step.run();
            EXPECT_EQ(money() - before, expected);
            if (step.storesAll) {
                EXPECT_EQ(stored(), machine_->coins() + machine_->coinsInFlight() + machine_->heldWin());
            }
        }
    }
};

TEST_F(LedgerTest, ASessionMovesMoneyOnlyByItsRules) {
    open(10, 1000);
    std::int64_t stake = 0;
    const auto none = [] { return std::int64_t{0}; };
    play({
        {"three units on watermelon", [&] { bet(board::kWatermelon, 3); }, none, false},
        {"a purchase of 500 credited", [&] { wallet_.credit(wallet::Money::Coins, 500, "payment"); },
         [] { return std::int64_t{500}; }, false},
        {"start: the bets are staked",
         [&] {
             outcomes_.lamps.push_back(7);
             stake = machine_->totalBet();
             machine_->start();
         },
         [&] { return -machine_->totalBet(); }, true},
        {"watermelon 15 pays 450, held", [&] { machine_->settle(false); }, [] { return std::int64_t{450}; },
         true},
        {"a right guess doubles it",
         [&] {
             outcomes_.faces.push_back(1);
             machine_->flip(1);
             machine_->judgeFlip(false, "");
         },
         [&] { return machine_->heldWin(); }, true},
        {"taken into the coins in flight", [&] { machine_->take(); }, none, true},
        {"the first coins land", [&] { machine_->landCoins(300); }, none, false},
        {"the flight ends", [&] { machine_->endFlight(); }, none, false},
        {"the same bets again, lost on an apple",
         [&] {
             outcomes_.lamps.push_back(6);
             machine_->start();
             machine_->settle(false);
         },
         [&] { return -stake; }, true},
    });
    EXPECT_EQ(machine_->coins(), 1000 + 500 - 30 + 900 - 30);
}

}  // namespace
