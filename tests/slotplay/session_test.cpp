// The replay driver against a small scene of engine widgets: every script
// command, its transcript compared with a golden file.
#include "app/slotplay/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/slotplay/recorder.h"
#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/audio.h"
#include "engine/control.h"
#include "engine/director.h"
#include "engine/editbox.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "frame/popup_layer.h"
#include "host/sim_host.h"
#include "tests/engine_core/engine_fixture.h"
#include "tests/support/startup_state.h"
#include "tests/support/temp_dir.h"

namespace {

using enginetest::picture;

// The sound engine serves as a log: the effect's name is free text that ends up in the transcript,
// and no such sound file is needed.
void say(const std::string& what) {
    eng::AudioEngine::instance().playEffect(what);
}

std::string at(const eng::Touch* touch) {
    std::ostringstream s;
    s << touch->getLocation().x << ',' << touch->getLocation().y;
    return s.str();
}

// Reports everything it receives as sound effects, so the transcript shows it.
class Fixture : public eng::Layer, public eng::EditBoxDelegate {
  public:
    ENG_CREATE_FUNC(Fixture)

    static eng::Scene* scene() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(Fixture::create());
        return scene;
    }

    bool init() override {
        if (!eng::Layer::init()) return false;
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchPriority(10);
        setTouchEnabled(true);
        setKeypadEnabled(true);

        // The tags are what press names in a script, and the positions are what tap has to hit.
        // The three items stand at x 100, 200 and 300, all at y 240.
        auto item = [](int tag, float x, eng::MenuCallback fn) {
            auto* i = eng::MenuItemImage::create(picture(80, 80), picture(80, 80), std::move(fn));
            i->setTag(tag);
            i->setPosition(x, 240);
            return i;
        };
        auto* menu = eng::Menu::create(item(7, 100,
                                            [](eng::Ref*) {
                                                say("menu/7");
                                                JNImethod::UMengPoint("7", "a \"b\"");
                                            }),
                                       item(8, 200,
                                            [](eng::Ref*) {
                                                eng::Director::instance().replaceScene(
                                                    eng::TransitionFade::create(0.2f, Fixture::scene()));
                                            }),
                                       item(9, 300, [](eng::Ref*) { eng::Director::instance().end(); }));
        // With the menu at the origin, the items' positions are also positions in the layer.
        menu->setPosition(0, 0);
        addChild(menu, 1);

        auto* button = eng::ControlButton::create(eng::Scale9Sprite::create(picture(80, 80)));
        button->setPreferredSize(eng::Size(80, 80));
        button->setPosition(600, 240);
        button->setTag(3);
        // Press and release report separately, so a transcript shows whether a held button was let
        // go inside its bounds.
        button->addTargetWithActionForControlEvents([](eng::Ref*, eng::ControlEvent) { say("control/down"); },
                                                    eng::ControlEvent::TouchDown);
        button->addTargetWithActionForControlEvents(
            [](eng::Ref*, eng::ControlEvent) { say("control/up-inside"); }, eng::ControlEvent::TouchUpInside);
        addChild(button, 1);

        auto* box = eng::EditBox::create(eng::Size(200, 40), eng::Scale9Sprite::create(picture(20, 20)));
        // The limit of five and the capitals flag apply to what an edit line types, so the
        // reported text may differ from the script's.
        box->setMaxLength(5);
        box->setInputFlag(eng::EditBox::InputFlag::InitialCapsAllCharacters);
        box->setPosition(400, 400);
        box->setDelegate(this);
        addChild(box, 1);
        return true;
    }

    void onEnter() override {
        eng::Layer::onEnter();
        eng::AudioEngine::instance().playBackgroundMusic("music/theme.ogg", true);
    }

    // Returning true claims the touch; without it the moves and the end would not be reported
    // here.
    bool ccTouchBegan(eng::Touch* t) override {
        say("touch/began " + at(t));
        return true;
    }
    void ccTouchMoved(eng::Touch* t) override { say("touch/moved " + at(t)); }
    void ccTouchEnded(eng::Touch* t) override { say("touch/ended " + at(t)); }
    void keyBackClicked() override { say("key/back"); }
    void keyMenuClicked() override { say("key/menu"); }

