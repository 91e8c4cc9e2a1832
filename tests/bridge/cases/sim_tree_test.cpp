// The simulated host's money tree on virtual time and its calendar for the
// daily sign-in.
#include <gtest/gtest.h>

#include "bridge/jnimethod.h"
#include "bridge/outcalls.h"
#include "engine/clock.h"
#include "host/sim_host.h"
#include "tests/bridge/cases/sim_fixture.h"

namespace {

using bridge_test::SimHostTest;
using slothost::SimHost;
using slothost::SimServer;

class SimTreeTest : public SimHostTest {
  protected:
    void TearDown() override {
        eng::setNow(0);
        SimHostTest::TearDown();
    }
    // The tree the host reports when the game asks for it at `seconds`.
    void askAt(SimHost& host, double seconds) {
        eng::setNow(eng::secondsToTicks(seconds));
        JNImethod::StartYaoTimes("begin");
        frames(host.server().timing.treeFrames + 1);  // held, then landing at the next frame
    }
};

TEST_F(SimTreeTest, TheStockGrowsEveryTenMinutesUpToTheLimit) {
    struct Case {
        double seconds;
        int stock, countdownMs;
    };
    // Level 0: 4 a step, up to 20.
    const Case cases[] = {{0, 0, 600000},    {599, 0, 1000},     {600, 4, 600000},
                          {1500, 8, 300000}, {3000, 20, 600000}, {36000, 20, 600000}};
    SimHost host;
    attach(host);
    for (const Case& c : cases) {
        askAt(host, c.seconds);
        EXPECT_EQ(jnihost::Yaocoin, c.stock) << c.seconds;
        EXPECT_EQ(jnihost::Yaotimes, c.countdownMs) << c.seconds;
    }
}

TEST_F(SimTreeTest, AShakeEmptiesTheTreeAndALevelBoughtGrowsFaster) {
    SimServer server;
    server.tree = {20, 600000, 0};
    SimHost host(server);
    attach(host);
    JNImethod::setYaoCoin("600", "1");
    askAt(host, 0);
    EXPECT_EQ(jnihost::Yaocoin, 0);
    EXPECT_EQ(jnihost::YaocoinTimes, 1);
    putChangeUser("4", "2");  // level 2: 12 a step
    askAt(host, 600);
    EXPECT_EQ(jnihost::Yaocoin, 12);
}

TEST_F(SimTreeTest, ASessionDaysAfterTheLastVisitFindsTheSignInAndTheTreeMovedOn) {
    struct Case {
        int days;
        int visited;
        int stock;
    };
    // Days since the last visit: none, one, more; a night fills the tree.
    const Case cases[] = {{0, 2, 0}, {1, 1, 20}, {2, 3, 20}, {9, 3, 20}};
    for (const Case& c : cases) {
        SimHost host;
        host.startDaysLater(c.days);
        attach(host);
        JNImethod::getInternetData("getInfo");
        drain();
        EXPECT_EQ(jnihost::visitedStatue, c.visited) << c.days;
        EXPECT_EQ(jnihost::Yaocoin, c.stock) << c.days;
        EXPECT_EQ(jnihost::YaocoinTimes, 0) << c.days;
    }
}

TEST_F(SimTreeTest, ANewDayContinuesTheRunWithAFullTreeAndNewShakes) {
    SimServer server;
    server.tree = {0, 600000, 2};
    SimHost host(server);
    attach(host);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::visitedStatue, 2);
    host.nextDay();
    drain();
    EXPECT_EQ(jnihost::visitedStatue, 1);
    EXPECT_EQ(jnihost::Yaocoin, 20);
    EXPECT_EQ(jnihost::YaocoinTimes, 0);
    host.nextDay();
    host.nextDay();  // each day is reported as it comes: the run goes on
    drain();
    EXPECT_EQ(jnihost::visitedStatue, 1);
}

}  // namespace
