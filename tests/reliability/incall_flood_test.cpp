// Host in-calls from other threads while the game runs frames: nothing torn,
// nothing lost that must run, and a flood held to a bounded queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bridge/incalls.h"
#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/scene.h"

namespace {

using bridge::deliverInCall;
using bridge::InArgs;
using eng::MainThreadQueue;

// A sanitizer build runs the same flood, smaller; SLOT_FLOOD_CALLS sets the
// count of calls a thread sends for a longer run.
#ifdef SLOT_SANITIZER_BUILD
constexpr int kDefaultCalls = 10000;
#else
constexpr int kDefaultCalls = 100000;
#endif
const int kCallsPerThread = [] {
    const char* set = std::getenv("SLOT_FLOOD_CALLS");
    const int n = set ? std::atoi(set) : 0;
    return n > 0 ? n : kDefaultCalls;
}();
constexpr int kThreads = 4;
constexpr int kActivityEvery = 500;  // one cumulative call in so many

// Every in-call method that is not cumulative may hold one waiting task.
std::size_t keyedMethods() {
    std::size_t n = 0;
    for (const auto& call : bridge::inCalls()) n += !call.cumulative;
    return n;
}

class FloodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([](const std::string&) {});  // a line for every number the host sends
        eng::Director::instance().reset();
        MainThreadQueue::instance().drain();
        jnihost::reset();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        MainThreadQueue::instance().drain();
        jnihost::reset();
        eng::setLogSink(nullptr);
    }
};

// Call k of the flood: three in-calls whose fields all carry k, so a frame can
// tell a torn value from a whole one.
void sendNumbered(int k, std::atomic<int>& activitiesTaken) {
    const std::string n = std::to_string(k);
    ASSERT_TRUE(deliverInCall("YaoSendCoin", {n, n, n}));
    ASSERT_TRUE(deliverInCall("goOnActivityUser", {n, n, "u" + n, n, n, n, n, n, n, n, n}));
    ASSERT_TRUE(deliverInCall("getBuyCoin", {n}));
    if (k % kActivityEvery == 0) {
        const std::vector<std::string> one = {"t" + n};
        if (deliverInCall("sendActivitys",
                          {one, std::vector<std::string>{"c" + n}, std::vector<std::string>{"s"}}))
            ++activitiesTaken;
    }
}

// What a scene reads each frame, checked whole.
void expectWhole() {
    const int k = jnihost::Yaocoin;
    ASSERT_EQ(jnihost::Yaotimes, k);
    ASSERT_EQ(jnihost::YaocoinTimes, k);
    const int user = jnihost::Usermoney;
    if (user == -1) return;  // no account call has run yet
    ASSERT_EQ(jnihost::Usernumber, user);
    ASSERT_EQ(jnihost::UserDiamonds, user);
    ASSERT_EQ(jnihost::UserNameOnly, "u" + std::to_string(user));
    ASSERT_EQ(jnihost::JBmoney, std::to_string(user));
    ASSERT_EQ(jnihost::ActTitle.size(), jnihost::ActContent.size());
}

TEST_F(FloodTest, FourHostThreadsWhileTheGameRunsFrames) {
    eng::headless::Runner runner;
    eng::Scene* scene = eng::Scene::create();
    int frames = 0;
    std::size_t longest = 0;
    scene->schedule(
        "read host data",
        [&](float) {
            ++frames;
            longest = std::max(longest, MainThreadQueue::instance().size());
            expectWhole();
        },
        0);
    eng::Director::instance().runWithScene(scene);

    std::atomic<int> activitiesTaken{0};
    std::atomic<int> running{kThreads};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t, &activitiesTaken, &running] {
            for (int i = 0; i < kCallsPerThread; ++i) sendNumbered(t * kCallsPerThread + i, activitiesTaken);
            --running;
        });
    }
    while (running > 0 && !HasFatalFailure()) runner.frame();
    for (std::thread& host : hosts) host.join();
    runner.frame();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_GT(frames, 1);
    EXPECT_LE(longest, keyedMethods() + MainThreadQueue::kCapacity);
    // The very last call of one of the threads is what stays.
    const int last = jnihost::Yaocoin;
    EXPECT_EQ((last + 1) % kCallsPerThread, 0) << last;
    EXPECT_EQ(jnihost::BuyMoney, std::to_string(last));
    // Every cumulative call that was taken ran once.
    EXPECT_EQ(jnihost::ActTitle.size(), static_cast<std::size_t>(activitiesTaken.load()));
    EXPECT_GT(activitiesTaken.load(), 0);
}

TEST_F(FloodTest, RepeatedCallsWaitAsOneAndTheLatestWins) {
    // 400 000 calls of one method in a normal build.
    for (int k = 1; k <= kThreads * kCallsPerThread; ++k)
        ASSERT_TRUE(deliverInCall("getBuyCoin", {std::to_string(k)}));
    ASSERT_TRUE(deliverInCall("NetStatue", {true}));
    ASSERT_TRUE(deliverInCall("getBuyCoin", {std::string("4000")}));
    EXPECT_EQ(MainThreadQueue::instance().size(), 2u);
    MainThreadQueue::instance().drain();
    EXPECT_EQ(jnihost::BuyMoney, "4000");
    EXPECT_TRUE(jnihost::NetStatue);
    EXPECT_TRUE(MainThreadQueue::instance().empty());
}

TEST_F(FloodTest, CallsThatMustAllRunAreRefusedOnceTheQueueIsFull) {
    std::vector<std::string> logged;
    eng::setLogSink([&](const std::string& line) {
        if (line.find("MainThreadQueue") != std::string::npos) logged.push_back(line);
    });
    const InArgs activity = {std::vector<std::string>{"t"}, std::vector<std::string>{"c"},
                             std::vector<std::string>{"s"}};
    std::size_t taken = 0, refused = 0;
    for (std::size_t k = 0; k < MainThreadQueue::kCapacity + 100; ++k) {
        (deliverInCall("sendActivitys", activity) ? taken : refused) += 1;
    }
    // Calls that replace what came before still get in.
    EXPECT_TRUE(deliverInCall("getBuyCoin", {std::string("7")}));
    EXPECT_EQ(taken, MainThreadQueue::kCapacity);
    EXPECT_EQ(refused, 100u);
    EXPECT_EQ(MainThreadQueue::instance().size(), MainThreadQueue::kCapacity + 1);

    MainThreadQueue::instance().drain();
    EXPECT_EQ(jnihost::ActTitle.size(), MainThreadQueue::kCapacity);
    EXPECT_EQ(jnihost::BuyMoney, "7");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("100 tasks refused"), std::string::npos) << logged[0];
    // Drained, it takes them again.
    EXPECT_TRUE(deliverInCall("sendActivitys", activity));
}

TEST(MainThreadQueue, AKeyedTaskTakesTheTurnOfItsLatestPost) {
    auto& queue = MainThreadQueue::instance();
    std::string ran;
    const int a = 0, b = 0;
    queue.post(&a, [&] { ran += "a1 "; });
    queue.post([&] { ran += "plain "; });
    queue.post(&b, [&] { ran += "b "; });
    queue.post(&a, [&] { ran += "a2 "; });
    queue.post(&a, [&] {
        ran += "a3 ";
        queue.post(&a, [&] { ran += "next "; });  // posted while draining: the next drain
    });
    EXPECT_EQ(queue.size(), 3u);
    queue.drain();
    EXPECT_EQ(ran, "plain b a3 ");
    queue.drain();
    EXPECT_EQ(ran, "plain b a3 next ");
}

}  // namespace
