// The loading scene end to end on the headless runner: its ticks, the account
// it applies to the profile, its layout, and the app shell around it.
#include "frame/welcome.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "bridge/jnihost.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "shell/app_shell.h"
#include "tests/frame/frame_fixture.h"

// Counts the profile's file replacements: each write of the store is one.
static int profileReplacements = 0;

// Defined in the test program, this takes the place of the C library's rename for the code linked
// with it. It needs C linkage to have the same symbol name.
extern "C" int rename(const char* from, const char* to) {
    // Only moves onto the profile count, and they count before the real call, whatever its result.
    if (std::string_view(to).ends_with("UserDefault.xml")) ++profileReplacements;
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT looks for the definition after this one; finding this function again would make it
    // call itself without end. The static keeps the look-up to one.
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the app through its own start: launch enters by the app shell, then the test runs frames
// or seconds and compares the host calls and the scenes opened.
class WelcomeTest : public frametest::StartTest {
  protected:
    void launch() { AppShell::instance().applicationDidFinishLaunching(); }
    // Reads a value as its stored text whatever its type, so an int gives "2" and a bool "false".
    static std::string text(const char* key) { return store().getStringForKey(key); }
};

// --- loading ticks ---

TEST_F(WelcomeTest, FirstTickWithNetworkAsksForTheAccountOnceThenOnlyPolls) {
    launch();
    // A second is 60 frames and the loading tick comes once a second, so 59 frames stop just short
    // of the first one.
    runner_.runFrames(59);
    EXPECT_THAT(host_.calls, IsEmpty());
    runner_.runSeconds(5);
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 1 1", "getInternetData getInfo"));
    // 59 + 300 = 359 frames hold five ticks; the sixth would need frame 360.
    EXPECT_EQ(scheduleTimes, 5);
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
}

TEST_F(WelcomeTest, WithoutNetworkTheMenuOpensAfterTheFirstTick) {
    jnihost::NetStatue = false;
    launch();
    runner_.runFrames(59);
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
    // Frame 60 brings the first tick, which both reports and opens the menu.
    runner_.runFrames(1);
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 1 2", "UMengPoint 2 5"));
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    EXPECT_EQ(text("InternetMoney"), "300");  // just defaulted
    EXPECT_FALSE(FLAG);
}

TEST_F(WelcomeTest, GivesUpAfterTwentyTicksWithoutAnAnswer) {
    launch();
    // Nineteen ticks go by in waiting; the twentieth gives up.
    runner_.runSeconds(19);
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
    runner_.runSeconds(1);
    EXPECT_THAT(host_.startupCalls(),
                ElementsAre("UMengPoint 1 1", "getInternetData getInfo", "UMengPoint 2 4"));
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    EXPECT_FALSE(FLAG);
    runner_.runSeconds(3);  // the fade is over and the loading timer died with its scene
    EXPECT_EQ(host_.startupCalls().size(), 3u);
}

TEST_F(WelcomeTest, AnAccountWithoutTheActivityListWaits) {
    launch();
    runner_.runSeconds(1);
    jnihost::Usermoney = 500;  // ActLength still 0
    runner_.runSeconds(4);
    EXPECT_THAT(scenes_, ElementsAre("Welcome"));
    EXPECT_EQ(text("InternetMoney"), "300");

    // Now both the money and the list are there, so the next tick applies the account: the default
    // 300 becomes 500.
    jnihost::ActLength = 2;
    runner_.runSeconds(1);
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    EXPECT_EQ(text("InternetMoney"), "500");
    EXPECT_TRUE(FLAG);
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 1 1", "getInternetData getInfo",
                                                  "UMengPoint 2 3", "getActNomoney ", "UMengGamePay 0 4 2"));
}

TEST_F(WelcomeTest, AnAccountThatNeverGetsItsActivitiesIsNeverApplied) {
    launch();
    runner_.runSeconds(1);
    jnihost::Usermoney = 500;
    // 1 + 19 seconds make the twenty ticks after which the scene gives up, so the 500 never
    // reaches the profile.
    runner_.runSeconds(19);
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    EXPECT_EQ(host_.startupCalls().back(), "UMengPoint 2 4");
    EXPECT_EQ(text("InternetMoney"), "300");
    EXPECT_FALSE(FLAG);
}

