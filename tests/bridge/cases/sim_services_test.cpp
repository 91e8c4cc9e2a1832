// What the simulated host answers to the service screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/jnimethod.h"
#include "engine/file_utils.h"
#include "engine/texture.h"
#include "host/sim_host.h"
#include "tests/bridge/cases/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using bridge_test::SimHostTest;
using slothost::SimHost;
using slothost::SimServer;

TEST_F(SimHostTest, EachRankingRequestBringsItsList) {
    SimHost host;
    attach(host);
    // Each request asks for one list and drains before looking. The text "600" in moneyTotal is
    // what stands there beforehand, so it must survive request "2" and give way after request "1".
    JNImethod::getMoreRank("2");
    drain();
    EXPECT_NE(jnihost::totalmoneyTotal[0], "3050");
    EXPECT_EQ(jnihost::moneyTotal[0], "600") << "only the list asked for";
    JNImethod::getMoreRank("0");
    drain();
    EXPECT_NE(jnihost::CoinTotal[0], "980000");
    JNImethod::getMoreRank("1");
    drain();
    EXPECT_NE(jnihost::moneyTotal[0], "600");
    EXPECT_NE(jnihost::imei[0], "0") << "the richest list comes along";
}

TEST_F(SimHostTest, PicturesAreWrittenAsPngsThenReported) {
    test::TempDir dir;
    eng::FileUtils::instance().setWritablePath(dir.path());
    SimServer server;
    // One activity has a plain picture name, one a name that climbs out of the directory, and one
    // no picture; only one.png is expected to load afterwards.
    server.activities = {{"a", "", "1", "one.png"}, {"b", "", "1", "../escape.png"}, {"c", "", "1", ""}};
    SimHost host(server);
    attach(host);
    JNImethod::getLocalActPic("ActPic");
    // Held that many frames, then landing at the next drain.
    EXPECT_EQ(landsAt([] { return jnihost::PicStatue; }), server.timing.pictureFrames + 1);
    const auto pixels = eng::loadPixels(dir.file("one.png"));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 100);
    // The host writes plain names only, never outside the directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path().parent_path() /
                                         "escape.png"));
}

TEST_F(SimHostTest, ExchangesAreConfirmedOnlineWhileTheServerConfirmsThem) {
    const struct {
        bool online;
        bool confirms;
        bool confirmed;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + (c.confirms ? ", confirming" : ""));
        SimServer server;
        server.online = c.online;
        server.confirmExchanges = c.confirms;
        {
            // The host lives only inside this block, so it is gone before the flag below is reset
            // and before the next case builds its own.
            SimHost host(server);
            attach(host);
            JNImethod::BackputChargeData("13812345678", "10", "90");
            EXPECT_EQ(landsAt([] { return jnihost::ChargeSuccess; }, 200),
                      c.confirmed ? server.timing.exchangeFrames + 1 : 0);
        }
        // The flag is a global that outlives the host. Left true by the first case, it would make
        // the offline case look confirmed.
        jnihost::ChargeSuccess = false;
    }
}

TEST_F(SimHostTest, AClaimedRewardIsGoneFromTheNextStartUp) {
    SimHost host;
    attach(host);
    // Two rewards are needed: after one is claimed, rewards[0] must still exist for the
    // comparisons below.
    ASSERT_EQ(host.server().rewards.size(), 2u);
    // This has to be a copy, taken before the claim, because rewards[0] names a different reward
    // afterwards.
    const std::string first = host.server().rewards[0].serial;
    JNImethod::cleanActNum(first);
    JNImethod::getInternetData("getInfo");
    drain();
    EXPECT_TRUE(jnihost::ActDetailStatue);
    // Comparing with a list of exactly one serial also shows that the claimed reward was not
    // reported beside the remaining one.
    EXPECT_EQ(jnihost::ActDetailBianHao, (HostTextList{host.server().rewards[0].serial}));
    EXPECT_NE(jnihost::ActDetailBianHao[0], first);
    EXPECT_EQ(jnihost::ActsPICS.size(), host.server().activities.size());
}

}  // namespace
