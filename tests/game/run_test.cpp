// The lamp run: the light's steps and their waits, the four blinks, and the
// start press rules.
#include "game_fixture.h"

namespace gametest {
namespace {

struct RunCase {
    const char* name;
    int fromLamp;  // where the light stands; -1 for a scene's first run
    int stopLamp;
    std::vector<double> waits;  // between the step sounds, in order
};

std::vector<double> repeat(double wait, int times) {
    return std::vector<double>(times, wait);
}
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RunTimingTest : public GameTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTimingTest, StepsWaitAsTheLightSlowsThenBlinksFourTimes) {
    const RunCase& c = GetParam();
    open(0, 300);
    bet(7);
    if (c.fromLamp >= 0) {
        // As a previous run left it: stopped there, finishing its lap first.
        game_->runLamp = c.fromLamp;
        game_->runPhase = 4;
    }
    steerTo(c.stopLamp, {0, 0, 299, 1});
    sounds_.clear();
    press(Game::kStartTag);
    run(20);

    const std::vector<double> steps = soundTimes("slot/m5.wav");
    ASSERT_EQ(steps.size(), c.waits.size() + 1);  // the last step finds the stop
    for (size_t i = 0; i < c.waits.size(); ++i) EXPECT_NEAR(steps[i + 1] - steps[i], c.waits[i], 1e-6) << i;
    const std::vector<double> blinks = soundTimes("slot/m1.ogg");
    ASSERT_EQ(blinks.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(blinks[i], steps.back() + 0.4 * static_cast<double>(i), 1e-6);
    EXPECT_EQ(game_->runLamp, c.stopLamp);
    EXPECT_FALSE(game_->model().spinning());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunTimingTest,
    ::testing::Values(RunCase{"FirstRunToLamp0", -1, 0, repeat(0.05, 44)},
                      RunCase{"From18To10", 18, 10,
                              repeat(0.05, 4) + repeat(0.05, 44) + repeat(0.05, 5) + repeat(0.4, 2) +
                                  repeat(0.8, 3)},
                      RunCase{"FirstRunToLamp2", -1, 2, repeat(0.05, 44) + repeat(0.8, 2)},
                      RunCase{"FirstRunToLamp21", -1, 21,
                              repeat(0.05, 44) + repeat(0.05, 16) + repeat(0.4, 2) + repeat(0.8, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTimingTest, ALapOf44StepsTakesExactly2point2Seconds) {
    open(0, 300);
    bet(7);
    steerTo(0, {0, 0, 299, 1});
    sounds_.clear();
    press(Game::kStartTag);
    run(10);
    const std::vector<double> steps = soundTimes("slot/m5.wav");
    ASSERT_EQ(steps.size(), 45u);
    EXPECT_NEAR(steps.back() - steps.front(), 2.2, 1e-9);
}

class StartTest : public GameTest {};

TEST_F(StartTest, WithoutBetsTheStartPressOnlyToasts) {
    open(0, 300);
    press(Game::kStartTag);
    run(1);
    EXPECT_EQ(calls("ShowToast " + TextTable::text("PressGold")), 1);
    EXPECT_FALSE(game_->model().spinning());
    EXPECT_EQ(Game::getCoinAndDiamonds("PlayTimes"), 0);
}

TEST_F(StartTest, StoresTheBalanceCountsTheRunAndSendsTheFirstRunEventOnce) {
    open(1, 300);
    bet(7, 2);
    EXPECT_EQ(walletCoins(), 300);  // bets are taken in memory first
    press(Game::kStartTag);
    EXPECT_TRUE(game_->model().spinning());
    EXPECT_EQ(walletCoins(), 300 - 2);
    EXPECT_EQ(Game::getCoinAndDiamonds("PlayTimes"), 1);
    EXPECT_EQ(store().getIntegerForKey("GameTimes"), 1);
    runUntilIdle();
    press(Game::kStartTag);  // the same bets again
    runUntilIdle();
    EXPECT_EQ(calls("UMengPoint 4 7"), 1);
    EXPECT_EQ(Game::getCoinAndDiamonds("PlayTimes"), 2);
}

TEST_F(StartTest, APlayCountPastTheLimitStartsAgainAt100) {
    Game::setCoinAndDiamonds("PlayTimes", 1000001);
    store().setIntegerForKey("GameTimes", 40);
    open(0, 300);
    bet(7);
    press(Game::kStartTag);
    EXPECT_EQ(Game::getCoinAndDiamonds("PlayTimes"), 100);
    EXPECT_EQ(store().getIntegerForKey("GameTimes"), 0);
}

TEST_F(StartTest, PressesWhileTheLightRunsOrBlinksAreIgnored) {
    open(0, 300);
    bet(7);
    steerTo(5, {0, 0, 299, 1});
    press(Game::kStartTag);
    // The menu is locked, and a start that still reaches the scene is turned away.
    eng::RefPtr<eng::Node> start(eng::Node::create());
    start->setTag(Game::kStartTag);
    // Lamp 5 is reached at 5.4 s: laps until 2.2 s, then the approach, then the blinks.
    double at = 0;
    for (double when : {1.0, 3.0, 6.0}) {
        run(when - at);
        at = when;
        EXPECT_EQ(runner_.findButton(Game::kStartTag), nullptr);
        game_->menuCallback(start);
    }
    runUntilIdle();
    EXPECT_EQ(Game::getCoinAndDiamonds("PlayTimes"), 1);
    EXPECT_EQ(soundTimes("slot/m1.ogg").size(), 4u);
}

}  // namespace
}  // namespace gametest
