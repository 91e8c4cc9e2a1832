/*
 * Drives the simulated host through the bridge and checks what its answers leave in the shared
 * jnihost data, which the fixture resets before each test. Most tests link a host, make a request
 * through JNImethod or an out-call, and then drain the main-thread queue; the order matters,
 * because answers land at a drain and not during the request. Others call the host directly to
 * check how long an answer is held, in what order answers land, and what happens once the host is
 * gone. The last test carries account changes from one host to the next through the writable
 * directory.
 */
#include "host/sim_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/jnimethod.h"
#include "bridge/outcalls.h"
#include "engine/file_utils.h"
#include "tests/bridge/cases/incall_cases.h"
#include "tests/bridge/cases/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using bridge_test::SimHostTest;
using slothost::HostCall;
using slothost::SimHost;
using slothost::SimServer;

SimServer returningPlayer() {
    SimServer server;
    // The account the in-call tests send, so their expectations serve here.
    server.account = {"1500", "12", "player-7", "30", "3", "5", "200", "1", "2", "6"};
    server.activities = {{"Title A", "Body A", "1"}, {"Title B", "Body B", "2"}};
    server.activitiesUnseen = true;
    server.jackpots = {11, 22, 33};
    // Stock, countdown in milliseconds and level, read back below as Yaocoin, Yaotimes and
    // YaocoinTimes.
    server.tree = {80, 90000, 2};
    server.noticeId = "9";
    server.noticeText = "maintenance tonight";
    server.calendar.today = 1;  // the day after the last visit
    server.updateAvailable = true;
    return server;
}

TEST_F(SimHostTest, StartReportsConnectivityAtTheNextFrame) {
    SimServer offline;
    offline.online = false;
    SimHost host(offline);
    host.start();
    // Still the value from the reset: start() has queued its report but no frame has run.
    EXPECT_TRUE(jnihost::NetStatue);
    drain();
    EXPECT_FALSE(jnihost::NetStatue);
}

TEST_F(SimHostTest, AccountRequestIsAnsweredWithEverythingStartUpReads) {
    SimHost host(returningPlayer());
    attach(host);
    JNImethod::getInternetData("getInfo");
    EXPECT_EQ(jnihost::Usermoney, -1);  // nothing before the next frame
    // A single drain, so the account, activities, jackpots, tree, notice, calendar and update flag
    // must all land in the same frame.
    drain();

    bridge_test::expectAccount("player-7");
    EXPECT_EQ(jnihost::ActLength, 2);
    EXPECT_EQ(jnihost::ActTitle, (std::vector<std::string>{"Title A", "Title B"}));
    EXPECT_EQ(jnihost::ActStyle, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(jnihost::ActYes);
    EXPECT_TRUE(jnihost::NewAct);
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{11, 22, 33}));
    EXPECT_EQ(jnihost::Yaocoin, 80);
    EXPECT_EQ(jnihost::Yaotimes, 90000);
    EXPECT_EQ(jnihost::YaocoinTimes, 2);
    EXPECT_EQ(jnihost::PublicID, "9");
    EXPECT_EQ(jnihost::PublicContent, "maintenance tonight");
    EXPECT_EQ(jnihost::visitedStatue, 1);
    EXPECT_TRUE(jnihost::UpdateFlag);
}

TEST_F(SimHostTest, DefaultServerIsANewAccountWithOneActivity) {
    SimHost host;
    attach(host);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::Usermoney, 300);
    EXPECT_EQ(jnihost::JBstatue, "0");
    EXPECT_GT(jnihost::ActLength, 0);  // the loading scene waits for the list
    // 2 stands for a visit on the same day as the last one; the returning player above, a day
    // later, gets 1.
    EXPECT_EQ(jnihost::visitedStatue, 2);
    EXPECT_EQ(jnihost::PublicID, "0");
    EXPECT_FALSE(jnihost::UpdateFlag);
}

TEST_F(SimHostTest, NoAnswerOfflineOrToOtherRequests) {
    SimServer offline;
    offline.online = false;
    SimHost quiet(offline);
    attach(quiet);
    JNImethod::getInternetData("getInfo");
    SimHost online;
    // This replaces the link, so the first request went to the offline host alone and the next two
    // go to this one. Both hosts live until the drain, so an answer from either would show.
    attach(online);
    JNImethod::getInternetData("somethingElse");
    JNImethod::UMengPoint("1", "1");
    drain();
    EXPECT_EQ(jnihost::Usermoney, -1);
    EXPECT_EQ(jnihost::ActLength, 0);
    EXPECT_EQ(online.calls().size(), 2u);  // still recorded
}

TEST_F(SimHostTest, AcknowledgedCorrectionIsNotSentAgain) {
    SimHost host(returningPlayer());
    attach(host);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::JBstatue, "5");
    // The value handed back is the JBstatue just received. The host then clears the correction,
    // and the second request reports "0" for both fields.
    JNImethod::BackChange("5");
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::JBstatue, "0");
    EXPECT_EQ(jnihost::JBmoney, "0");
}

