// The Lucky Goddess dialog: what the prop button offers in each state (the
// model's rule), switching the prop on, and buying it through the shared
// payment poll, credited once even when the machine is left meanwhile.
#include <string>

#include "bridge/jnihost.h"
#include "engine/particle.h"
#include "engine/progress.h"
#include "frame/payment_poll.h"
#include "tests/game/game_fixture.h"
#include "tests/game/machine_fixture.h"

namespace {

using machine::PropHint;

// One row of the button's rule: the stored charge and ownership going in, the offer expected out.
// Where opens is false, the fields after it are fillers that the test does not compare.
struct HintCase {
    const char* name;
    const char* charge;  // "GameTools"
    bool owned;
    bool opens;
    const char* body;
    const char* note;
    const char* analytics;
    PropHint::Yes yes;
};

class PropHintTest : public machinetest::MachineTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PropHintTest, TheButtonOffersWhatTheChargeAndOwnershipAllow) {
    const HintCase& c = GetParam();
    // Charge and ownership go into the profile before open(), so the machine starts from them.
    profile_.values["GameTools"] = c.charge;
    profile_.setBool("isGameToolhave", c.owned);
    const PropHint hint = open(1, 300, false).propHint();
    EXPECT_EQ(hint.opens, c.opens);
    // A press that opens nothing has no texts or Yes action to compare, so PartChargeNotOwned ends
    // here.
    if (!c.opens) return;
    EXPECT_EQ(hint.body, c.body);
    EXPECT_EQ(hint.note, c.note);
    EXPECT_EQ(hint.analytics, c.analytics);
    EXPECT_EQ(hint.yes, c.yes);
}

// A charge of "3" can be switched on whether the prop is owned or not, because a new player may
// use the first one. At "0" ownership decides: not owned offers the purchase, owned leaves Yes
// with nothing but closing. The lambda turns the row's name into the test's name, so names must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    States, PropHintTest,
    ::testing::Values(
        HintCase{"NewPlayerFull", "3", false, true, "GameTools1", "", "31", PropHint::Yes::SwitchOn},
        HintCase{"UsedUpNotOwned", "0", false, true, "GameTools2", "GameTools3", "", PropHint::Yes::Buy},
        HintCase{"OwnedFull", "3", true, true, "GameTools5", "", "32", PropHint::Yes::SwitchOn},
        HintCase{"OwnedCharging", "1", true, true, "GameTools4", "", "33", PropHint::Yes::Close},
        HintCase{"OwnedEmpty", "0", true, true, "GameTools4", "", "33", PropHint::Yes::Close},
        HintCase{"PartChargeNotOwned", "2", false, false, "", "", "", PropHint::Yes::Close}),
    [](const auto& info) { return std::string(info.param.name); });

class PropDialogTest : public gametest::GameTest {
  protected:
    // Gives -1 unless exactly one mask is showing, so a missing or doubled mask fails a comparison
    // with 0 instead of passing as a full charge.
    float mask() const {
        auto masks = showing<eng::ProgressTimer>("slot/props/mask_props.png", true);
        return masks.size() == 1 ? masks[0]->getPercentage() : -1;
    }
    // Brings the machine to the UsedUpNotOwned row with the purchase on offer. The store is filled
    // before open(), and the calls made by opening are dropped, so a test can list exactly what
    // its own presses cause.
    void openUsedUp() {
        store().setStringForKey("GameTools", "0");
        store().setBoolForKey("isGameToolhave", false);
        store().setStringForKey("UserVip", "2");
        open(0, 300);
        press(Game::kPropTag);
        ASSERT_NE(game_->propDialog(), nullptr);
        EXPECT_EQ(showing(TextTable::text("GameTools3")).size(), 1u);
        host_.calls.clear();
    }
};

TEST_F(PropDialogTest, YesAtFullChargeSwitchesThePropOn) {
    open(0, 300);  // a new player: full, not owned
    press(Game::kPropTag);
    ASSERT_NE(game_->propDialog(), nullptr);
    EXPECT_EQ(calls("UMengPoint 26 31"), 1);
    EXPECT_EQ(showing(TextTable::text("GameTools1")).size(), 1u);
    runner_.key(eng::Key::Back);
    runner_.frame();
    EXPECT_EQ(scenes_.size(), 1u) << "the dialog holds the back key";
    press(Game::kPropYesTag);
    EXPECT_EQ(game_->propDialog(), nullptr);
    EXPECT_TRUE(store().getBoolForKey("isGameToolUseing"));
    EXPECT_EQ(countOf<eng::ParticleSystem>(), 2) << "two falling-star effects";
}

