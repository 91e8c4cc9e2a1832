// The renderer entries the host calls, with a stand-in JNI environment that
// only knows the array calls the touch entries make.
#include "shell/entry.h"

#include <list>
#include <sstream>

#include "frame/notifications.h"
#include "tests/frame/frame_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A Java int or float array as the stand-in environment hands it out.
struct FakeArray {
    // One of the two vectors is filled, by FakeJni::ints or FakeJni::floats, and the other stays
    // empty.
    std::vector<jint> ints;
    std::vector<jfloat> floats;
};

// Undoes the casts in FakeJni::ints and floats: a handle is really the address of a FakeArray. It
// holds for handles made there, not for null.
FakeArray* fake(jarray array) {
    return reinterpret_cast<FakeArray*>(array);
}

class FakeJni {
  public:
    FakeJni() {
        table_.GetArrayLength = [](JNIEnv*, jarray a) -> jsize {
            // With one vector empty, the larger size is the array's length: two floats give max(0,
            // 2) = 2.
            return static_cast<jsize>(std::max(fake(a)->ints.size(), fake(a)->floats.size()));
        };
        table_.GetIntArrayRegion = [](JNIEnv*, jintArray a, jsize start, jsize length, jint* out) {
            // No bounds check, unlike a real environment: start + length must stay within the
            // array, so the entry has to cut its count first.
            std::copy_n(fake(a)->ints.begin() + start, length, out);
        };
        table_.GetFloatArrayRegion = [](JNIEnv*, jfloatArray a, jsize start, jsize length, jfloat* out) {
            std::copy_n(fake(a)->floats.begin() + start, length, out);
        };
        // In C++ a JNIEnv forwards its calls through this table, so setting the pointer is enough.
        // It points into this object, so a copied FakeJni would still use the first one's table.
        env_.functions = &table_;
    }
    JNIEnv* env() { return &env_; }

    // The handle stays valid as long as this FakeJni, because arrays are added and never removed.
    jintArray ints(std::vector<jint> values) {
        arrays_.push_back({std::move(values), {}});
        return reinterpret_cast<jintArray>(&arrays_.back());
    }
    jfloatArray floats(std::vector<jfloat> values) {
        arrays_.push_back({{}, std::move(values)});
        return reinterpret_cast<jfloatArray>(&arrays_.back());
    }

  private:
    // Zeroed, so an entry calling any JNI function other than the three set above would go through
    // a null pointer.
    JNINativeInterface_ table_{};
    JNIEnv env_{};
    std::list<FakeArray> arrays_;  // stable addresses
};

