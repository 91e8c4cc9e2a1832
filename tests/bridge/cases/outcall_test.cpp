/*
 * Checks the outgoing half of the bridge against a host that records what it receives. The fixture
 * attaches that host, a test makes calls through the game's wrappers, and the recorded method
 * names and texts are compared with what was passed. Other tests cover the order of disk writes
 * and host calls, null texts, calls made from inside an observer, and the bridge with no host
 * attached.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bridge/outcalls.h"
#include "engine/store.h"
#include "host/scripted_host.h"
#include "tests/bridge/cases/host_fixture.h"
#include "tests/bridge/cases/outcall_cases.h"
#include "tests/support/temp_dir.h"

namespace {

using bridge_test::argumentsFor;
using bridge_test::outCallCases;
using slothost::HostCall;
using slothost::ScriptedHost;

class OutCallTest : public bridge_test::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        bridge::setHostLink(&host_);
    }
    ScriptedHost host_;
};

TEST_F(OutCallTest, EveryCallReachesTheHostWithItsTextsInOrder) {
    for (const auto& c : outCallCases()) {
        // The rows share one host, so the record is emptied to let the size check count this row's
        // call alone.
        host_.clearCalls();
        const auto args = argumentsFor(c);
        c.make(args);
        ASSERT_EQ(host_.calls().size(), 1u) << c.method;
        EXPECT_EQ(host_.calls()[0].method, c.method);
        EXPECT_EQ(host_.calls()[0].args, args) << c.method;
    }
}

TEST_F(OutCallTest, CasesCoverEveryKnownOutCallWithItsArity) {
    std::set<std::string> covered;
    for (const auto& c : outCallCases()) {
        const bridge::OutCallInfo* info = bridge::findOutCall(c.method);
        ASSERT_NE(info, nullptr) << c.method;
        EXPECT_EQ(info->argumentCount, c.argumentCount) << c.method;
        covered.insert(c.method);
    }
    // The loop above finds rows the bridge does not know; this one finds bridge entries without a
    // row.
    for (const auto& info : bridge::outCalls()) EXPECT_TRUE(covered.count(info.method)) << info.method;
}

TEST_F(OutCallTest, WhatAFrameStoredIsOnDiskBeforeTheHostHearsOfIt) {
    test::TempDir dir;
    eng::UserDefault& store = eng::UserDefault::open(dir.path());
    store.setStringForKey("InternetMoney", "300");
    store.flush();
    std::string onDisk;
    // The observer reads the file while the host is being told, so onDisk keeps that moment's
    // content. Reading it after endFrame would also pass if the write came too late.
    host_.setObserver([&](const HostCall&) { onDisk = test::readFile(dir.file("UserDefault.xml")); });
    eng::UserDefault::beginFrame();
    store.setStringForKey("InternetMoney", "4300");  // a payment credited ...
    store.flush();
    JNImethod::BackData("4300", "0", "1", "0", "0");  // ... and reported in the same frame
    eng::UserDefault::endFrame();
    EXPECT_NE(onDisk.find("4300"), std::string::npos) << "the host was told before the disk had it";
}

TEST_F(OutCallTest, NullTextsAreSentEmpty) {
    mpayCoin(nullptr, "0");
    ASSERT_EQ(host_.calls().size(), 1u);
    EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{"", "0"}));
}

TEST_F(OutCallTest, ObserverSeesEachCallEvenOneMadeFromInsideIt) {
    std::vector<std::string> seen;
    host_.setObserver([&](const HostCall& call) {
        seen.push_back(call.method);
        // The nested UMengPoint enters the observer again but does not match this test, so the
        // recursion stops after one level.
        if (call.method == "payCoin") JNImethod::UMengPoint("8", "6");
    });
    JNImethod::payCoin("1000", "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"payCoin", "UMengPoint"}));
    ASSERT_EQ(host_.calls().size(), 2u);
    EXPECT_EQ(host_.calls()[0].args, (std::vector<std::string>{"1000", "0"}));
}

TEST_F(OutCallTest, WithoutAHostCallsAreDroppedWithoutTheirArguments) {
    bridge::setHostLink(nullptr);
    JNImethod::BackputChargeData("13800138000", "10", "5");
    EXPECT_TRUE(host_.calls().empty());
    ASSERT_EQ(logs().size(), 1u);
    // The whole line is compared, so an argument text appearing in it would fail the test.
    EXPECT_EQ(logs()[0], "warning: host: no host attached, BackputChargeData dropped");
}

}  // namespace
