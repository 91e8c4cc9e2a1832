// Exact timing of timers and actions: the frame loop's event order.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::Ticks;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr Ticks kFrame = eng::kTicksPerFrame;
// Whole ticks keep the times exact: a second is 60000 ticks, so a sixtieth of a second is 1000 and
// ms(50) is 3000, or three frames.
constexpr Ticks ms(int milliseconds) {
    return Ticks{milliseconds} * 60;
}

class TimingTest : public EngineTest {};

// One link: wait 0.05 s, then start the next link.
void startLink(eng::Node* node, int& links, std::vector<Ticks>& times) {
    // The call-back keeps references to links and times, so both must outlive the whole chain. The
    // next link starts from inside the call-back of the last one, and the count of 44 ends the
    // recursion.
    node->runAction(eng::Sequence::create(DelayTime::create(0.05f), CallFunc::create([node, &links, &times] {
                                              ++links;
                                              times.push_back(eng::now());
                                              if (links < 44) startLink(node, links, times);
                                          })));
}

// Each link takes 50 ms, or three frames, so 44 links need 132 frames. After 131 frames 43 are
// done. If a link began at the frame after its call-back instead of at the call-back's own time,
// the chain would fall behind by a frame per link.
TEST_F(TimingTest, ChainOfCallBacksAddsNoFramePerLink) {
    int links = 0;
    std::vector<Ticks> times;
    startLink(layer_, links, times);
    runner_.runFrames(131);
    EXPECT_EQ(links, 43);
    runner_.runFrames(1);
    ASSERT_EQ(links, 44);
    for (int k = 0; k < 44; ++k) EXPECT_EQ(times[k], ms(50) * (k + 1)) << "link " << k;
    EXPECT_EQ(times.back(), ms(2200));
}

// The repeat value counts the runs after the first, so 3 gives four runs. A delay of zero means
// that the first run comes after one interval.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    double runFor;  // seconds
    std::vector<Ticks> expected;
};

class TimerTimes : public TimingTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTimes, FireAtExactTimes) {
    const TimerCase& c = GetParam();
    std::vector<Ticks> fired;
    // The test records the engine time inside the call-back, not after the frame, so times that
    // lie between two frame ends can be checked exactly.
    layer_->schedule(
        "t", [&](float) { fired.push_back(eng::now()); }, c.interval, c.repeat, c.delay);
    runner_.runSeconds(c.runFor);
    EXPECT_THAT(fired, ElementsAreArray(c.expected));
    // A timer with a limited count must remove itself after its last run; one that repeats forever
    // stays scheduled.
    if (c.repeat != eng::kRepeatForever) {
        EXPECT_FALSE(layer_->isScheduled("t"));
    }
}

