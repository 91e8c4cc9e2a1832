// The director: frame order, keys, scene changes with the fade, ending.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/main_queue.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

using eng::Director;
using eng::Ticks;
using ::testing::ElementsAre;

// Checks when the director does things, by comparing logged events and their clock readings with
// exact tick counts. Probe layers note keys and life-cycle calls, and the tests queue input or
// scene changes, step the runner and read the logs. A tick is 1/60000 s, so ms multiplies by 60
// and a 1/60 s frame is 1000 ticks. Events therefore land on whole frames, such as ms(50) = 3000
// ticks after three frames. A probe that must be read after its scene has gone is held in a
// RefPtr.
constexpr Ticks ms(int milliseconds) {
    return Ticks{milliseconds} * 60;
}

// Records keys and its life cycle with the times they happened.
class Probe : public eng::Layer {
  public:
    ENG_CREATE_FUNC(Probe)
    std::vector<std::string> log;
    // Runs parallel to log: times[i] is the clock reading for log[i], which holds because note
    // appends to both.
    std::vector<Ticks> times;

    void keyBackClicked() override { note("back"); }
    void keyMenuClicked() override { note("menu"); }
    void onEnter() override {
        Layer::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        note("shown");
    }
    // Notes first and calls the base last, the mirror of onEnter, so the entry is made before the
    // base class does its part of the exit.
    void onExit() override {
        note("exit");
        Layer::onExit();
    }
    void note(const std::string& what) {
        log.push_back(what);
        times.push_back(eng::now());
    }
};

// The layer becomes the first child, which is where the scene observer in the fade test looks for
// it.
eng::Scene* sceneWith(eng::Node* layer) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, KeysReachEveryKeypadEnabledLayerUntilDisabled) {
    // The outside probe gets no parent, so its RefPtr is what keeps it alive past the end of the
    // first frame.
    eng::RefPtr<Probe> a(Probe::create()), b(Probe::create()), outside(Probe::create());
    layer_->addChild(a);
    layer_->addChild(b);
    for (Probe* p : {a.get(), b.get(), outside.get()}) p->setKeypadEnabled(true);
    runner_.key(eng::Key::Back);
    runner_.key(eng::Key::Menu);
    runner_.frame();
    b->setKeypadEnabled(false);
    runner_.key(eng::Key::Back);
    runner_.frame();
    EXPECT_THAT(a->log, ElementsAre("enter", "shown", "back", "menu", "back"));
    EXPECT_THAT(b->log, ElementsAre("enter", "shown", "back", "menu"));
    EXPECT_TRUE(outside->log.empty());  // not in the running scene
}

TEST_F(DirectorTest, InputIsHandledAtTheFrameStartAfterTheMainQueue) {
    auto* probe = Probe::create();
    probe->setKeypadEnabled(true);
    layer_->addChild(probe);
    runner_.runFrames(3);
    bool drained = false;
    eng::MainThreadQueue::instance().post([&] { drained = true; });
    probe->schedule(
        "t", [&](float) { probe->note("timer"); }, 0, 0);
    runner_.key(eng::Key::Back);
    EXPECT_FALSE(drained);
    runner_.frame();
    EXPECT_TRUE(drained);
    EXPECT_THAT(probe->log, ElementsAre("enter", "shown", "back", "timer"));
    // Three frames put the clock at 3000 ticks. The key is handled there, before the clock moves,
    // while the timer in the same frame already sees 4000.
    EXPECT_THAT(probe->times, ElementsAre(0, 0, ms(50), ms(50) + eng::kTicksPerFrame));
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtOnceAndExitsTheOldOneWhenDone) {
    eng::RefPtr<Probe> oldLayer(Probe::create());  // outlives its scene
    layer_->addChild(oldLayer);
    std::vector<std::string> observed;
    Director::instance().addSceneObserver(
        [&](eng::Scene* s) { observed.push_back(s->getChildren()[0]->className()); });

    auto* next = Probe::create();
    std::vector<Ticks> ticks;
    // Set before the layer is running, so the interval counts from the moment it enters, not from
    // this call. Entering at 1000 ticks, it fires at 7000 and 13000, which also shows that timers
    // run during the fade.
    next->schedule(
        "tick", [&](float) { ticks.push_back(eng::now()); }, 0.1f);
    auto* menu = eng::Menu::create();
    // With the menu at the origin, the item's position is also its place on the screen, so a tap
    // at (100, 100) hits it.
    menu->setPosition(0, 0);
    int presses = 0;
    auto* item = eng::MenuItemImage::create(picture(80, 40), "", [&](eng::Ref*) { ++presses; });
    item->setPosition(100, 100);
    menu->addChild(item);
    next->addChild(menu);
    eng::Scene* incoming = sceneWith(next);
    Director::instance().replaceScene(eng::TransitionFade::create(0.2f, incoming));
    EXPECT_THAT(observed, ElementsAre("Probe"));

    // The switch happens at the end of this first frame (1/60 s).
    const Ticks start = eng::kTicksPerFrame;
    runner_.frame();
    EXPECT_TRUE(Director::instance().isTransitionRunning());
    EXPECT_THAT(next->log, ElementsAre("enter"));
    runner_.tap({100, 100});  // ignored during the fade
    runner_.runSeconds(0.3);
    EXPECT_EQ(Director::instance().getRunningScene(), incoming);
    EXPECT_THAT(oldLayer->log, ElementsAre("enter", "shown", "exit"));
    EXPECT_EQ(oldLayer->times[2], start + ms(200));
    EXPECT_THAT(next->log, ElementsAre("enter", "shown"));
    EXPECT_EQ(next->times[1], start + ms(200));
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0], start + ms(100));
    EXPECT_EQ(ticks[1], start + ms(200));
    EXPECT_EQ(presses, 0);
    runner_.tap({100, 100});
    EXPECT_EQ(presses, 1);
}

