// What the simulated host answers to the lobby and the machine scenes.
#include <gtest/gtest.h>

#include "bridge/jnimethod.h"
#include "host/sim_host.h"
#include "tests/bridge/cases/sim_fixture.h"

namespace {

using bridge_test::SimHostTest;
using slothost::SimHost;
using slothost::SimServer;

SimServer quickServer() {
    SimServer server;
    // The values are assigned by position, so they depend on the order of the timing fields. Small
    // holds keep the tests to a few frames: an answer held for 2 frames lands at the third.
    server.timing = {3, 3, 2};
    return server;
}

TEST_F(SimHostTest, LoginIsAnsweredForTheRoomHallOnline) {
    struct Case {
        const char* mode;
        bool online;
        bool loggedIn;
    };
    const Case cases[] = {
        {"CaiJinGame", true, true},
        {"CaiJinGame", false, false},
        {"Fight", true, false},  // banker mode's own answers come with it
        {"Hall", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.online ? " online" : " offline"));
        // The flag is global and the first row sets it, so without this reset the offline row
        // would start out logged in.
        jnihost::LoginSuccess = false;
        SimServer server = quickServer();
        server.online = c.online;
        SimHost host(server);
        // Each row has its own host, and this moves the bridge to it; it has to come before the
        // row's first out-call.
        attach(host);
        JNImethod::loginService(c.mode);
        frames(3);
        EXPECT_FALSE(jnihost::LoginSuccess) << "the login takes its time";
        frames(10);
        EXPECT_EQ(jnihost::LoginSuccess, c.loggedIn);
        EXPECT_EQ(host.server().loggedIn, c.loggedIn);
    }
    // This reads only the last log line, so the "Hall" row has to stay at the end of the table.
    EXPECT_EQ(logs().back(), "warning: simhost: loginService for unknown mode 'Hall' is not answered");
}

TEST_F(SimHostTest, DefaultLineNamesTheRoomAndItsJackpot) {
    SimHost host(quickServer());
    attach(host);
    JNImethod::getMessageInit("10", "50000");
    // "0" is the value before any line has arrived, so a different text marks the arrival.
    EXPECT_EQ(landsAt([] { return jnihost::WinMORenMessage != "0"; }), 3);
    EXPECT_EQ(jnihost::WinMORenMessage,
              "The stake-10 jackpot stands at 50000 coins: the luck lamp takes a tenth of it.");
}

TEST_F(SimHostTest, DefaultLineIsNotSentOfflineOrForAMalformedRequest) {
    SimServer offline = quickServer();
    offline.online = false;
    // This host stays alive to the end of the test, so an answer it wrongly queued would still
    // land in the frames drained below.
    SimHost quiet(offline);
    attach(quiet);
    JNImethod::getMessageInit("1", "5000");
    SimHost online(quickServer());
    attach(online);
    // The typed wrapper takes both texts, so a request with one text has to go through callHost.
    bridge::callHost("getMessageInit", {"10"});
    frames(10);
    EXPECT_EQ(jnihost::WinMORenMessage, "0");
    EXPECT_EQ(logs().back(), "simhost: getMessageInit takes a stake and a jackpot; not answered");
}

// Starts each test with a player who is already logged in, since notices are relayed only after
// the login.
class WinRelay : public SimHostTest {
  protected:
    void SetUp() override {
        SimHostTest::SetUp();
        attach(host_);
        JNImethod::loginService("CaiJinGame");
        frames(10);
        // A fatal failure in SetUp keeps the test body from running, so a broken login is reported
        // here and not as a missing broadcast.
        ASSERT_TRUE(jnihost::LoginSuccess);
    }
    SimHost host_{quickServer()};
};

