// The prop on the machine: the charge its mask shows, charging from coins bet,
// and a run under the prop going to a chance lamp.
#include "engine/progress.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class PropTest : public GameTest {
  protected:
    // A result of -1 means there is not exactly one mask on screen, and can't be mistaken for the
    // 0 of a full charge.
    static float mask() {
        auto masks = showing<eng::ProgressTimer>("slot/props/mask_props.png", true);
        return masks.size() == 1 ? masks[0]->getPercentage() : -1;
    }
    static bool flashShown() { return showing("slot/props/flash_props.png").size() == 1; }
};

struct ChargeCase {
    const char* name;
    const char* stored;  // "GameTools"
    bool owned;
    int bet;     // wallet "YaZhuTotalGameTool"
    int runs;    // "GameTimes"
    // Each missing step uncovers about a third: a charge of 3 shows 0, 2 shows 34, 1 shows 67 and
    // an empty prop 100.
    float mask;  // percentage of the charge missing
    // Differs from the value stored before just when the charge becomes full; both counters then
    // start again from 0.
    const char* nowStored;
    int nowBet;
    int nowRuns;
};

class ChargeTest : public PropTest, public ::testing::WithParamInterface<ChargeCase> {};

// A partial charge is shown but not stored: 540 coins and 31 runs draw the mask at 34, while the
// store keeps "0" and both counters, so later bets add to them. An empty prop that is not owned,
// or one stored as "-1", does not charge even with 800 coins and 99 runs.
TEST_P(ChargeTest, TheMaskShowsTheChargeAndAnOwnedEmptyPropChargesAtCreation) {
    const ChargeCase& c = GetParam();
    store().setStringForKey("GameTools", c.stored);
    store().setBoolForKey("isGameToolhave", c.owned);
    store().setIntegerForKey("GameTimes", c.runs);
    Game::setCoinAndDiamonds("YaZhuTotalGameTool", c.bet);
    open(0, 300);
    EXPECT_FLOAT_EQ(mask(), c.mask);
    EXPECT_EQ(flashShown(), c.mask == 0);
    EXPECT_EQ(store().getStringForKey("GameTools"), c.nowStored);
    EXPECT_EQ(Game::getCoinAndDiamonds("YaZhuTotalGameTool"), c.nowBet);
    EXPECT_EQ(store().getIntegerForKey("GameTimes"), c.nowRuns);
}

// Level 0: a full charge takes 800 coins bet and more than 60 runs.
INSTANTIATE_TEST_SUITE_P(
    Charges, ChargeTest,
    ::testing::Values(ChargeCase{"NewPlayerFull", "3", false, 0, 0, 0, "3", 0, 0},
                      ChargeCase{"TwoLeft", "2", true, 0, 0, 34, "2", 0, 0},
                      ChargeCase{"OneLeft", "1", true, 0, 0, 67, "1", 0, 0},
                      ChargeCase{"Spent", "-1", true, 800, 99, 100, "-1", 800, 99},
                      ChargeCase{"EmptyNotOwned", "0", false, 800, 99, 100, "0", 800, 99},
                      ChargeCase{"OwnedRecharged", "0", true, 800, 61, 0, "3", 0, 0},
                      ChargeCase{"OwnedTooFewRuns", "0", true, 800, 60, 34, "0", 800, 60},
                      ChargeCase{"OwnedTwoThirds", "0", true, 540, 31, 34, "0", 540, 31},
                      ChargeCase{"OwnedOneThird", "0", true, 300, 0, 67, "0", 300, 0},
                      ChargeCase{"OwnedLittle", "0", true, 260, 99, 100, "0", 260, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropTest, APlainResultAddsTheRoundsBetTowardTheNextCharge) {
    store().setStringForKey("GameTools", "0");
    store().setBoolForKey("isGameToolhave", true);
    store().setIntegerForKey("GameTimes", 70);
    // Ten coins short of the 800 for a full charge, with 70 runs already enough. The mask
    // therefore starts at 34, two steps charged, and the bet of 10 below completes the third.
    Game::setCoinAndDiamonds("YaZhuTotalGameTool", 790);
    open(0, 300);
    EXPECT_FLOAT_EQ(mask(), 34);
    bet(7, 10);
    steerTo(1, {0, 0, 290, 1});
    press(Game::kStartTag);
    runUntilIdle();
    EXPECT_FLOAT_EQ(mask(), 0);
    EXPECT_TRUE(flashShown());
    // The recharge happens during play, without reopening the machine, and uses up both counters.
    EXPECT_EQ(store().getStringForKey("GameTools"), "3");
    EXPECT_EQ(Game::getCoinAndDiamonds("YaZhuTotalGameTool"), 0);
    EXPECT_EQ(store().getIntegerForKey("GameTimes"), 0);
}

struct SpendCase {
    const char* name;
    const char* charge;
    bool firstUse;  // "isGameTooltrue"
    float mask;
    const char* left;
    // The prop stays on while charges are left: going from 3 to 2 keeps it on, going from 1 to 0
    // switches it off.
    bool stillOn;
    int bonusRuns;  // granted at the chance lamp, 0 when any count will do
};

class SpendTest : public PropTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(SpendTest, ARunUnderThePropStopsOnAChanceLampAndSpendsACharge) {
    const SpendCase& c = GetParam();
    store().setStringForKey("GameTools", c.charge);
    store().setBoolForKey("isGameToolUseing", true);
    store().setBoolForKey("isGameTooltrue", c.firstUse);
    open(0, 300);
    bet(7);
    // Leaves just the sounds of this run, so the bonus runs can be counted by their sound below.
    sounds_.clear();
    press(Game::kStartTag);
    EXPECT_TRUE(board::isChanceLamp(game_->model().stopLamp()));
    EXPECT_EQ(game_->model().firstPropUse(), c.firstUse);
    // Read straight after the press, before any frame runs on: the charge is spent when the run
    // starts, so leaving the machine during the run does not give it back.
    EXPECT_EQ(store().getStringForKey("GameTools"), c.left);
    EXPECT_EQ(store().getBoolForKey("isGameToolUseing"), c.stillOn);
    // The mask follows a moment after the stored charge, so it is read after a short run of
    // frames.
    run(0.2);
    EXPECT_FLOAT_EQ(mask(), c.mask);
    EXPECT_FALSE(flashShown());

    runUntilIdle(120);
    if (c.bonusRuns > 0) {
        // The sound plays once for each bonus run, so five plays stand for the five runs of the
        // free first use.
        EXPECT_EQ(soundTimes("slot/m2.wav").size(), static_cast<size_t>(c.bonusRuns));
    }
    if (c.firstUse) {
        // The free first use ends with its last bonus run.
        EXPECT_FALSE(game_->model().firstPropUse());
        // During the free use the store holds "-1". It has to end as "0", since "-1" would keep an
        // owned prop from charging again.
        EXPECT_EQ(store().getStringForKey("GameTools"), "0");
        EXPECT_FALSE(store().getBoolForKey("isGameToolUseing"));
        EXPECT_FALSE(store().getBoolForKey("isGameTooltrue"));
    }
}

INSTANTIATE_TEST_SUITE_P(Spends, SpendTest,
                         ::testing::Values(SpendCase{"FullCharge", "3", false, 34, "2", true, 0},
                                           SpendCase{"LastCharge", "1", false, 100, "0", false, 0},
                                           SpendCase{"FreeFirstUse", "3", true, 100, "-1", false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
