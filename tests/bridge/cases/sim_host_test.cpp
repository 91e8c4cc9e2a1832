#include "host/sim_host.h"

#include <gtest/gtest.h>

#include "bridge/jnimethod.h"
#include "tests/bridge/cases/host_fixture.h"

namespace {

using slothost::HostCall;
using slothost::SimHost;
using slothost::SimServer;

class SimHostTest : public bridge_test::HostTest {
  protected:
    void attach(SimHost& host) { bridge::setHostLink(&host); }
};

SimServer returningPlayer() {
    SimServer server;
    server.account = {"1234", "17", "player-7", "45", "4", "5", "250", "2", "3", "6"};
    server.activities = {{"Title A", "Body A", "1"}, {"Title B", "Body B", "2"}};
    server.activitiesUnseen = true;
    server.jackpots = {11, 22, 33};
    server.treeCoins = "80";
    server.treeCountdownMs = "90000";
    server.treeShakes = "2";
    server.noticeId = "9";
    server.noticeText = "maintenance tonight";
    server.signIn = "1";
    return server;
}

TEST_F(SimHostTest, StartReportsConnectivityAtTheNextFrame) {
    SimServer offline;
    offline.online = false;
    SimHost host(offline);
    host.start();
    EXPECT_TRUE(jnihost::NetStatue);
    drain();
    EXPECT_FALSE(jnihost::NetStatue);
}

TEST_F(SimHostTest, AccountRequestIsAnsweredWithEverythingStartUpReads) {
    SimHost host(returningPlayer());
    attach(host);
    JNImethod::getInternetData("getInfo");
    EXPECT_EQ(jnihost::Usermoney, -1);  // nothing before the next frame
    drain();

    EXPECT_EQ(jnihost::Usermoney, 1234);
    EXPECT_EQ(jnihost::Usernumber, 17);
    EXPECT_EQ(jnihost::UserNameOnly, "player-7");
    EXPECT_EQ(jnihost::UserDiamonds, 45);
    EXPECT_EQ(jnihost::MyUserVip, "4");
    EXPECT_EQ(jnihost::JBstatue, "5");
    EXPECT_EQ(jnihost::JBmoney, "250");
    EXPECT_EQ(jnihost::MyUserSex, "2");
    EXPECT_EQ(jnihost::MyUserYaoDengJi, "3");
    EXPECT_EQ(jnihost::UserTou, "6");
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
}

TEST_F(SimHostTest, DefaultServerIsANewAccountWithOneActivity) {
    SimHost host;
    attach(host);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::Usermoney, 300);
    EXPECT_EQ(jnihost::JBstatue, "0");
    EXPECT_GT(jnihost::ActLength, 0);  // the loading scene waits for the list
    EXPECT_EQ(jnihost::visitedStatue, 2);
    EXPECT_EQ(jnihost::PublicID, "0");
}

TEST_F(SimHostTest, NoAnswerOfflineOrToOtherRequests) {
    SimServer offline;
    offline.online = false;
    SimHost quiet(offline);
    attach(quiet);
    JNImethod::getInternetData("getInfo");
    SimHost online;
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
    JNImethod::BackChange("5");
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_EQ(jnihost::JBstatue, "0");
    EXPECT_EQ(jnihost::JBmoney, "0");
}

TEST_F(SimHostTest, ModesAddTheirOwnAnswers) {
    SimHost host;
    attach(host);
    host.on("loginService", [](SimHost& h, const HostCall&) { h.send("BroadLoginSuccess", {true}); });
    JNImethod::loginService("CaiJinGame");
    drain();
    EXPECT_TRUE(jnihost::LoginSuccess);

    host.send("BroadLoginSuccess", {std::string("wrong kind")});
    drain();
    EXPECT_EQ(logs().back(), "simhost: in-call BroadLoginSuccess does not fit its parameters");
}

}  // namespace