TEST_F(WelcomeTest, TheAccountIsAppliedOncePerProcess) {
    FLAG = true;  // an earlier loading scene of this process applied it
    // With FLAG set this answer is not applied; the menu opens only when the twenty ticks are
    // over.
    serverAnswers(900);
    launch();
    runner_.runSeconds(20);
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 2 4"));  // the account was there: nothing asked
    EXPECT_EQ(text("InternetMoney"), "300");
}

// --- applying the account ---

struct FirstSync {
    // One server account and what a fresh profile makes of its coins. The balance also decides the
    // two prop values, so they are expected case by case.
    int coins;
    bool propFree;        // "isGameTooltrue"
    const char* charges;  // "GameTools"
};

class FirstSyncTest : public WelcomeTest, public ::testing::WithParamInterface<FirstSync> {};

// No profile is preset, so the launch creates the defaults and the first tick replaces them with
// the server's values. The values differ from the defaults where possible, so that a field left
// out would show.
TEST_P(FirstSyncTest, AFreshProfileTakesEveryServerValue) {
    const FirstSync& c = GetParam();
    serverAnswers(c.coins, 12);
    jnihost::Usernumber = 88;
    jnihost::UserNameOnly = "u7781";
    jnihost::MyUserVip = "4";
    jnihost::MyUserSex = "1";
    // Only the leading number counts: "6x" is stored as head number 6.
    jnihost::UserTou = "6x";
    jnihost::MyUserYaoDengJi = "3";
    jnihost::NVShenYesBuy = true;
    // If this order were obeyed, the balance would come out 1000 higher than the server's coins.
    jnihost::JBstatue = "5";  // corrections are for later starts only
    jnihost::JBmoney = "1000";
    launch();
    runner_.runSeconds(1);

    EXPECT_THAT(host_.startupCalls(),
                ElementsAre("UMengPoint 2 3", "getActNomoney ", "UMengGamePay u7781 4 2"));
    EXPECT_THAT(scenes_, ElementsAre("Welcome", "Main"));
    // From here on the values come from the file, so they must have been saved and not just set.
    reloadFromDisk();
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), c.coins);
    EXPECT_EQ(Game::getCoinAndDiamonds("internetDiamonds"), 12);
    EXPECT_EQ(text("UserVip"), "4");
    EXPECT_EQ(text("userName"), "u7781");
    EXPECT_EQ(text("UserSex"), "1");
    EXPECT_EQ(store().getIntegerForKey("headnumber"), 6);
    EXPECT_EQ(text("UserVip_Tree"), "3");
    EXPECT_TRUE(store().getBoolForKey("isGameToolhave"));
    EXPECT_EQ(text("userPaiMing"), "88");
    EXPECT_EQ(store().getBoolForKey("isGameTooltrue"), c.propFree);
    EXPECT_EQ(text("GameTools"), c.charges);
}

// 300 equals the default balance and keeps the prop free with 3 charges. One coin more, or none at
// all, takes both away.
INSTANTIATE_TEST_SUITE_P(NewAndOldServerAccounts, FirstSyncTest,
                         ::testing::Values(FirstSync{300, true, "3"}, FirstSync{301, false, "0"},
                                           FirstSync{0, false, "0"}));

// An order from the server and the profile expected after it, starting from 1000 coins, 50
// diamonds and level 5.
struct Correction {
    const char* order;
    int coins, diamonds;
    const char* vip;
    const char* acknowledged;  // the BackChange sent, or nullptr
};

class CorrectionTest : public WelcomeTest, public ::testing::WithParamInterface<Correction> {};