TEST_F(DirectorTest, KeysDuringAFadeAreIgnored) {
    auto* next = Probe::create();
    next->setKeypadEnabled(true);
    Director::instance().replaceScene(eng::TransitionFade::create(0.2f, sceneWith(next)));
    runner_.frame();
    // A key pressed during the fade is dropped, not kept for later: the log ends with a single
    // "back", from the press after the fade.
    runner_.key(eng::Key::Back);
    runner_.runSeconds(0.3);
    runner_.key(eng::Key::Back);
    runner_.frame();
    EXPECT_THAT(next->log, ElementsAre("enter", "shown", "back"));
}

TEST_F(DirectorTest, ReplaceWithoutTransitionSwapsAtTheFrameEnd) {
    eng::RefPtr<Probe> oldLayer(Probe::create());
    layer_->addChild(oldLayer);
    auto* next = Probe::create();
    // The 0.01 s delay is shorter than a frame, so this fires in the first one. The layer running
    // the call-back belongs to the scene being replaced, and the swap waits until the frame's end.
    // The new layer gets its parent within the same frame, before its autorelease falls due.
    layer_->scheduleOnce(
        "go", [&](float) { Director::instance().replaceScene(sceneWith(next)); }, 0.01f);
    runner_.frame();
    EXPECT_THAT(oldLayer->log, ElementsAre("enter", "shown", "exit"));
    EXPECT_THAT(next->log, ElementsAre("enter", "shown"));
    EXPECT_EQ(next->times[0], eng::kTicksPerFrame);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessRetained) {
    struct Flagged : eng::Node {
        bool* gone;
        explicit Flagged(bool* g) : gone(g) {}
        ~Flagged() override { *gone = true; }
    };
    bool loose = false, kept = false;
    eng::autoreleased(new Flagged(&loose));
    // Declared after the flags, so it is destroyed before them and the destructor still has a live
    // flag to write to. Its reference is the one left once the frame has released the other.
    eng::RefPtr<Flagged> holder(eng::autoreleased(new Flagged(&kept)));
    EXPECT_FALSE(loose);
    runner_.frame();
    EXPECT_TRUE(loose);
    EXPECT_FALSE(kept);
    EXPECT_EQ(holder->retainCount(), 1u);
}

TEST_F(DirectorTest, EndNotifiesAndStopsTheLoop) {
    eng::RefPtr<Probe> probe(Probe::create());
    layer_->addChild(probe);
    Ticks endedAt = -1;
    Director::instance().addEndObserver([&] { endedAt = eng::now(); });
    layer_->scheduleOnce(
        "quit", [](float) { Director::instance().end(); }, 0.5f);
    // 0.5 s is 30 frames; the 30th ends the director, which leaves 29 that report true.
    EXPECT_EQ(runner_.runSeconds(2), 29u);  // the frame that ends it reports false
    EXPECT_TRUE(runner_.ended());
    EXPECT_EQ(endedAt, ms(500));
    EXPECT_THAT(probe->log, ElementsAre("enter", "shown", "exit"));
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimersWithTheirTimeLeft) {
    std::vector<Ticks> fired;
    layer_->schedule(
        "t", [&](float) { fired.push_back(eng::now()); }, 1.0f);
    runner_.runSeconds(0.5);
    Director::instance().stopAnimation();
    runner_.runSeconds(10);
    Director::instance().startAnimation();
    runner_.runSeconds(0.5);
    // Half a second before the stop and half after it make up the 1 s interval. The clock kept
    // going for the 10 s between, hence 11 s.
    EXPECT_THAT(fired, ElementsAre(ms(11000)));
}

TEST_F(DirectorTest, ReplacingAfterTheEndIsIgnored) {
    Director::instance().end();
    Director::instance().replaceScene(eng::Scene::create());
    EXPECT_FALSE(runner_.frame());
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr);
}

}  // namespace
}  // namespace enginetest