// Yes sends the request and leaves the dialog open. The answer is then placed in
// jnihost::BuyMoney, where the poll finds it, and the credit reaches both the store and the
// running model.
TEST_F(PropDialogTest, ABoughtPropIsChargedFullAndOwned) {
    openUsedUp();
    press(Game::kPropYesTag);
    EXPECT_THAT(host_.calls, ::testing::ElementsAre("payCoin 4000 1", "UMengPoint 8 26", "UMengPoint 27 32"));
    EXPECT_NE(game_->propDialog(), nullptr) << "the dialog waits for the payment";
    // Clearing here separates the calls of the request from those of the credit, so both lists can
    // be checked in full and in order.
    host_.calls.clear();
    jnihost::BuyMoney = "4000";
    run(1.2);
    EXPECT_THAT(host_.calls, ::testing::ElementsAre("UMengPoint 13 26", "UMengGamePay 6 1 2",
                                                    "UMengPoint 28 32", "putChangeUser 3 1,1"));
    EXPECT_EQ(game_->propDialog(), nullptr);
    EXPECT_EQ(store().getStringForKey("GameTools"), "3");
    EXPECT_TRUE(store().getBoolForKey("isGameToolhave"));
    EXPECT_FALSE(store().getBoolForKey("isGameTooltrue"));
    // The store holds the charge as text and the model as a number; a credit during play has to
    // change both.
    EXPECT_EQ(game_->model().propCharge(), 3);
    EXPECT_FLOAT_EQ(mask(), 0);
    EXPECT_EQ(walletCoins(), 300) << "the prop costs money, not coins";
}

// Answers "1" and "-1" end the payment but leave the dialog open for another try, while silence
// closes it once the wait has run out. In the three cases the charge stays "0" and a single report
// is sent.
TEST_F(PropDialogTest, AnUnpaidPropKeepsTheOfferAndReportsItsEnding) {
    struct Case {
        const char* answer;
        const char* report;
        bool stays;
        double seconds;
    };
    for (const Case& c : {Case{"1", "UMengPoint 29 31", true, 1.2}, Case{"-1", "UMengPoint 29 32", true, 1.2},
                          Case{nullptr, "UMengPoint 29 32", false, 501.2}}) {
        SCOPED_TRACE(c.report);
        openUsedUp();
        press(Game::kPropYesTag);
        host_.calls.clear();
        // Without an answer BuyMoney is left alone, and the run of 501.2 seconds outlasts the
        // wait.
        if (c.answer) jnihost::BuyMoney = c.answer;
        run(c.seconds);
        EXPECT_THAT(host_.calls, ::testing::ElementsAre(c.report));
        EXPECT_EQ(game_->propDialog() != nullptr, c.stays);
        EXPECT_TRUE(game_->isKeypadEnabled()) << "the back key is on again";
        EXPECT_EQ(store().getStringForKey("GameTools"), "0");
        // Gives the next case a fresh machine and store. The SetUp() after the last case is
        // matched by the framework's own TearDown().
        TearDown();
        SetUp();
    }
}

TEST_F(PropDialogTest, APropPaidAfterTheMachineWasLeftIsStillStored) {
    openUsedUp();
    press(Game::kPropYesTag);
    // The dialog is closed first, since the back key would not leave the machine while it is open.
    press(Game::kPropCloseTag);
    runner_.key(eng::Key::Back);
    run(1);
    ASSERT_EQ(scenes_.back(), "Main");
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(store().getStringForKey("GameTools"), "3");
    EXPECT_TRUE(store().getBoolForKey("isGameToolhave"));
}

// Confirmed after the poll gave up, or bought in the shop or given as a
// reward while this machine runs: the stored full charge can be switched on.
TEST_F(PropDialogTest, AFullChargeStoredWhileTheMachineRunsCanBeSwitchedOn) {
    openUsedUp();
    press(Game::kPropCloseTag);
    store().setStringForKey("GameTools", "3");
    store().setBoolForKey("isGameToolhave", true);
    press(Game::kPropTag);
    // GameTools5 is the text for an owned, full prop, so the press must have gone by the stored
    // values and not by the empty charge the machine was opened with.
    EXPECT_EQ(showing(TextTable::text("GameTools5")).size(), 1u);
    run(0.2);
    // The mask stands at 0 when the charge is full, so it too has followed the store.
    EXPECT_FLOAT_EQ(mask(), 0);
    press(Game::kPropYesTag);
    EXPECT_EQ(game_->propDialog(), nullptr);
    EXPECT_TRUE(store().getBoolForKey("isGameToolUseing"));
}

}  // namespace