// The server offers 2000 coins, 70 diamonds and level 9, with 15 as the correction amount. Local
// and server values all differ, so each result tells whether it was kept, replaced or added to.
TEST_P(CorrectionTest, ALaterStartAppliesOnlyTheOrderedCorrection) {
    const Correction& c = GetParam();
    presetLaterStart(1000, 50, "5");
    serverAnswers(2000, 70);
    jnihost::MyUserVip = "9";
    jnihost::JBstatue = c.order;
    jnihost::JBmoney = "15";
    jnihost::UserNameOnly = "u7781";
    jnihost::Usernumber = 3;
    jnihost::MyUserYaoDengJi = "2";
    launch();
    runner_.runSeconds(1);

    std::vector<std::string> expected = {"UMengPoint 2 3", "getActNomoney ", "UMengGamePay u7781 4 2"};
    // An obeyed order is acknowledged by its number after the usual reports; an unknown one is not
    // answered.
    if (c.acknowledged) expected.push_back(std::string("BackChange ") + c.acknowledged);
    EXPECT_EQ(host_.startupCalls(), expected);
    reloadFromDisk();
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), c.coins);
    EXPECT_EQ(Game::getCoinAndDiamonds("internetDiamonds"), c.diamonds);
    EXPECT_EQ(text("UserVip"), c.vip);
    EXPECT_EQ(text("userName"), "p1042");  // the local name stays
    // This value and the rank below come from the server at every later start, with or without an
    // order, while the charges stay local.
    EXPECT_EQ(text("UserVip_Tree"), "2");
    EXPECT_EQ(text("userPaiMing"), "3");
    EXPECT_EQ(text("GameTools"), "3");
}

// Order 1 takes all three server values, and 2, 3 and 4 take coins, diamonds or level alone.
// Orders 5, 6 and 7 add the amount instead: 1000 + 15 = 1015, 50 + 15 = 65, 5 + 15 = 20. Other
// numbers and plain words change nothing, but "2 " with a trailing blank still counts as 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, CorrectionTest,
    ::testing::Values(Correction{"1", 2000, 70, "9", "1"}, Correction{"2", 2000, 50, "5", "2"},
                      Correction{"3", 1000, 70, "5", "3"}, Correction{"4", 1000, 50, "9", "4"},
                      Correction{"5", 1015, 50, "5", "5"}, Correction{"6", 1000, 65, "5", "6"},
                      Correction{"7", 1000, 50, "20", "7"}, Correction{"0", 1000, 50, "5", nullptr},
                      Correction{"8", 1000, 50, "5", nullptr}, Correction{"-1", 1000, 50, "5", nullptr},
                      Correction{"abc", 1000, 50, "5", nullptr}, Correction{"2 ", 2000, 50, "5", "2"}));

// The sum is held within the range: 18 + 5 = 23 gives 20, and 18 - 30 = -12 gives 0. An empty
// level counts as 0, and amounts far beyond int end at the nearer limit instead of wrapping round.
TEST_F(WelcomeTest, OrderSevenKeepsTheLevelBetweenZeroAndTwenty) {
    struct Case {
        const char* stored;
        const char* amount;
        const char* expected;
    } cases[] = {
        {"18", "5", "20"},
        {"18", "-30", "0"},
        {"3", "4", "7"},
        {"20", "0", "20"},
        {"", "2", "2"},
        {"5", "99999999999999", "20"},
        {"5", "-99999999999999", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " + " + c.amount);
        // Every case is a new start within one process, so the state of the last one must go
        // first. A FLAG left true would keep the next account from being applied, and old calls
        // would mix with the new ones.
        eng::Director::instance().reset();
        FLAG = false;
        scheduleTimes = 0;
        host_.calls.clear();
        presetLaterStart(1000, 50, c.stored);
        serverAnswers(2000, 70);
        jnihost::JBstatue = "7";
        jnihost::JBmoney = c.amount;
        launch();
        runner_.runSeconds(1);
        EXPECT_EQ(text("UserVip"), c.expected);
        EXPECT_EQ(host_.startupCalls().back(), "BackChange 7");
    }
}

TEST_F(WelcomeTest, CorrectionSumsStopAtTheWalletLimits) {
    // Ten below the limit, plus 100, would overflow an int; the sum stops at INT_MAX.
    presetLaterStart(INT_MAX - 10, 50, "5");
    serverAnswers(2000, 70);
    jnihost::JBstatue = "5";
    jnihost::JBmoney = "100";
    launch();
    runner_.runSeconds(1);
    EXPECT_EQ(text("InternetMoney"), "2147483647");
}

