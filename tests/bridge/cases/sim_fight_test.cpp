// The simulated banker server: what it answers, and that one seed gives one session.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "banker/banker_round.h"
#include "bridge/jnimethod.h"
#include "bridge/outcalls.h"
#include "host/sim_host.h"
#include "tests/bridge/cases/sim_fixture.h"

namespace {

using bridge_test::SimHostTest;
using slothost::SimHost;
using slothost::SimServer;

// The waits in the tests below are computed from these figures: two seconds of betting make 120
// frames at 60 a second. Passing 0 players leaves the test's own bets as the only ones on the
// table, which a test needs when it computes the banker's result.
SimServer table(int players = 3) {
    SimServer server;
    server.banker.bettingSeconds = 2;
    server.banker.simulatedPlayers = players;
    server.banker.timesFrames = 5;
    return server;
}

class SimFightTest : public SimHostTest {
  protected:
    // Joins and waits for the join data.
    void join(SimHost& host) {
        // The host is linked before the login, so that the login reaches this host and not one
        // from an earlier session.
        attach(host);
        // A marker the join data overwrites. Without it, a "2" left by an earlier join in the same
        // test would end the wait at its first frame.
        jnihost::fightInfors[1] = "-1";
        JNImethod::loginService("Fight");
        ASSERT_GT(landsAt([] { return jnihost::fightInfors[1] != "-1"; }), 0);
    }
    // Asks for the next round and waits for its time; the stop value it brings.
    int nextRound() {
        // Cleared first, so that only the answer to this request can end the wait, not the flag of
        // the round before.
        jnihost::TimeFlag = false;
        GetTimes("times");
        // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions returning
        // void. If the wait runs out, the value returned is the one from before the request.
        EXPECT_GT(landsAt([] { return jnihost::TimeFlag; }), 0);
        return jnihost::getScore(jnihost::fightInfors[5]);
    }
    // Past the betting and the banker's result.
    static void throughBetting(const SimServer& server) { frames(server.banker.bettingSeconds * 60 + 50); }
};

TEST_F(SimFightTest, JoinsWithTheHouseAsBankerAndARoundTime) {
    SimHost host(table());
    join(host);
    EXPECT_EQ(jnihost::ZhuangOwn, "2");
    EXPECT_EQ(jnihost::fightInfors[1], "2");
    EXPECT_EQ(jnihost::fightInfors[2], "House");
    const int stop = nextRound();
    EXPECT_EQ(jnihost::fightInfors[1], "2");
    EXPECT_TRUE(jnihost::PlayNewFlag) << "the round's text goes to the announcement";
    EXPECT_GE(stop, 0);
}

TEST_F(SimFightTest, TheHouseKeepsItsLevelAndSexFromTheJoinToItsNextTurn) {
    SimHost host(table());
    join(host);
    // Copied now, because later rounds write to the same host data.
    const std::string level = jnihost::fightInfors[7], sex = jnihost::fightInfors[9];
    throughBetting(table());
    jnihost::ZhuangNew = false;
    nextRound();
    ASSERT_TRUE(jnihost::ZhuangNew) << "the house takes its next turn";
    EXPECT_EQ(jnihost::ZhuangOwn, "2");
    EXPECT_EQ(jnihost::ZhuangDengji, level);
    EXPECT_EQ(jnihost::ZhuangSex, sex);
}

TEST_F(SimFightTest, StopsAreServerValuesOnlyWithEverySpecialAndOneSeedOneSession) {
    auto session = [this](std::uint32_t seed) {
        SimServer server = table();
        server.banker.seed = seed;
        SimHost host(server);
        join(host);
        // The stop that came with the join is the first entry, so a session holds 501 stops.
        std::vector<int> stops{jnihost::getScore(jnihost::fightInfors[5])};
        for (int round = 0; round < 500; ++round) stops.push_back(nextRound());
        mexitFight("out");
        frames(200);
        return stops;
    };
    // Host data is not reset between the sessions, so equal lists also show that leftovers from
    // one do not change the next.
    const std::vector<int> first = session(7);
    EXPECT_EQ(session(7), first);
    EXPECT_NE(session(8), first);
    std::set<int> specials;
    for (int stop : first) {
        EXPECT_TRUE(stop >= 0 && stop <= 27 && stop != 9 && stop != 14 && stop != 20) << stop;
        // Stops 22 to 27 are the specials; the set drops repeats, so a size of six means each came
        // up at least once.
        if (stop >= 22) specials.insert(stop);
    }
    EXPECT_EQ(specials.size(), 6u);
}

TEST_F(SimFightTest, TheBankerWinsWhatTheTableLosesAtTheStop) {
    SimServer server = table(0);
    SimHost host(server);
    join(host);
    sendFightYaFend("0", "0", "0", "0", "0", "0", "10", "20");  // orange and apple
    throughBetting(server);
    banker::Bets bets{0, 0, 0, 0, 0, 0, 10, 20};
    const int stop = jnihost::getScore(jnihost::fightInfors[5]);
    // The player staked 10 + 20 = 30, and the banker keeps that less the payout: a payout of 80
    // would leave -50.
    const banker::Coins expected = 30 - banker::payout(banker::planStop(stop, false), bets);
    EXPECT_EQ(jnihost::getScore(jnihost::ZhuangSta), expected) << "stop " << stop;
    EXPECT_FALSE(jnihost::ZhuangEverOwn) << "the house's result is not the player's";
    EXPECT_EQ(jnihost::fruits[0], 20) << "the totals list the apple column first";
    EXPECT_EQ(jnihost::fruits[1], 10);
}

TEST_F(SimFightTest, TheSeatQueueGrantsTheSeatAfterItsRoundsAndARefusalSaysWhy) {
    SimServer server = table(0);
    SimHost host(server);
    join(host);
    GetZhuang("ann", "500");
    frames(1);
    EXPECT_EQ(jnihost::ZhuangRank, "-2");
    EXPECT_EQ(jnihost::lowcoin, "The seat needs 10000 coins");

    GetZhuang("ann", "20000");
    frames(1);
    EXPECT_EQ(jnihost::ZhuangRank, "2");
    std::vector<std::string> owners;
    // The house keeps the first round after the request, and ann holds the seat in the second and
    // third.
    for (int round = 0; round < 3; ++round) {
        nextRound();
        owners.push_back(jnihost::ZhuangOwn);
    }
    EXPECT_EQ(owners, (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_TRUE(jnihost::FirstTimesOwn);
    EXPECT_EQ(jnihost::ZhuangName, "ann");
    EXPECT_EQ(jnihost::ZhuangCoin, "20000");
}

TEST_F(SimFightTest, APlayerBankerWithoutCoinsGoesBankruptAndTheHouseTakesOver) {
    SimServer server = table(0);
    SimHost host(server);
    join(host);
    GetZhuang("ann", "20000");
    frames(1);
    nextRound();
    // The second round is the one that seats ann, as in the queue test above.
    nextRound();
    ASSERT_EQ(jnihost::ZhuangOwn, "1");
    // Sent before the betting ends, so the round's result finds the player banker with no coins.
    SendUserCoin("0");
    throughBetting(server);
    EXPECT_TRUE(jnihost::BaoZhuangSta);
    EXPECT_TRUE(jnihost::ZhuangEverOwn);
    nextRound();
    EXPECT_EQ(jnihost::ZhuangOwn, "2");
}

TEST_F(SimFightTest, LeavingEndsTheRoundsAndChatLinesComeBack) {
    SimServer server = table();
    SimHost host(server);
    join(host);
    SendlocalChatmsg("HI");
    ASSERT_GT(landsAt([] { return jnihost::NewMes; }), 0);
    EXPECT_EQ(jnihost::ChatMsgs.back(), "sim00001: HI");
    EXPECT_TRUE(jnihost::ChatFlag);

    mexitFight("out");
    // Any totals sent after leaving would overwrite the -1. The wait below, 2 * 60 + 100 = 220
    // frames, outlasts a whole betting time.
    jnihost::fruits.fill(-1);
    // Called directly, since nextRound() expects a time to arrive and here none may.
    GetTimes("times");
    frames(server.banker.bettingSeconds * 60 + 100);
    EXPECT_FALSE(jnihost::TimeFlag);
    EXPECT_EQ(jnihost::fruits[0], -1) << "no totals after leaving";
}

}  // namespace
