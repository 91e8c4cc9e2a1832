// Leaving the machine: the back key's wallet reports, and coins that must
// survive a reload of the wallet while they are still flying.
#include "game_fixture.h"

namespace gametest {
namespace {

class LeaveTest : public GameTest {};

// One visit to the stake 10 room, which is left with 1000 coins. The share is the text expected in
// the report.
struct RoomLeaveCase {
    const char* name;
    const char* entered;  // the balance the room was entered with
    int caiJinWin;
    const char* share;
};

class RoomLeaveTest : public LeaveTest, public ::testing::WithParamInterface<RoomLeaveCase> {};

TEST_P(RoomLeaveTest, LeavingARoomReportsATenthOfTheLossAsTheJackpotShare) {
    const RoomLeaveCase& c = GetParam();
    // Both figures replace what SetUp put there and are set before the room opens, as if the
    // player had come in with them.
    Hall::initgoldnumber = c.entered;
    Game::CaiJinWin = c.caiJinWin;
    open(10, 1000);
    runner_.key(eng::Key::Back);
    run(0.5);
    EXPECT_EQ(calls(std::string("BackData 1000 ") + c.share + " 10 0 0"), 1);
    EXPECT_EQ(calls("SendLog balance coins 1000 stored 1000 diamonds 0 stored 0"), 1);
    // The prize is cleared once it is reported, so a later visit cannot count it again.
    EXPECT_EQ(Game::CaiJinWin, 0);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game", "Hall"));
}

// A loss of 2234 - 1000 = 1234 gives 1234 / 10 = 123, and a prize figure of -500 turns that into
// -377. After a gain there is no tenth, so only the -50 remains. An entry balance that is no
// number counts as no loss.
INSTANTIATE_TEST_SUITE_P(Shares, RoomLeaveTest,
                         ::testing::Values(RoomLeaveCase{"Lost1234", "2234", 0, "123"},
                                           RoomLeaveCase{"LostWithAJackpotPrize", "2234", -500, "-377"},
                                           RoomLeaveCase{"WonCoins", "400", -50, "-50"},
                                           RoomLeaveCase{"EnteredWithTextThatIsNoNumber", "abc", 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

class StandAloneLeaveTest : public LeaveTest, public ::testing::WithParamInterface<bool> {};

// The report carries the balance, a share of 0 and stake 1. Without network both calls are
// dropped, but the scene still changes.
TEST_P(StandAloneLeaveTest, LeavingStandAlonePlayReportsOnlyWithNetwork) {
    const bool online = GetParam();
    jnihost::NetStatue = online;
    open(0, 300);
    runner_.key(eng::Key::Back);
    run(0.5);
    EXPECT_EQ(calls("BackData 300 0 1 0 0"), online ? 1 : 0);
    EXPECT_EQ(calls("SendLog send log"), online ? 1 : 0);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game", "Main"));
}

INSTANTIATE_TEST_SUITE_P(Network, StandAloneLeaveTest, ::testing::Bool());

TEST_F(LeaveTest, TheBackKeyLeavesOnceAndNotDuringARun) {
    open(0, 300);
    bet(7);
    press(Game::kStartTag);
    // Pressed while the lamps run, the key must have no effect, neither now nor stored up for the
    // end of the run.
    runner_.key(eng::Key::Back);
    run(1);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game"));
    EXPECT_EQ(calls("SendLog send log"), 0);
    runUntilIdle();
    runner_.key(eng::Key::Back);
    // One frame lets the first press begin the change of scene, so the second one meets a machine
    // that is already leaving.
    runner_.frame();
    runner_.key(eng::Key::Back);  // during the fade
    run(0.5);
    EXPECT_EQ(calls("SendLog send log"), 1);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game", "Main"));
}

// The finger stays down across the change of scene, so the repeat has to be ended by leaving and
// not by a release.
TEST_F(LeaveTest, ABetButtonHeldWhileLeavingBetsNoMore) {
    open(0, 300);
    eng::Node* slot = runner_.findButton(Game::kBetButtonTag + 7);
    ASSERT_NE(slot, nullptr);
    const eng::Vec2 finger = eng::headless::Runner::centreOf(slot);  // the button goes with the scene
    runner_.touchDown(finger, 0);
    run(0.25);
    runner_.key(eng::Key::Back);
    runner_.frame();
    // Read one frame after the key, when leaving has begun. Any later bet would make the balance
    // differ from the one in the report.
    const std::string reported = Game::mygoldnumber;
    const size_t bets = soundTimes("slot/bet.wav").size();
    run(1);
    EXPECT_EQ(soundTimes("slot/bet.wav").size(), bets);
    EXPECT_EQ(Game::mygoldnumber, reported);
    EXPECT_EQ(calls("BackData " + reported + " 0 1 0 0"), 1);
    runner_.touchUp(finger, 0);
}

// The run starts with 297 coins stored and the win adds 12. The report and the wallet must both
// say 309 although the coins had not landed when the key was pressed.
TEST_F(LeaveTest, CoinsStillFlyingAreReportedAndKeptWhenLeaving) {
    open(0, 300);
    bet(7, 3);
    steerTo(6, {0, 0, 297, 1});
    press(Game::kStartTag);
    // Long enough for the round to settle and short enough for the coins to be still flying; the
    // test means nothing outside that span.
    run(7.1);  // settled: 12 coins in the air
    ASSERT_EQ(win(), "12");
    runner_.key(eng::Key::Back);
    run(3);
    EXPECT_EQ(calls("BackData 309 0 1 0 0"), 1);
    EXPECT_EQ(walletCoins(), 309);
    EXPECT_EQ(Game::mygoldnumber, "309");
}

// The shown balance is 297 + 12 - 1 = 308, while the wallet keeps 309 because a bet is stored only
// when its run starts. Leaving reports the wallet's 309, so the unplayed unit is not lost.
TEST_F(LeaveTest, ABetDuringTheCoinFlightNeitherLosesTheWinNorStoresTheBet) {
    open(0, 300);
    bet(7, 3);
    steerTo(6, {0, 0, 297, 1});
    press(Game::kStartTag);
    run(7.1);
    bet(2);  // a fresh round: the shown win goes back to 0
    ASSERT_EQ(win(), "0");
    // Gives the flight time to end, so the landing coins are added to a balance that the new bet
    // has already reduced.
    run(3);
    EXPECT_EQ(Game::mygoldnumber, "308");
    EXPECT_EQ(walletCoins(), 309) << "an unplayed bet stays in the wallet";
    runner_.key(eng::Key::Back);
    run(0.5);
    EXPECT_EQ(calls("BackData 309 0 1 0 0"), 1);
}

}  // namespace
}  // namespace gametest