// --- layout ---

struct Shown {
    std::string picture;
    float anchorX, anchorY, x, y, scaleX, scaleY;
    int z;
};

// Lets a failed comparison print the pictures in words rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.picture << " anchor (" << s.anchorX << ", " << s.anchorY << ") at (" << s.x << ", " << s.y
               << ") scale (" << s.scaleX << ", " << s.scaleY << ") z " << s.z;
}

bool operator==(const Shown& a, const Shown& b) {
    // The floats are compared exactly, which works because the expected places and scales are
    // whole numbers and halves.
    return a.picture == b.picture && a.anchorX == b.anchorX && a.anchorY == b.anchorY && a.x == b.x &&
           a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.z == b.z;
}

class WelcomeLayoutTest : public WelcomeTest {
  protected:
    void TearDown() override {
        // The switches are static and outlive a test, so they go back on here for the tests that
        // follow.
        Welcome::DaojuOpen = Welcome::YaoQianShuOpen = true;
        WelcomeTest::TearDown();
    }

    // The pictures of one start of the loading scene, at twice the design size.
    std::vector<Shown> start() {
        // The reset allows several starts in one test. The profile is not touched, so the tip
        // rotation carries on from one call to the next.
        eng::Director::instance().reset();
        eng::Director::instance().setFrameSize(1600, 960);
        launch();
        eng::Node* layer = eng::Director::instance().getRunningScene()->getChildren().front();
        std::vector<Shown> shown;
        for (eng::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            // Children that are not sprites are left out; the rest keep their order in the layer,
            // which the expected lists rely on.
            if (!sprite) continue;
            shown.push_back({sprite->getTexture()->path, sprite->getAnchorPoint().x,
                             sprite->getAnchorPoint().y, sprite->getPositionX(), sprite->getPositionY(),
                             sprite->getScaleX(), sprite->getScaleY(), sprite->getZOrder()});
        }
        return shown;
    }
};

// (x, top d) at 1600 x 960 is (2x, 960 − 2d).
const Shown kDots{"slot/welcome/loading_point0.png", 0.5f, 0.5f, 1429, 187, 2, 2, 0};

TEST_F(WelcomeLayoutTest, TipsTakeTurnsFromTheFirstStartOn) {
    const Shown tip11{"slot/welcome/tips_1_1.png", 0, 0.5f, 136, 280, 2, 2, 1};
    const Shown tip12{"slot/welcome/tips_1_2.png", 1, 0.5f, 1372, 200, 2, 2, 1};
    const Shown tip21{"slot/welcome/tips_2_1.png", 0, 0.5f, 136, 280, 2, 2, 1};
    const Shown tip22{"slot/welcome/tips_2_2.png", 1, 0.5f, 1372, 200, 2, 2, 1};
    const Shown tip3{"slot/welcome/tips_3.png", 1, 0.5f, 1372, 200, 2, 2, 1};

    EXPECT_THAT(start(), ElementsAre(kDots, tip11, tip12));
    // The fallback is true, so false proves that the start stored it.
    EXPECT_FALSE(store().getBoolForKey("firsttime", true));
    // The number names the tip for the next start: 2 after the first, then 3, then 1 again.
    EXPECT_EQ(store().getIntegerForKey("tipsnumber"), 2);
    EXPECT_THAT(start(), ElementsAre(kDots, tip21, tip22));
    EXPECT_THAT(start(), ElementsAre(kDots, tip3));
    EXPECT_THAT(start(), ElementsAre(kDots, tip11, tip12));
    reloadFromDisk();
    // Four starts are one full round and one more, so the number is 2 again, now read from the
    // file.
    EXPECT_EQ(store().getIntegerForKey("tipsnumber"), 2);
}

