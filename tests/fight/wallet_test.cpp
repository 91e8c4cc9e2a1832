// Banker mode and the one wallet: money credited from elsewhere while the
// table runs shows at once, and the wallet knows the table runs only until
// it is left.
#include "frame/wallet.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "frame/shared_state.h"
#include "tests/fight/fight_fixture.h"

namespace fighttest {
namespace {

TEST_F(FightTest, ACreditFromElsewhereShowsAtOnceAndTheTableDeclaresUntilLeft) {
    ASSERT_NE(join(), nullptr);
    auto& w = wallet::shared();
    EXPECT_TRUE(w.declared());
    EXPECT_EQ(w.inFlight(), 0) << "a bet leaves the wallet when placed";

    // As the payment poll credits a package confirmed while the table runs.
    w.credit(wallet::Money::Coins, 4321, "coin package");
    EXPECT_EQ(showing<eng::LabelAtlas>("5321").size(), 1u);
    EXPECT_EQ(GameShared::mygoldnumber, "5321");

    press(Fight::kBetButtonTag);
    EXPECT_EQ(w.stored(wallet::Money::Coins) + fight_->model().inFlight(), 5321);
    EXPECT_EQ(GameShared::mygoldnumber, std::to_string(w.stored(wallet::Money::Coins)));

    fight_->keyBackClicked();
    run(0.5);
    EXPECT_FALSE(w.declared());
}

}  // namespace
}  // namespace fighttest
