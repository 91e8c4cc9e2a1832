// Banker mode's round clock, tick by tick.
#include "banker/round_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A countdown of N shows N down to 1, ticks over its last five seconds,
// reports on even seconds and starts the run one second after 1 was shown.
TEST(Countdown, EverySecondOfARound) {
    struct Case {
        int before;
        int shown;
        bool runSound, voice, seedFirst, runStarts, report;
    };
    const Case cases[] = {
        {0, -1, false, false, false, true, false},  // a countdown of 0: the run at once, no digit
        {1, 1, true, false, false, false, true},    {2, 2, true, false, false, false, false},
        {5, 5, true, false, false, false, true},    {6, 6, false, true, false, false, false},
        {11, 11, false, true, false, false, true},  {16, 16, false, true, true, false, false},
        {17, 17, false, false, false, false, true}, {100, -1, false, false, false, false, false},
        {-3, -1, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        int countdown = c.before;
        const banker::CountdownTick t = banker::countdownTick(countdown);
        EXPECT_EQ(countdown, c.before - 1);
        EXPECT_EQ(t.shown, c.shown) << c.before;
        EXPECT_EQ(t.runSound, c.runSound) << c.before;
        EXPECT_EQ(t.voice, c.voice) << c.before;
        EXPECT_EQ(t.seedFirst, c.seedFirst) << c.before;
        EXPECT_EQ(t.runStarts, c.runStarts) << c.before;
        EXPECT_EQ(t.report, c.report) << c.before;
    }
}

TEST(Waits, TheJoinWaitEndsAfterSixteenTicksAndCountsAgain) {
    int ticks = 0;
    std::vector<int> overAt;
    for (int k = 1; k <= 40; ++k) {
        if (banker::joinWaitOver(ticks)) overAt.push_back(k);
    }
    EXPECT_EQ(overAt, (std::vector<int>{16, 32}));
    int later = 10;  // a later visit goes on from where an earlier wait stopped
    EXPECT_FALSE(banker::joinWaitOver(later));
    for (int k = 0; k < 4; ++k) banker::joinWaitOver(later);
    EXPECT_EQ(later, 15);
    EXPECT_TRUE(banker::joinWaitOver(later));
}

TEST(Waits, TheNextRoundIsAskedForEveryFifteenSecondsAndGivenUpAtSeventyFive) {
    int ticks = 0;
    std::vector<std::string> heard;
    for (int k = 1; k <= 1500; ++k) {
        const banker::RoundWait w = banker::roundWaitTick(ticks);
        if (w == banker::RoundWait::AskAgain) heard.push_back("ask " + std::to_string(k));
        if (w == banker::RoundWait::GiveUp) heard.push_back("give up " + std::to_string(k));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"ask 300", "ask 600", "ask 900", "ask 1200", "give up 1500"}));
    EXPECT_EQ(ticks, 0);
}

TEST(Seat, AnswersByRank) {
    EXPECT_EQ(banker::seatAnswer(0), banker::SeatAnswer::None);
    EXPECT_EQ(banker::seatAnswer(-2), banker::SeatAnswer::NotEnoughCoins);
    EXPECT_EQ(banker::seatAnswer(-1), banker::SeatAnswer::ServiceFailed);
    EXPECT_EQ(banker::seatAnswer(3), banker::SeatAnswer::Queued);
    EXPECT_EQ(banker::seatAnswer(-7), banker::SeatAnswer::Queued) << "any other value is a place";
}

}  // namespace