TEST_F(WelcomeLayoutTest, WithTheFeatureSwitchedOffTheLoadingWordsStandInForItsTip) {
    const Shown words{"slot/welcome/loading_words.png", 0.5f, 0.5f, 756, 198, 2, 2, 1};
    Welcome::DaojuOpen = false;
    Welcome::YaoQianShuOpen = false;
    EXPECT_THAT(start(), ElementsAre(kDots, words));
    EXPECT_THAT(start(), ElementsAre(kDots, words));
    EXPECT_THAT(start(), ElementsAre(kDots, words));
    EXPECT_EQ(store().getIntegerForKey("tipsnumber"), 1);
}

TEST_F(WelcomeLayoutTest, AnUnknownTipNumberShowsNoTip) {
    // Makes the profile look like a later start, so that the stored number is used.
    store().setBoolForKey("firsttime", false);
    store().setIntegerForKey("tipsnumber", 7);
    EXPECT_THAT(start(), ElementsAre(kDots));
    // The number is left as it is, not brought back into the round.
    EXPECT_EQ(store().getIntegerForKey("tipsnumber"), 7);
}

TEST_F(WelcomeLayoutTest, TheDotsCycleFourFramesEveryFifthOfASecond) {
    start();
    eng::Node* layer = eng::Director::instance().getRunningScene()->getChildren().front();
    // The dots are the layer's first child, as in the lists above.
    auto* dots = static_cast<eng::Sprite*>(layer->getChildren().front());
    std::vector<std::string> seen;
    // The picture is noted before the clock moves on, so sample i shows frame i modulo 4, and six
    // samples cover the wrap from frame 3 back to 0.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(dots->getTexture()->path);
        EXPECT_EQ(dots->getTextureRect(), eng::Rect(0, 0, 31, 5));
        runner_.runSeconds(0.2);
    }
    EXPECT_THAT(seen, ElementsAre("slot/welcome/loading_point0.png", "slot/welcome/loading_point1.png",
                                  "slot/welcome/loading_point2.png", "slot/welcome/loading_point3.png",
                                  "slot/welcome/loading_point0.png", "slot/welcome/loading_point1.png"));
}

// The build's asset pack without one picture, made of links into it.
std::string assetsWithout(const std::string& dir, const std::string& missing) {
    namespace fs = std::filesystem;
    // Read before any change of the asset root: callers use the result as the new root.
    const fs::path from = eng::FileUtils::instance().assetRoot();
    fs::create_directories(dir);
    // The iterator gives a directory before its contents, so the folder exists when a link is made
    // in it.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(dir / relative);
        } else if (relative != missing) {
            fs::create_symlink(entry.path(), dir / relative);
        }
    }
    return dir;
}

TEST_F(WelcomeTest, WithoutTheLoadingPictureTheMenuOpensAndTheAccountStillComes) {
    // The argument is worked out first, so the copy is made from the build's pack before the root
    // moves to it.
    eng::FileUtils::instance().setAssetRoot(
        assetsWithout(dir_.file("assets"), "slot/welcome/loading_words.png"));
    launch();
    // The menu is there without a single frame having run.
    EXPECT_THAT(scenes_, ElementsAre("Main"));
    EXPECT_EQ(text("InternetMoney"), "300");
    EXPECT_FALSE(store().hasKey("firsttime"));  // the tip rotation did not move
    // The ticks go on without the loading scene, and the account is still asked for only once.
    runner_.runSeconds(2);
    EXPECT_THAT(host_.startupCalls(), ElementsAre("UMengPoint 1 1", "getInternetData getInfo"));

    jnihost::Usermoney = 500;
    jnihost::ActLength = 1;
    runner_.runSeconds(1);
    EXPECT_EQ(text("InternetMoney"), "500");
    EXPECT_TRUE(FLAG);
    EXPECT_THAT(scenes_, ElementsAre("Main")) << "the menu stays";
    const size_t calls = host_.startupCalls().size();
    // Thirty seconds also pass the twenty-tick limit, so a loading timer still running would have
    // reported by now.
    runner_.runSeconds(30);
    EXPECT_EQ(host_.startupCalls().size(), calls) << "the ticks end with the account";
}