// Writes down every touch and key it receives, in engine coordinates.
class Probe : public eng::Layer {
  public:
    ENG_CREATE_FUNC(Probe)
    bool init() override {
        if (!eng::Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void ccTouchesBegan(const eng::TouchSet& t) override { note("began", t); }
    void ccTouchesMoved(const eng::TouchSet& t) override { note("moved", t); }
    void ccTouchesEnded(const eng::TouchSet& t) override { note("ended", t); }
    void ccTouchesCancelled(const eng::TouchSet& t) override { note("cancelled", t); }
    void keyBackClicked() override { seen.push_back("back"); }
    void keyMenuClicked() override { seen.push_back("menu"); }

    std::vector<std::string> seen;

  private:
    // One line per touch, not per event: a move of two fingers gives two lines.
    void note(const char* phase, const eng::TouchSet& touches) {
        for (const eng::Touch* t : touches) {
            std::ostringstream line;
            line << phase << ' ' << t->getID() << " (" << t->getLocation().x << ", " << t->getLocation().y
                 << ")";
            seen.push_back(line.str());
        }
    }
};

class EntryTest : public frametest::StartTest {
  protected:
    // Runs the probe's scene directly, without nativeInit, so the loading scene takes no part and
    // the fixture's 480-high view applies.
    Probe* runProbe() {
        eng::Scene* scene = eng::Scene::create();
        Probe* probe = Probe::create();
        scene->addChild(probe);
        eng::Director::instance().runWithScene(scene);
        return probe;
    }

    FakeJni jni_;
};

TEST_F(EntryTest, FirstInitLaunchesTheLoadingSceneAndLaterOnesOnlyAnnounceTheNewContext) {
    int announced = 0;
    const int id = frame::addNotificationObserver("event_come_to_foreground", [&] { ++announced; });

    SLOT_RENDERER(nativeInit)(jni_.env(), nullptr, 1280, 720);
    EXPECT_EQ(eng::Director::instance().getFrameSize(), eng::Size(1280, 720));
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
    EXPECT_EQ(announced, 0);
    eng::Scene* first = eng::Director::instance().getRunningScene();

    SLOT_RENDERER(nativeRender)(jni_.env(), nullptr);
    // A second init with another size must leave both the running scene and the first 1280x720
    // frame size alone.
    SLOT_RENDERER(nativeInit)(jni_.env(), nullptr, 640, 360);
    EXPECT_EQ(announced, 1);
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
    EXPECT_EQ(eng::Director::instance().getRunningScene(), first);
    EXPECT_EQ(eng::Director::instance().getFrameSize(), eng::Size(1280, 720));
    // The observer holds a reference to the local counter, so it has to go before the test ends.
    // The init after it shows that the removal took effect: the count stays at 1.
    frame::removeNotificationObserver(id);
    SLOT_RENDERER(nativeInit)(jni_.env(), nullptr, 640, 360);
    EXPECT_EQ(announced, 1);
}

TEST_F(EntryTest, RenderRunsOneFrame) {
    SLOT_RENDERER(nativeInit)(jni_.env(), nullptr, 800, 480);
    const auto before = eng::Director::instance().frameCount();
    for (int i = 0; i < 60; ++i) SLOT_RENDERER(nativeRender)(jni_.env(), nullptr);
    EXPECT_EQ(eng::Director::instance().frameCount(), before + 60);
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 1 1", "getInternetData getInfo"));
}

TEST_F(EntryTest, TouchesArriveAtTheNextFrameMeasuredFromTheBottom) {
    Probe* probe = runProbe();
    runner_.frame();
    // The host measures y from the top and the engine from the bottom: 480 - 30 = 450 here, and
    // 480 - 450 = 30 for the second finger.
    SLOT_RENDERER(nativeTouchesBegin)(jni_.env(), nullptr, 1, 100, 30);
    SLOT_RENDERER(nativeTouchesBegin)(jni_.env(), nullptr, 2, 700, 450);
    EXPECT_THAT(probe->seen, IsEmpty());
    runner_.frame();
    EXPECT_THAT(probe->seen, ElementsAre("began 1 (100, 450)", "began 2 (700, 30)"));

    probe->seen.clear();
    // Ids, x and y are parallel arrays matched by index: id 2 takes 690 and 440, which arrives as
    // (690, 40).
    SLOT_RENDERER(nativeTouchesMove)
    (jni_.env(), nullptr, jni_.ints({1, 2}), jni_.floats({110, 690}), jni_.floats({40, 440}));
    SLOT_RENDERER(nativeTouchesEnd)(jni_.env(), nullptr, 1, 120, 50);
    SLOT_RENDERER(nativeTouchesCancel)
    (jni_.env(), nullptr, jni_.ints({2}), jni_.floats({680}), jni_.floats({430}));
    runner_.frame();
    // Three entry calls were made before a single frame, and their touches come out in the order
    // of the calls.
    EXPECT_THAT(probe->seen, ElementsAre("moved 1 (110, 440)", "moved 2 (690, 40)", "ended 1 (120, 430)",
                                         "cancelled 2 (680, 50)"));
}

TEST_F(EntryTest, TouchArraysOfUnequalLengthOrMissingAreCutOrIgnored) {
    Probe* probe = runProbe();
    // Both fingers go down first, so that a missing "moved 2" below is due to the short array and
    // not to an unknown id.
    SLOT_RENDERER(nativeTouchesBegin)(jni_.env(), nullptr, 1, 10, 10);
    SLOT_RENDERER(nativeTouchesBegin)(jni_.env(), nullptr, 2, 20, 20);
    runner_.frame();
    probe->seen.clear();

    // Two ids and two y values but one x: the shortest array decides, so only finger 1 moves, to
    // 480 - 15 = 465.
    SLOT_RENDERER(nativeTouchesMove)
    (jni_.env(), nullptr, jni_.ints({1, 2}), jni_.floats({15}), jni_.floats({15, 25}));
    SLOT_RENDERER(nativeTouchesMove)(jni_.env(), nullptr, nullptr, jni_.floats({1}), jni_.floats({1}));
    SLOT_RENDERER(nativeTouchesCancel)(jni_.env(), nullptr, jni_.ints({}), jni_.floats({}), jni_.floats({}));
    runner_.frame();
    EXPECT_THAT(probe->seen, ElementsAre("moved 1 (15, 465)"));
}

TEST_F(EntryTest, BackAndMenuKeysAreTheGamesAndOthersTheHosts) {
    Probe* probe = runProbe();
    // 4 and 82 are Android's key codes for back and menu. The answer comes at once, while the
    // layer hears of the key at the next frame.
    EXPECT_TRUE(SLOT_RENDERER(nativeKeyDown)(jni_.env(), nullptr, 4));
    EXPECT_TRUE(SLOT_RENDERER(nativeKeyDown)(jni_.env(), nullptr, 82));
    EXPECT_FALSE(SLOT_RENDERER(nativeKeyDown)(jni_.env(), nullptr, 24));  // volume up
    EXPECT_THAT(probe->seen, IsEmpty());
    runner_.frame();
    EXPECT_THAT(probe->seen, ElementsAre("back", "menu"));
}

TEST_F(EntryTest, PauseAndResumeAreTheAppShellsBackgroundAndForeground) {
    SLOT_RENDERER(nativeInit)(jni_.env(), nullptr, 800, 480);
    SLOT_RENDERER(nativeOnPause)(jni_.env(), nullptr);
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    // No frame was rendered after the init, so the two start-up calls seen in RenderRunsOneFrame
    // are absent and the pause's own call stands alone.
    EXPECT_THAT(host_.startupCalls(), ElementsAre("SendLog send log"));
    SLOT_RENDERER(nativeOnResume)(jni_.env(), nullptr);
    EXPECT_TRUE(eng::Director::instance().isAnimating());
}

}  // namespace