TEST_F(WinRelay, NoticesComeBackAsBroadcastsToEveryone) {
    struct Case {
        std::vector<std::string> notice;
        const char* broadcast;
    };
    // The texts of a notice are its kind, stake, coins, player name and one more number. Kind 24
    // uses the stake, coins and name; kind 23 uses the stake and name and leaves its 117 out; kind
    // 25 uses the name and takes the 20 yuan from the last text.
    const Case cases[] = {
        {{"24", "10", "1500", "Lucky Lu", "0"}, "Lucky Lu won 1500 coins in the stake-10 room!"},
        {{"23", "100", "0", "sim00001", "117"}, "sim00001 is on a double-up streak in the stake-100 room!"},
        {{"25", "0", "0", "sim00001", "20"}, "sim00001 exchanged diamonds for a 20 yuan phone credit!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broadcast);
        // Left set by the previous row, the flag would make landsAt return 1 before this row's
        // broadcast arrived.
        jnihost::WinMessageLog = false;
        bridge::callHost("sendPrice", c.notice);
        EXPECT_EQ(landsAt([] { return jnihost::WinMessageLog; }), 3);
        EXPECT_EQ(jnihost::WinMessage, c.broadcast);
    }
}

TEST_F(WinRelay, OtherNoticesAndMalformedOnesAreNotBroadcast) {
    bridge::callHost("sendPrice", {"99", "10", "1500", "Lucky Lu", "0"});
    // The log is read before any frame is drained, so the notice has to be turned down within the
    // call itself.
    EXPECT_EQ(logs().back(), "simhost: sendPrice of kind '99' is not broadcast");
    bridge::callHost("sendPrice", {"24", "10", "1500"});
    EXPECT_EQ(logs().back(), "simhost: sendPrice takes five texts; not relayed");
    frames(10);
    EXPECT_FALSE(jnihost::WinMessageLog);
}

TEST_F(WinRelay, NothingIsRelayedOnceThePlayerLeftTheHall) {
    mexitFight("out");
    // The same notice is broadcast to a player who is logged in, so the silence here comes from
    // having left.
    JNImethod::sendPrice("24", "10", "1500", "Lucky Lu", "0");
    frames(10);
    EXPECT_FALSE(jnihost::WinMessageLog);
    EXPECT_FALSE(host_.server().loggedIn);
}

TEST_F(SimHostTest, NoticesBeforeTheLoginAreNotRelayed) {
    SimHost host(quickServer());
    attach(host);
    JNImethod::sendPrice("24", "10", "1500", "Lucky Lu", "0");
    frames(10);
    EXPECT_FALSE(jnihost::WinMessageLog);
}

TEST_F(SimHostTest, ExitClosesTheApplicationAtTheNextFrame) {
    bool exited = false;
    jnihost::exitHandler = [&] { exited = true; };
    SimHost host;
    attach(host);
    JNImethod::exitGameApp("");
    // The exit waits in the main-thread queue, so the code that asked for it returns before the
    // application closes.
    EXPECT_FALSE(exited);
    drain();
    EXPECT_TRUE(exited);
}

TEST_F(SimHostTest, ReportsAreRecordedAndNotAnswered) {
    SimHost host;
    attach(host);
    JNImethod::BackData("1200", "0", "10", "5", "2");
    JNImethod::SendLog("send log");
    JNImethod::UMengPoint("8", "25");
    JNImethod::UMengGamePay("6", "3", "2");
    JNImethod::feedback("");
    JNImethod::Update("1");
    JNImethod::setNewActNo("");
    // Answers reach the game through this queue, so finding it empty right after the calls shows
    // that nothing is pending, without waiting any frames.
    EXPECT_TRUE(eng::MainThreadQueue::instance().empty());
    ASSERT_EQ(host.calls().size(), 7u);
    EXPECT_EQ(host.calls()[0].method, "BackData");
    EXPECT_EQ(host.calls()[0].args, (std::vector<std::string>{"1200", "0", "10", "5", "2"}));
    EXPECT_EQ(host.calls()[6].method, "setNewActNo");
}

}  // namespace