TEST_F(SimHostTest, HeldAnswerLandsItsFramesAfterAnImmediateOne) {
    for (int held : {-1, 0, 1, 5}) {
        SCOPED_TRACE(held);
        // Reset on each pass; otherwise the "7" of the pass before would satisfy the wait at frame
        // 1.
        jnihost::BuyMoney = "0";
        SimHost host;
        host.sendLater(held, "getBuyCoin", {std::string("7")});
        // A negative hold counts as none: -1 and 0 land at frame 1, 1 at frame 2 and 5 at frame 6.
        EXPECT_EQ(landsAt([] { return jnihost::BuyMoney == "7"; }), std::max(held, 0) + 1);
    }
}

TEST_F(SimHostTest, HeldAnswersKeepTheirOwnCountAndOrder) {
    SimHost host;
    // Counting frames from here, an answer lands one frame after its hold ends: "late" at 5 + 1 =
    // 6. Those given after frame 2 land at 2 + 1 + 1 = 4 for "soon" and 2 + 4 + 1 = 7 for "a" and
    // "b".
    host.sendLater(5, "SendInitMessage", {std::string("late")});
    frames(2);
    // Held later, but for less: it lands first.
    host.sendLater(1, "BroadWinMessage", {std::string("soon")});
    host.sendLater(4, "getBuyCoin", {std::string("a")});
    host.sendLater(4, "getBuyCoin", {std::string("b")});
    frames(2);
    EXPECT_EQ(jnihost::WinMessage, "soon");
    EXPECT_EQ(jnihost::WinMORenMessage, "0");
    frames(1);
    EXPECT_EQ(jnihost::WinMORenMessage, "0");
    frames(1);
    EXPECT_EQ(jnihost::WinMORenMessage, "late");
    EXPECT_EQ(jnihost::BuyMoney, "0");
    frames(1);
    // Both write the same field in frame 7, so the value that remains is the one that landed last.
    EXPECT_EQ(jnihost::BuyMoney, "b") << "held as long, they land in the order given";
}

TEST_F(SimHostTest, AHostGoneBeforeItsAnswersSendsNothing) {
    std::function<void(std::string_view, bridge::InArgs)> send;
    {
        SimHost host;
        host.sendLater(2, "getBuyCoin", {std::string("7")});
        // The sender is copied out so that it outlives the host, which is destroyed at the end of
        // this block with an answer still held.
        send = host.sender();
    }
    send("SendInitMessage", {std::string("after")});
    // More than the three frames the held answer would have needed.
    frames(5);
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_EQ(jnihost::WinMORenMessage, "0");
    EXPECT_TRUE(eng::MainThreadQueue::instance().empty());
}

// A later mode, installed the way the built-in ones are.
void installRankingAnswers(SimHost& host) {
    host.on("getMoreRank", [](SimHost& h, const HostCall&) {
        h.send("sendMorenPaiHangNameAndCoinChargeTotal",
               {std::vector<std::string>{"top"}, std::vector<std::string>{"999"}});
    });
    // The host already answers this request itself; registering the same name again puts this
    // handler in its place.
    host.on("payCoin", [](SimHost& h, const HostCall&) { h.send("getBuyCoin", {std::string("1")}); });
}

TEST_F(SimHostTest, ModesAddTheirOwnAnswers) {
    SimHost host;
    attach(host);
    installRankingAnswers(host);
    JNImethod::getMoreRank("2");
    JNImethod::payCoin("7200", "0");
    JNImethod::loginService("CaiJinGame");
    // The login answer is held for loginFrames and lands one frame later; the immediate answers
    // have landed by then.
    frames(host.server().timing.loginFrames + 1);
    EXPECT_EQ(jnihost::totalmoneyName[0], "top");
    EXPECT_EQ(jnihost::BuyMoney, "1") << "the mode's answer replaces the built-in one";
    EXPECT_TRUE(jnihost::LoginSuccess) << "the other modes still answer";

    // A text where the in-call takes another kind of value: the mismatch ends in a log line, which
    // the fixture's sink keeps for the check.
    host.send("BroadLoginSuccess", {std::string("wrong kind")});
    drain();
    EXPECT_EQ(logs().back(), "simhost: in-call BroadLoginSuccess does not fit its parameters");
}

}  // namespace

// The server keeps what the game changed: a restarted player, with a new
// host, is told the name, sex and head picture the player chose.
TEST_F(SimHostTest, TheAccountsChangesOutliveARestart) {
    // Declared before the hosts, so the directory is removed only after both are gone.
    test::TempDir dir;
    const std::string before = eng::FileUtils::instance().getWritablePath();
    eng::FileUtils::instance().setWritablePath(dir.path());
    {
        SimHost first;
        attach(first);
        putChangeUser("1", "ROSALIND");
        putChangeUser("2", "1");
        putChangeUser("6", "5");
        putChangeUser("4", "2");  // the tree's level is the tree's
    }
    // Built after the first host is destroyed and while the path still points at the temporary
    // directory, so what it knows of the changes comes from what was stored there.
    SimHost restarted;
    attach(restarted);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::UserNameOnly, "ROSALIND");
    EXPECT_EQ(jnihost::MyUserSex, "1");
    EXPECT_EQ(jnihost::UserTou, "5");
    // The path is shared by the whole process, so later tests need the old one back.
    eng::FileUtils::instance().setWritablePath(before);
}