    void editBoxEditingDidBegin(eng::EditBox*) override { say("edit/begin"); }
    void editBoxTextChanged(eng::EditBox*, const std::string& text) override { say("edit/changed " + text); }
    void editBoxEditingDidEnd(eng::EditBox*) override { say("edit/end"); }
    void editBoxReturn(eng::EditBox*) override { say("edit/return"); }
};

// A file that cannot be opened reads as an empty string, so a missing golden file shows up as a
// failed comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a script from parsing to the end and returns the transcript. Without failure the run must
// succeed; with it the script must still parse but stop while running, and the error is handed
// out.
std::string runScript(const std::string& script, slotplay::Options options,
                      slotplay::ParseError* failure = nullptr) {
    std::vector<slotplay::Command> commands;
    slotplay::ParseError error;
    EXPECT_TRUE(slotplay::parseScript(script, commands, error)) << error.message;
    std::ostringstream out;
    {
        slotplay::Session session(std::move(options), out);
        bool ok = session.run(commands, error);
        if (failure) {
            *failure = error;
            EXPECT_FALSE(ok);
        } else {
            EXPECT_TRUE(ok) << "line " << error.line << ": " << error.message;
        }
    }
    // The director is shared by the process and is reset after the session is gone, so the next
    // script starts without this one's scene. The transcript is read last and holds whatever the
    // session wrote up to its end.
    eng::Director::instance().reset();
    return out.str();
}

slotplay::Options fixtureOptions() {
    enginetest::useTestAssetRoot();
    slotplay::Options options;
    // The launch hook puts the small Fixture scene in place of the game's own start.
    options.launch = [] { eng::Director::instance().runWithScene(Fixture::scene()); };
    return options;
}

TEST(Session, EveryCommandMatchesTheGoldenTranscript) {
    const std::string dir = "tests/slotplay/golden/";
    std::string actual = runScript(readFile(dir + "every_command.script"), fixtureOptions());
    const std::string goldenPath = dir + "every_command.transcript";
    // With the variable set, the golden file is rewritten before it is compared, so the test
    // passes whatever the transcript says; read the file's changes before keeping them. The
    // temporary stream closes at the end of this statement, so the next line reads the full text.
    // The path is relative to the working directory.
    if (std::getenv("SLOT_UPDATE_GOLDEN")) std::ofstream(goldenPath) << actual;
    EXPECT_EQ(actual, readFile(goldenPath));
}

