// The bet panel: one stake a press, repeats while held, the limits, and the
// first bet after a settled round.
#include "engine/label.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// Pairs the label on screen with the model: units() from the base fixture gives the count the game
// holds, shownUnits() the one the player sees, so a display that was not refreshed fails on its
// own.
class BetTest : public GameTest {
  protected:
    // The cast gives null both for a missing child and for a child that is no LabelAtlas. Either
    // way the text "no label" makes the comparison fail readably instead of crashing.
    std::string shownUnits(int slot) const {
        auto* label = dynamic_cast<eng::LabelAtlas*>(game_->getChildByTag(Game::kBetLabelTag + slot));
        return label ? label->getString() : "no label";
    }
};

struct HoldCase {
    int room;  // 0 stand-alone, else the stake
    int coins;
    double seconds;
    // Holding for 0.25 s gives the press plus the repeats at 0.1 and 0.2, so 3. Attempts that the
    // balance cannot pay still count, because each one plays the sound.
    size_t attempts;    // one at the press, one every 0.1 s after it
    const char* units;  // those the balance paid for
    const char* balance;
};

class HoldTest : public BetTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, HoldingBetsAtThePressAndEveryTenthOfASecondUntilRelease) {
    const HoldCase& c = GetParam();
    open(c.room, c.coins);
    sounds_.clear();
    ASSERT_TRUE(runner_.hold(Game::kBetButtonTag + 4, c.seconds));
    run(1);  // released: nothing more
    EXPECT_EQ(units(4), c.units);
    EXPECT_EQ(shownUnits(4), c.units);
    EXPECT_EQ(Game::mygoldnumber, c.balance);
    EXPECT_EQ(soundTimes("slot/bet.wav").size(), c.attempts);
    EXPECT_EQ(walletCoins(), c.coins) << "bets are stored when the run starts";
}

// At stake 100 a balance of 1000 pays for exactly ten units. The 1.5 s hold makes 1 + 15 = 16
// attempts, so six of them add no unit and the balance stays at 0 rather than going negative.
INSTANTIATE_TEST_SUITE_P(Stakes, HoldTest,
                         ::testing::Values(HoldCase{0, 300, 0.5, 6, "6", "294"},
                                           HoldCase{10, 1000, 0.25, 3, "3", "970"},
                                           HoldCase{100, 1000, 0.9, 10, "10", "0"},
                                           // From the eleventh on there are no coins left.
                                           HoldCase{100, 1000, 1.5, 16, "10", "0"}));

TEST_F(BetTest, WithoutCoinsForOneStakeThePurchaseDialogOpensAndTheSlotStays) {
    open(10, 5);
    bet(2);
    EXPECT_EQ(units(2), "0");
    EXPECT_EQ(total(), "0");
    EXPECT_EQ(Game::mygoldnumber, "5");
    EXPECT_EQ(calls("ShowToast " + TextTable::text("NoGold")), 1);
    EXPECT_TRUE(purchaseOpen("8"));
}

TEST_F(BetTest, TheFirstBetAfterASettledRoundStartsAFreshRound) {
    open(0, 300);
    bet(7, 3);
    bet(0, 2);
    // Seeding comes after the bets because the draw sees the balance they leave, 300 - 5 = 295,
    // and directly before the press because any other lrand48 call in between would shift the
    // draw.
    steerTo(6, {0, 0, 295, 1});  // apple: 3 units pay 12
    press(Game::kStartTag);
    // The three extra seconds that runUntilIdle adds after the spin let the 12 coins land, which
    // the final balance of 306 depends on.
    runUntilIdle();
    ASSERT_TRUE(game_->model().roundOver());
    ASSERT_EQ(win(), "12");

    bet(2);
    // The 3 units on slot 7 and the 2 on slot 0 must be gone from the model. The labels are
    // checked separately below.
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(units(slot), slot == 2 ? "1" : "0") << slot;
    EXPECT_EQ(shownUnits(7), "0");
    EXPECT_EQ(shownUnits(2), "1");
    EXPECT_EQ(total(), "1");
    EXPECT_EQ(win(), "0");
    EXPECT_FALSE(game_->model().roundOver());
    EXPECT_EQ(Game::mygoldnumber, "306");  // 295 + 12 - 1
}

TEST_F(BetTest, AFingerLeftOnABetButtonStopsBettingWhenTheRunStarts) {
    open(0, 300);
    eng::Node* slot0 = runner_.findButton(Game::kBetButtonTag);
    eng::Node* start = runner_.findButton(Game::kStartTag);
    ASSERT_NE(slot0, nullptr);
    ASSERT_NE(start, nullptr);
    // The first finger keeps pointer 0 down for the whole test and the start button is tapped with
    // pointer 1, so the bet button gets no release before the run begins.
    runner_.touchDown(eng::headless::Runner::centreOf(slot0), 0);
    run(0.2);
    runner_.tap(eng::headless::Runner::centreOf(start), 1);
    ASSERT_TRUE(game_->model().spinning());
    // Read after the start rather than written as a number: only a change during the following
    // second matters, not how many repeats fitted into the hold.
    const std::string held = units(0);
    run(1);
    EXPECT_EQ(units(0), held);
    EXPECT_EQ(total(), held);
    runner_.touchUp(eng::headless::Runner::centreOf(slot0), 0);
}

TEST_F(BetTest, BetButtonsAreLockedDuringTheRun) {
    open(0, 300);
    bet(7);
    press(Game::kStartTag);
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(runner_.findButton(Game::kBetButtonTag + slot), nullptr);
    EXPECT_EQ(runner_.findButton(Game::kRechargeTag), nullptr);
    runUntilIdle();
    for (int slot = 0; slot < 8; ++slot) EXPECT_NE(runner_.findButton(Game::kBetButtonTag + slot), nullptr);
}

}  // namespace
}  // namespace gametest
