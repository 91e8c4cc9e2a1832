// A whole session in a real JVM, driven as the phone application drives it:
// the renderer class's natives start the library, render frames and deliver
// keys, touches, pause and resume, while the host class records every call
// the game makes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"
#include "tests/jni/cases/jni_fixture.h"
#include "tests/support/startup_state.h"
#include "tests/support/temp_dir.h"

namespace {

using Calls = std::vector<std::vector<std::string>>;

constexpr const char* kDriver = "com/quorvel/vandrel/SessionDriver";
constexpr int kBack = 4, kMenu = 82, kVolumeUp = 24;
const std::string kNoNetwork = "No network connection. Please check your network and try again.";

class JniSessionTest : public jni_test::JniTest {
  protected:
    void SetUp() override {
        JniTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_FALSE(profile_.path().empty());
        // No scene, so nativeInit launches; start-up state as at library load.
        eng::Director::instance().reset();
        test::resetStartUpState();

        const char* assets = std::getenv("SLOT_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : SLOT_BUILD_ASSET_ROOT);
        eng::FileUtils::instance().setWritablePath(profile_.path());
        store().load(eng::FileUtils::instance().getWritablePath());
        // A new announcement or a sign-in reward would cover the menu and take
        // its keys and touches.
        store().setBoolForKey("isHaveSavepublic", true);
        store().setBoolForKey("isHaveSaveTime", true);
        store().flush();
    }
    void TearDown() override {
        eng::Director::instance().reset();
        drain();
        JniTest::TearDown();
    }

    static eng::UserDefault& store() { return eng::UserDefault::instance(); }

    // A static method of the Java driver; floats go as doubles, as varargs do.
    template <typename... Args>
    void driver(const char* method, const char* signature, Args... args) {
        jclass cls = env_->FindClass(kDriver);
        ASSERT_NE(cls, nullptr);
        jmethodID id = env_->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
        env_->CallStaticVoidMethod(cls, id, args...);
        EXPECT_FALSE(jni_test::threw(env_)) << method;
        env_->DeleteLocalRef(cls);
    }
    void start() { driver("start", "(II)V", 800, 480); }
    void run(double seconds) { driver("run", "(D)V", seconds); }
    // Host pixels from the top left; at 800 × 480 they are design points.
    void tap(float x, float top) { driver("tap", "(FF)V", x, top); }
    void pause() { driver("pause", "()V"); }
    void resume() { driver("resume", "()V"); }

    bool pressKey(int code) {
        jclass cls = env_->FindClass(kDriver);
        jmethodID id = env_->GetStaticMethodID(cls, "pressKey", "(I)Z");
        const bool taken = env_->CallStaticBooleanMethod(cls, id, code);
        EXPECT_FALSE(jni_test::threw(env_));
        env_->DeleteLocalRef(cls);
        return taken;
    }

    void answerAccount(const char* coins, const char* name, const char* diamonds, const char* vip) {
        jstring texts[] = {env_->NewStringUTF(coins), env_->NewStringUTF(name), env_->NewStringUTF(diamonds),
                           env_->NewStringUTF(vip)};
        driver("answerAccount", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               texts[0], texts[1], texts[2], texts[3]);
        for (jstring t : texts) env_->DeleteLocalRef(t);
    }

    Calls calls() { return jni_test::takeRecordedCalls(env_); }

    // The class of the running scene's layer, as the scene graph names scenes.
    static std::string running() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return "no scene";
        for (eng::Node* child : scene->getChildren()) {
            if (dynamic_cast<eng::Layer*>(child)) return child->className();
        }
        return "no layer";
    }

    bool logged(const std::string& line) {
        const auto lines = logs();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::TempDir profile_;
};

TEST_F(JniSessionTest, OnlineStartThroughMenuAndHallToTheBackgroundAndBack) {
    start();
    run(1);
    EXPECT_EQ(calls(), (Calls{{"UMengPoint", "1", "1"}, {"getInternetData", "getInfo"}}));
    EXPECT_EQ(running(), "Welcome");

    // A fresh profile takes the server's values; the name comes back as sent.
    answerAccount("1500", "安娜", "30", "3");
    run(1);
    EXPECT_EQ(calls(),
              (Calls{{"UMengPoint", "2", "3"}, {"getActNomoney", ""}, {"UMengGamePay", "安娜", "4", "2"}}));
    run(0.5);
    ASSERT_EQ(running(), "Main");
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 1500);

    EXPECT_TRUE(pressKey(kMenu));
    EXPECT_FALSE(pressKey(kVolumeUp));  // the host's own
    run(0.1);
    EXPECT_TRUE(logged("main menu: menu key"));
    // Two back presses within the three-second window ask the host to quit;
    // the menu stays until the host closes the application.
    EXPECT_TRUE(pressKey(kBack));
    run(0.5);
    EXPECT_TRUE(pressKey(kBack));
    run(0.1);
    EXPECT_EQ(
        calls(),
        (Calls{{"ShowQiutToast", "Just ", "70", " more diamonds buy phone credit! Press back again to quit."},
               {"exitGameApp", ""}}));
    EXPECT_EQ(running(), "Main");

    // Swipes move the finger through the move arrays: left brings the banker
    // card to the front, right brings the winnings card back.
    driver("swipe", "(FFFI)V", 480.0, 420.0, 300.0, 6);
    run(0.3);
    EXPECT_EQ(store().getIntegerForKey("placenum"), 1);
    driver("swipe", "(FFFI)V", 320.0, 380.0, 300.0, 6);
    run(0.3);
    EXPECT_EQ(store().getIntegerForKey("placenum"), 2);
    EXPECT_EQ(calls(), Calls{});

    // Near the card's lower edge, which only a flipped y finds: a touch the
    // system cancels opens nothing, a tap opens the room hall.
    driver("cancelledTouch", "(FF)V", 400.0, 330.0);
    run(0.3);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(running(), "Main");
    tap(400, 330);
    EXPECT_EQ(calls(), (Calls{{"loginService", "CaiJinGame"}}));
    run(0.5);
    ASSERT_EQ(running(), "Hall");

    // The hall holds a room balance, so the background reports the wallet.
    pause();
    EXPECT_EQ(calls(), (Calls{{"SendLog", "send log"}, {"BackData", "1500", "0", "1", "30", "3"}}));
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    run(2);
    EXPECT_EQ(calls(), Calls{});
    EXPECT_EQ(running(), "Hall");

    resume();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(pressKey(kBack));
    run(0.5);
    EXPECT_EQ(calls(), (Calls{{"SendLog", "send log"}, {"exitFight", "out"}}));
    EXPECT_EQ(running(), "Main");
}

// Offline, the winnings card is refused; with no ranking from the server the
// refusal also marks the application to close when it goes to the background.
TEST_F(JniSessionTest, OfflineStartRefusesTheWinningsCardAndClosesInTheBackground) {
    driver("goOffline", "()V");
    start();
    run(1);
    EXPECT_EQ(calls(), (Calls{{"UMengPoint", "1", "2"}, {"UMengPoint", "2", "5"}}));
    run(0.5);
    ASSERT_EQ(running(), "Main");

    tap(400, 264);
    run(0.5);
    EXPECT_EQ(calls(), (Calls{{"ShowToast", kNoNetwork}}));
    EXPECT_EQ(running(), "Main");

    pause();
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    run(0.5);  // the renderer may still call in
    EXPECT_EQ(calls(), Calls{});
}

}  // namespace