TEST(Session, NothingToActOnStopsTheRunAtThatLine) {
    struct Case {
        const char* script;
        int line;
    };
    // These scripts are well formed, as runScript checks, and fail when the line is carried out.
    // The Fixture has the tags 3, 7, 8 and 9, so 99 and 42 find nothing.
    const Case cases[] = {
        {"start\npress 99\n", 2},
        {"wait 0.1\nhold 42 1\n", 2},
        {"start\nclock 5\n", 2},
        {"frames 1\nsize 10 10\n", 2},
        {"dump host NoSuchField\n", 1},
        {"host NoSuchMethod 1\n", 1},
        {"sim day 1\n", 1},  // the scripted host
    };
    for (const auto& c : cases) {
        slotplay::ParseError error;
        runScript(c.script, fixtureOptions(), &error);
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(Session, APopupLikeLayerOverAButtonTakesThePress) {
    // press finds the button under the popup, but the tap lands on the popup.
    slotplay::Options options = fixtureOptions();
    options.launch = [] {
        eng::Scene* scene = Fixture::scene();
        // The popup's order of 10 puts it above the Fixture, which is added to the scene without
        // one.
        scene->addChild(PopupLayer::create(picture(800, 480)), 10);
        eng::Director::instance().runWithScene(scene);
    };
    // The press itself succeeds as a script line, since the button exists; what must be absent is
    // the button's own report.
    std::string transcript = runScript("press 7\n", options);
    EXPECT_EQ(transcript.find("menu/7"), std::string::npos) << transcript;
}

TEST(Session, SimLinesSetTheSimulatedHostBeforeItStarts) {
    struct Case {
        const char* payment;
        const char* buyMoney;  // two seconds after the payment was asked for
    };
    // The amount paid arrives as it was asked for, a refusal as -1 and a cancelled payment as 1.
    // With "never" the starting "0" stays.
    const Case cases[] = {{"pay", "2500"}, {"refuse", "-1"}, {"cancel", "1"}, {"never", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payment);
        slotplay::Options options = fixtureOptions();
        options.simHost = true;
        std::ostringstream out;
        {
            slotplay::Session session(std::move(options), out);
            std::vector<slotplay::Command> commands;
            slotplay::ParseError error;
            ASSERT_TRUE(slotplay::parseScript(
                std::string("sim seed 7\nsim day 2\nsim payment ") + c.payment + "\nstart\nsim next-day\n",
                commands, error));
            ASSERT_TRUE(session.run(commands, error)) << error.message;
            ASSERT_NE(session.simHost(), nullptr);
            EXPECT_EQ(session.simHost()->server().banker.seed, 7u);
            // The day is set to 2 before the start and next-day adds one after it.
            EXPECT_EQ(session.simHost()->server().calendar.today, 3);  // two days on, and the next
            // The value is set just before the request, because the "never" case can be told apart
            // only by its staying the same.
            jnihost::BuyMoney = "0";
            bridge::callHost("payCoin", {"2500", "0"});
            commands.clear();
            ASSERT_TRUE(slotplay::parseScript("wait 2\nsim seed 8\n", commands, error));
            EXPECT_FALSE(session.run(commands, error));  // settings come before start
            EXPECT_EQ(error.line, 2);
            EXPECT_EQ(jnihost::BuyMoney, c.buyMoney);
        }
        // The director and BuyMoney outlive the session, so both are put back for the next case.
        eng::Director::instance().reset();
        jnihost::BuyMoney = "0";
    }
}

// The recorder plays the fixture live: its script, replayed, gives its transcript.
class Recording : public ::testing::Test {
  protected:
    void TearDown() override { eng::Director::instance().reset(); }

    std::string replay(const std::string& script) { return runScript(script, fixtureOptions()); }

    slotplay::RecordedStart start_{1767225600, false, 0, 0, {}};
};

TEST_F(Recording, WaitsAreTheFramesRunBetweenLines) {
    // Lengths around one second and one minute show whether rounding loses a frame. Waits are
    // written in thousandths of a second: one frame is 0.017, and 0.017 x 60 = 1.02 rounds back to
    // 1.
    for (long long frames : {1LL, 2LL, 59LL, 61LL, 3601LL}) {
        SCOPED_TRACE(frames);
        std::string script, transcript;
        {
            slotplay::Recorder recorder(fixtureOptions(), start_, "", nullptr);
            for (long long k = 0; k < frames; ++k) recorder.frame();
            ASSERT_EQ(recorder.run("key back"), std::nullopt);
            script = recorder.script();
            transcript = recorder.transcript();
        }
        eng::Director::instance().reset();
        long long waited = 0;
        std::vector<slotplay::Command> commands;
        slotplay::ParseError error;
        ASSERT_TRUE(slotplay::parseScript(script, commands, error)) << script;
        // The waits are added up, so the test holds however the recorder divides them between
        // lines.
        for (const auto& c : commands) {
            if (c.name == "wait") waited += std::llround(*slotplay::asNumber(c.args[0]) * 60);
        }
        EXPECT_EQ(waited, frames) << script;
        EXPECT_EQ(replay(script), transcript);
    }
}

TEST_F(Recording, AHeldButtonIsOneHoldLineAndARefusedLineIsNotKept) {
    std::string script, transcript;
    {
        slotplay::Recorder recorder(fixtureOptions(), start_, "", nullptr);
        recorder.frame();
        // A refused hold must leave no trace; the expected script below goes from the wait
        // straight to hold 3.
        EXPECT_FALSE(recorder.hold(99));  // no such button
        ASSERT_TRUE(recorder.hold(3));
        for (int k = 0; k < 30; ++k) recorder.frame();
        EXPECT_TRUE(recorder.holding());
        // Another line ends the hold first.
        ASSERT_EQ(recorder.run("touch down 10 20"), std::nullopt);
        EXPECT_FALSE(recorder.holding());
        EXPECT_NE(recorder.run("press 99"), std::nullopt);
        ASSERT_EQ(recorder.run("touch up 10 20"), std::nullopt);
        script = recorder.script();
        transcript = recorder.transcript();
    }
    // The single frame before the hold gives 0.017. The hold is written as 0.517 seconds, which is
    // 31 frames at 60 a second, one more than the loop ran. No wait stands between the hold and
    // the touch that ended it.
    EXPECT_NE(script.find("\nwait 0.017\nhold 3 0.517\ntouch down 10 20\ntouch up 10 20\n"),
              std::string::npos)
        << script;
    EXPECT_EQ(script.find("press 99"), std::string::npos);
    EXPECT_NE(transcript.find("control/down"), std::string::npos);
    eng::Director::instance().reset();
    EXPECT_EQ(replay(script), transcript);
}

TEST_F(Recording, TheProfileOfTheStartIsPresetInTheScript) {
    // The quotes and the newline must be escaped to fit on one script line. A key with a blank
    // would split into two words, so it is left out and noted in a comment, which the replay
    // skips.
    start_.profile = {{"name", eng::UserDefault::Type::String, "a \"b\"\n"},
                      {"coins", eng::UserDefault::Type::Int, "-5"},
                      {"share", eng::UserDefault::Type::Float, "0.1"},
                      {"has blank", eng::UserDefault::Type::Bool, "true"}};
    std::string script;
    {
        slotplay::Recorder recorder(fixtureOptions(), start_, "", nullptr);
        script = recorder.script();
    }
    EXPECT_NE(
        script.find(
            "\nprofile name string \"a \\\"b\\\"\\n\"\nprofile coins int -5\nprofile share float 0.1\n"),
        std::string::npos)
        << script;
    EXPECT_NE(script.find("# profile key \"has blank\" left out"), std::string::npos) << script;
    eng::Director::instance().reset();
    // The dump comes from the replayed session, so it proves that the written values are read back
    // unchanged.
    const std::string dumped = replay(script + "dump profile\n");
    EXPECT_NE(dumped.find("profile name string \"a \\\"b\\\"\\n\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("profile share float 0.1"), std::string::npos) << dumped;
}

TEST(RecordedFiles, TheTranscriptLiesBesideTheScript) {
    EXPECT_EQ(slotplay::transcriptPath("a/b.script"), "a/b.transcript");
    EXPECT_EQ(slotplay::transcriptPath("a/b"), "a/b.transcript");
    // A name that is nothing but ".script" has no stem to keep, so the ending is added instead of
    // replaced.
    EXPECT_EQ(slotplay::transcriptPath(".script"), ".script.transcript");
}

}  // namespace

namespace {

// Renamed in the player information, the game restarted on the same profile:
// the simulated server kept the name, so every screen shows the new one.
TEST(Session, ARenameOutlivesARestartWithTheSimulatedHost) {
    test::TempDir profile;
    slotplay::Options options;
    options.simHost = true;
    // Both runs use this directory, which lives until the test ends. It is what carries the name
    // from the first run to the second.
    options.profileDir = profile.path();
    const char* assets = std::getenv("SLOT_ASSETS");
    options.assets = assets ? assets : SLOT_BUILD_ASSET_ROOT;
    // Both runs share one process. Without this reset before each, the second could find the name
    // still in memory and the test would prove nothing about the profile.
    test::resetStartUpState();
    runScript(
        "start\nwait 3\n"
        "tap 639 133\nwait 0.3\n"  // the first start's announcement, then the sign-in reward
        "press 1\nwait 0.3\n"
        "press 12\npress 16\nwait 0.5\n"  // settings, the player information
        "edit \"rosalind\"\nkey back\nwait 1\n",
        options);
    test::resetStartUpState();
    // The restarted game is not told the name again. It was typed in small letters and comes back
    // in capitals.
    const std::string restarted = runScript("start\nwait 3\ndump host UserNameOnly\n", options);
    EXPECT_NE(restarted.find("host UserNameOnly \"ROSALIND\""), std::string::npos) << restarted;
}

}  // namespace