TEST_F(WelcomeTest, WithoutAnyPictureTheRunEndsWithOneClearLine) {
    eng::FileUtils::instance().setAssetRoot(dir_.file("nothing-here"));
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is taken out again right after the launch.
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    eng::Director::instance().addEndObserver([&] { ended = true; });
    launch();
    eng::setLogSink(nullptr);
    EXPECT_TRUE(ended);
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(
                           "no scene can be built; are the pictures under " + dir_.file("nothing-here"))));
}

TEST_F(WelcomeTest, SeedsTheOutcomeDrawsWithTheWallClock) {
    eng::setWallClockBase(1700000123);
    // The expected draws are taken from the same seed beforehand. The generator is then set to
    // another seed, so only a launch that seeds it from the clock can give these two numbers.
    srand48(1700000123);
    const long expected[] = {lrand48(), lrand48()};
    srand48(1);
    launch();
    EXPECT_EQ(lrand48(), expected[0]);
    EXPECT_EQ(lrand48(), expected[1]);
}

// --- app shell ---

struct Background {
    // The state on leaving the app, the host calls expected from it, and whether the app ends.
    bool dataFlag;
    const char* roomBalance;  // Hall::initgoldnumber
    std::vector<std::string> calls;
    bool ended;
};

class BackgroundTest : public WelcomeTest, public ::testing::WithParamInterface<Background> {};

TEST_P(BackgroundTest, GoingToTheBackgroundReportsOrCloses) {
    const Background& c = GetParam();
    // The coins, diamonds and level set here return in the BackData call, 4200, 7 and 3, with the
    // rank 10 between them.
    presetLaterStart(4200, 7, "3");
    Main::DataFlag = c.dataFlag;
    Hall::initgoldnumber = c.roomBalance;
    Game::GameRank = 10;
    launch();
    auto& music = eng::AudioEngine::instance();
    music.playBackgroundMusic("slot/music.mp3", true);

    AppShell::instance().applicationDidEnterBackground();
    EXPECT_EQ(host_.startupCalls(), c.calls);
    EXPECT_EQ(eng::Director::instance().hasEnded(), c.ended);
    // The flag is cleared on both paths, so it acts once.
    EXPECT_FALSE(Main::DataFlag);
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    EXPECT_FALSE(music.isBackgroundMusicPlaying());
    // Nothing runs while in the background: the first tick waits.
    runner_.runSeconds(3);
    // Three seconds would hold several ticks if the scene were still running; the list of calls
    // must not have grown.
    EXPECT_EQ(host_.startupCalls(), c.calls);

    AppShell::instance().applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(music.isBackgroundMusicPlaying());
    // The audio engine is shared by the whole process, so the music must not play on into the next
    // test.
    music.stopBackgroundMusic();
}

// The log is sent whenever the exit flag is off. The balance report follows only for a room
// balance such as "1200", not for "0" or "none", and it carries the wallet's 4200 rather than the
// room's figure. With the flag on, nothing is sent and the app ends.
INSTANTIATE_TEST_SUITE_P(
    RoomBalanceAndExitFlag, BackgroundTest,
    ::testing::Values(Background{false, "0", {"SendLog send log"}, false},
                      Background{false, "none", {"SendLog send log"}, false},
                      Background{false, "1200", {"SendLog send log", "BackData 4200 0 10 7 3"}, false},
                      Background{true, "1200", {}, true}));

// The first start stores its defaults and its first tip in one write of the
// file, and what the store holds is on disk before the first frame.
TEST_F(WelcomeTest, TheLaunchWritesTheProfileOnce) {
    // Earlier tests in the same process have counted too, so the counter starts afresh.
    profileReplacements = 0;
    launch();
    EXPECT_EQ(profileReplacements, 1);
    reloadFromDisk();
    EXPECT_EQ(text("tipsnumber"), "2");
    EXPECT_EQ(text("firsttime"), "false");
}

TEST_F(WelcomeTest, TheHostsExitEndsTheApplication) {
    launch();
    jnihost::exitApp();
    EXPECT_TRUE(eng::Director::instance().hasEnded());
    // A false result from frame says that the loop has nothing more to run.
    EXPECT_FALSE(runner_.frame());
}

}  // namespace