// With a delay, the delay replaces the first interval: 1.0 s and then 0.2 s gives 1000 and 1200
// ms. Interval zero means once per frame. The 10 ms interval is shorter than a frame, so its runs
// at 20 and 30 ms both fall inside the second frame.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTimes,
    ::testing::Values(
        TimerCase{"IntervalFirstRunsOneIntervalLater",
                  1.0f,
                  eng::kRepeatForever,
                  0,
                  3.5,
                  {ms(1000), ms(2000), ms(3000)}},
        TimerCase{"RepeatCountRunsOneMoreTime", 0.5f, 3, 0, 5, {ms(500), ms(1000), ms(1500), ms(2000)}},
        TimerCase{"DelayThenInterval", 0.2f, 1, 1.0f, 5, {ms(1000), ms(1200)}},
        TimerCase{"OnceAfterDelay", 0, 0, 0.3f, 2, {ms(300)}},
        TimerCase{"IntervalZeroRunsEachFrame", 0, 2, 0, 1, {kFrame, 2 * kFrame, 3 * kFrame}},
        TimerCase{"OffFrameIntervalKeepsExactTimes", 0.01f, 2, 0, 1, {ms(10), ms(20), ms(30)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingTest, ScheduleOnceMemberFunctionAndCallBackParameter) {
    struct Ticker : eng::Layer {
        std::vector<float> dts;
        void tick(float dt) { dts.push_back(dt); }
    };
    auto* ticker = eng::createWithInit<Ticker>();
    layer_->addChild(ticker);
    // The member function itself is the key for isScheduled. Repeat 1 gives two runs, and each
    // gets the interval of 0.25 s as its dt, not the length of a frame.
    ticker->schedule(&Ticker::tick, 0.25f, 1);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    runner_.runSeconds(1);
    EXPECT_THAT(ticker->dts, ElementsAre(0.25f, 0.25f));
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
}

TEST_F(TimingTest, TimersOfANodeOutsideTheSceneWaitAndKeepTheirTimeLeft) {
    // The node has no parent for part of the test, so this reference is what keeps it alive.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    std::vector<Ticks> fired;
    node->schedule(
        "t", [&](float) { fired.push_back(eng::now()); }, 1.0f);
    runner_.runSeconds(2);
    EXPECT_TRUE(fired.empty());
    layer_->addChild(node);  // enters at 2 s: the full second is still to run
    runner_.runSeconds(1.5);
    EXPECT_THAT(fired, ElementsAre(ms(3000)));
    // Without clean-up the timer survives the removal. It last ran at 3 s, so half a second of its
    // interval is used up; the rest runs from 5 s on and the next call comes at 5.5 s.
    node->removeFromParentAndCleanup(false);  // leaves at 3.5 s with 0.5 s left
    runner_.runSeconds(1.5);
    layer_->addChild(node);  // back at 5 s
    runner_.runSeconds(1);
    EXPECT_THAT(fired, ElementsAre(ms(3000), ms(5500)));
}

TEST_F(TimingTest, TimerMayUnscheduleOrRescheduleItselfInItsCallBack) {
    std::vector<Ticks> fired;
    layer_->schedule(
        "self",
        [&](float) {
            fired.push_back(eng::now());
            // On its second run the timer replaces itself under the same key while its own
            // call-back is still running. The new call-back stores negative times, so the list
            // shows which of the two ran.
            if (fired.size() == 2) {
                layer_->schedule(
                    "self", [&](float) { fired.push_back(-eng::now()); }, 0.5f);
            }
        },
        0.1f);
    // The new interval counts from 0.2 s, which gives 0.7 and 1.2 s. The next run would be at 1.7
    // s, after the end of this wait.
    runner_.runSeconds(1.3);
    // Rescheduled at 0.2 s: from then every 0.5 s with the new call-back.
    EXPECT_THAT(fired, ElementsAre(ms(100), ms(200), -ms(700), -ms(1200)));
    layer_->unschedule("self");
    int runs = 0;
    layer_->schedule(
        "gone",
        [&](float) {
            ++runs;
            // Unscheduling from inside the call-back must stop the timer for good, so a full
            // second still gives a single run.
            layer_->unschedule("gone");
        },
        0.1f);
    runner_.runSeconds(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(layer_->isScheduled("gone"));
}

TEST_F(TimingTest, WorkStartedInsideAFrameCompletesInThatFrameWhenDue) {
    std::vector<Ticks> events;
    // A timer at 10 ms starts a 4 ms wait and a 2 ms timer: both due at
    // 14 ms and 12 ms, inside the first frame (which ends at 16.7 ms).
    layer_->scheduleOnce(
        "start",
        [&](float) {
            events.push_back(eng::now());
            // This wait is started first but is due last. The expected order 10, 12, 14 shows that
            // events inside a frame run by due time, not by the order in which they were started.
            layer_->runAction(eng::Sequence::create(DelayTime::create(0.004f),
                                                    CallFunc::create([&] { events.push_back(eng::now()); })));
            layer_->scheduleOnce(
                "inner", [&](float) { events.push_back(eng::now()); }, 0.002f);
        },
        0.01f);
    runner_.frame();
    EXPECT_THAT(events, ElementsAre(ms(10), ms(12), ms(14)));
}

TEST_F(TimingTest, SequenceOfCallBacksRunsInOrderInOneEvent) {
    std::vector<std::string> order;
    std::vector<Ticks> times;
    auto note = [&](const char* what) {
        return CallFunc::create([&order, &times, what] {
            order.push_back(what);
            times.push_back(eng::now());
        });
    };
    // The zero delay takes no time of its own, so the move starts at 0 and ends at 100 ms. The two
    // call-backs on each side of it share one time stamp. The closing nullptr is accepted as an
    // end mark.
    layer_->runAction(eng::Sequence::create(note("a"), note("b"), DelayTime::create(0),
                                            eng::MoveBy::create(0.1f, {10, 0}), note("c"), note("d"),
                                            nullptr));
    runner_.frame();
    EXPECT_THAT(order, ElementsAre("a", "b"));
    // Six frames in all make exactly 100 ms, so the move ends and the last two call-backs run in
    // the sixth.
    runner_.runFrames(5);
    EXPECT_THAT(order, ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(times, ElementsAre(0, 0, ms(100), ms(100)));
    EXPECT_EQ(layer_->getPositionX(), 10);
}

TEST_F(TimingTest, ActionEndsExactlyAfterItsDurationWithItsFinalState) {
    Ticks doneAt = -1;
    eng::Vec2 seen;
    layer_->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, {100, 40}), CallFunc::create([&] {
                                                doneAt = eng::now();
                                                // Reads the position inside the call-back, which
                                                // proves that the move has set its final state
                                                // before the next part of the sequence starts.
                                                seen = layer_->getPosition();
                                            })));
    runner_.runFrames(15);
    EXPECT_EQ(layer_->getPosition(), eng::Vec2(50, 20));  // halfway at 0.25 s
    runner_.runFrames(15);
    EXPECT_EQ(doneAt, ms(500));
    EXPECT_EQ(seen, eng::Vec2(100, 40));
    EXPECT_EQ(layer_->numberOfRunningActions(), 0u);
}

TEST_F(TimingTest, RepeatRunsExactlyNTimes) {
    std::vector<Ticks> fired;
    // The fifth round ends at 500 ms. The wait goes on to 2 s to show that no sixth round follows
    // and that the action has been removed.
    layer_->runAction(
        eng::Repeat::create(eng::Sequence::create(DelayTime::create(0.1f),
                                                  CallFunc::create([&] { fired.push_back(eng::now()); })),
                            5));
    runner_.runSeconds(2);
    EXPECT_THAT(fired, ElementsAre(ms(100), ms(200), ms(300), ms(400), ms(500)));
    EXPECT_EQ(layer_->numberOfRunningActions(), 0u);
}

TEST_F(TimingTest, RepeatForeverKeepsItsPeriodUntilStopped) {
    std::vector<Ticks> fired;
    eng::Action* forever = eng::RepeatForever::create(eng::Sequence::create(
        DelayTime::create(0.25f), CallFunc::create([&] { fired.push_back(eng::now()); })));
    layer_->runAction(forever);
    runner_.runSeconds(1.1);
    EXPECT_THAT(fired, ElementsAre(ms(250), ms(500), ms(750), ms(1000)));
    // The action is stopped through its pointer, which is usable here because it is still running.
    // A further second must then add nothing to the four recorded times.
    layer_->stopAction(forever);
    runner_.runSeconds(1);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(TimingTest, SpawnRunsItsPartsSideBySide) {
    Ticks called = -1;
    layer_->runAction(eng::Spawn::create(
        eng::MoveBy::create(1.0f, {60, 0}),
        eng::Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { called = eng::now(); }))));
    runner_.runSeconds(0.5);
    EXPECT_EQ(called, ms(500));
    EXPECT_EQ(layer_->getPositionX(), 30);
    // The spawn counts as one running action. It stays until its longest part ends, so the shorter
    // sequence finishing at 0.5 s does not remove it.
    EXPECT_EQ(layer_->numberOfRunningActions(), 1u);
    runner_.runSeconds(0.5);
    EXPECT_EQ(layer_->getPositionX(), 60);
    EXPECT_EQ(layer_->numberOfRunningActions(), 0u);
}

TEST_F(TimingTest, ActionsOfANodeOutsideTheSceneWaitForItToEnter) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    // Running an action on a node outside the scene is allowed, but its clock starts on entry:
    // half a second after addChild the move is at 30, although 1.5 s have passed.
    node->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    runner_.runSeconds(1);
    EXPECT_EQ(node->getPositionX(), 0);
    layer_->addChild(node);
    runner_.runSeconds(0.5);
    EXPECT_EQ(node->getPositionX(), 30);
}

}  // namespace
}  // namespace enginetest
