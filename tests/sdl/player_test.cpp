// The player's own parts around the back end: the headless tour and the
// simulated host's payment sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/slotplay/desktop_payment.h"
#include "app/slotplay/tour.h"
#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/main_queue.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "host/sim_host.h"
#include "tests/sdl/render_fixture.h"
#include "tests/support/startup_state.h"

namespace sdltest {
namespace {

// The screen a tour step photographs: one green picture over the frame.
class Backdrop : public eng::Layer {
  public:
    ENG_CREATE_FUNC(Backdrop)
    bool init() override {
        if (!eng::Layer::init()) return false;
        auto* fill = eng::Sprite::create("green.png");
        if (!fill) return false;
        // With the anchor in its corner the picture grows up and to the right from the layer's
        // origin when scaled. Anchored at its centre, half of its 800 pixels would fall outside
        // the frame and leave part of it bare.
        fill->setAnchorPoint(eng::Vec2(0, 0));
        fill->setScale(200);  // 4 x 4 pixels to 800 x 480 and more
        addChild(fill);
        return true;
    }
};

// Gives runTour a temporary asset root, an output folder below it and a scene of its own to
// launch, so these tests need none of the game's screens. The tests differ in the steps, or in the
// one folder they spoil.
class Tour : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        picture("green.png", 4, 4, [](int, int) { return kGreen; });
        // No trailing slash here, unlike root_, so every path built from out_ adds its own.
        out_ = root_ + "shots";
        options_.assets = root_;
        options_.outDir = out_;
        options_.launch = [] {
            auto* scene = eng::Scene::create();
            scene->addChild(Backdrop::create());
            eng::Director::instance().runWithScene(scene);
        };
    }

    bool exists(const std::string& file) const { return std::filesystem::exists(out_ + "/" + file); }

    std::string out_;
    slotplay::TourOptions options_;
};

// The first step alone starts the scene; the later ones go on from it. Step b names a scene that
// is not running and step c presses a missing button, so a and d should leave pictures.
TEST_F(Tour, ShootsTheScreensThatExistAndSkipsTheRest) {
    options_.steps = {
        {"a.png", "Backdrop", "start\nwait 0.1\n"},
        {"b.png", "Welcome", "wait 0.1\n"},
        {"c.png", "Backdrop", "wait 0.1\npress 999\n"},
        {"d.png", "Backdrop", "frames 1\n"},
    };
    // A screenshot left by an older build must not pass for this one.
    std::filesystem::create_directories(out_);
    // The old file is planted under b.png because that step is skipped: nothing writes the file
    // anew, so its absence afterwards shows that the tour removed it.
    std::ofstream(out_ + "/b.png") << "old";

    std::ostringstream report;
    // Two of the four steps are skipped, yet the result is 0: a tour that took some pictures
    // counts as a success.
    EXPECT_EQ(slotplay::runTour(options_, report), 0);
    EXPECT_TRUE(exists("a.png"));
    EXPECT_FALSE(exists("b.png"));
    EXPECT_FALSE(exists("c.png"));
    EXPECT_TRUE(exists("d.png")) << "a failed step does not end the tour";
    EXPECT_NE(report.str().find("skipped b.png: the running scene is Backdrop, not Welcome"),
              std::string::npos)
        << report.str();
    EXPECT_NE(report.str().find("skipped c.png: line 2: no visible, enabled button with tag 999"),
              std::string::npos)
        << report.str();
    EXPECT_NE(report.str().find(out_), std::string::npos) << "says where the pictures are";

    const std::optional<eng::Pixels> shot = eng::loadPixels(out_ + "/a.png");
    // Fatal, since the lines below dereference the picture.
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 800);
    EXPECT_EQ(shot->height, 480);
    // The first four bytes are one pixel. Its alpha is given as 255, so just the colour is
    // compared, within near's default tolerance of 8: a green of 247 would still pass.
    EXPECT_TRUE(near({shot->rgba[0], shot->rgba[1], shot->rgba[2], 255}, kGreen)) << "the screen, drawn";
    EXPECT_TRUE(std::filesystem::exists(out_ + "/tour.log"));
}

TEST_F(Tour, AnOutputFolderThatCannotBeMadeFailsClearly) {
    // A plain file stands where the output path needs a folder, so no folder can be made below it.
    std::ofstream(root_ + "file") << "in the way";
    options_.outDir = root_ + "file/shots";
    std::ostringstream report;
    EXPECT_NE(slotplay::runTour(options_, report), 0);
    EXPECT_NE(report.str().find("cannot make"), std::string::npos);
}

// The asset folder has to be checked before old pictures are cleared; in the other order a
// mistyped path would cost the user the last good tour.
TEST_F(Tour, AnAssetFolderThatIsNotThereFailsAndKeepsTheLastPictures) {
    options_.steps = {{"a.png", "Backdrop", "start\nwait 0.1\n"}};
    std::filesystem::create_directories(out_);
    std::ofstream(out_ + "/a.png") << "the last tour's";
    options_.assets = root_ + "nonexist";
    std::ostringstream report;
    EXPECT_EQ(slotplay::runTour(options_, report), 1);
    EXPECT_NE(report.str().find("no asset folder at " + root_ + "nonexist"), std::string::npos)
        << report.str();
    EXPECT_TRUE(exists("a.png"));
}

// The launched scene is Backdrop, so the single step, which expects Welcome, is skipped. With no
// picture at all the result is 1, where a partly skipped tour gives 0.
TEST_F(Tour, ATourThatDrawsNoScreenFails) {
    options_.steps = {{"a.png", "Welcome", "start\nwait 0.1\n"}};
    std::ostringstream report;
    EXPECT_EQ(slotplay::runTour(options_, report), 1);
    EXPECT_NE(report.str().find("tour: 0 screenshots"), std::string::npos) << report.str();
}

// The game's own tour through the player's code: a step whose payment the
// sheet pays hands the answer to the game, so no later step finds a payment
// still waiting and goes astray.
TEST(GameTour, ReachesEveryScreen) {
    test::resetStartUpState();
    test::TempDir out;
    slotplay::TourOptions options;
    options.assets = SLOT_BUILD_ASSET_ROOT;
    options.outDir = out.path();
    std::ostringstream report;
    EXPECT_EQ(slotplay::runTour(options, report), 0);
    // A result of 0 still allows skipped steps, so the report has to be searched as well.
    EXPECT_EQ(report.str().find("skipped"), std::string::npos) << report.str();
    // The steps were not set above: these are the ones TourOptions comes with.
    for (const slotplay::TourStep& step : options.steps) {
        EXPECT_TRUE(std::filesystem::exists(out.path() + "/" + step.file)) << step.file;
    }
}

// Links a simulated host to the bridge and attaches the sheet to it, so that a payCoin call made
// as the game makes it opens the sheet under test.
class Payment : public ::testing::Test {
  protected:
    void SetUp() override {
        sheet_.attach(host_);
        bridge::setHostLink(&host_);
        jnihost::BuyMoney = "0";
    }
    void TearDown() override {
        // The link is a global pointer to a member of this fixture and would dangle once the test
        // object is gone.
        bridge::setHostLink(nullptr);
        jnihost::BuyMoney = "0";
    }

    // Declared before the sheet, so it is destroyed after it.
    slothost::SimHost host_;
    slotplay::PaymentSheet sheet_;
};

TEST_F(Payment, EachAnswerIsWhatTheHostWouldSendTheGame) {
    struct Case {
        slotplay::PaymentSheet::Answer answer;
        const char* buyMoney;
        bool noted;  // the host tells the player that nothing was bought
    };
    const Case cases[] = {
        {slotplay::PaymentSheet::Answer::Pay, "7200", false},
        {slotplay::PaymentSheet::Answer::Refuse, "-1", true},
        {slotplay::PaymentSheet::Answer::Cancel, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buyMoney);
        bridge::callHost("payCoin", {"7200", "0"});
        // Fatal, since the checks below mean nothing without an open sheet.
        ASSERT_TRUE(sheet_.isOpen());
        EXPECT_EQ(sheet_.what(), "7200 coins");
        EXPECT_EQ(sheet_.answer(c.answer), c.buyMoney);
        EXPECT_FALSE(sheet_.isOpen());
        // The window sends the answer itself, as a script line: the host leaves it alone.
        eng::MainThreadQueue::instance().drain();
        // The queue is drained first: an answer the host had posted there would otherwise go
        // unseen, and the untouched "0" would prove nothing.
        EXPECT_EQ(jnihost::BuyMoney, "0");
        EXPECT_EQ(slotplay::PaymentSheet::note(c.answer) != nullptr, c.noted);
    }
}

TEST_F(Payment, TheHostsRulesDecideWhatAPaidRoomPassBrings) {
    // The sheet only decides pay or not; the host sends what the pass credits.
    bridge::callHost("payCoin", {"4000", "3"});
    ASSERT_TRUE(sheet_.isOpen());
    EXPECT_EQ(sheet_.what(), "the room pass");
    // The answer is not an echo of the offer, as it is for 7200 coins: a pass offered at 4000
    // brings 8000.
    EXPECT_EQ(sheet_.answer(slotplay::PaymentSheet::Answer::Pay), "8000");
}

TEST_F(Payment, TheSheetStatesThePrice) {
    struct Case {
        const char* offer;
        const char* kind;
        // 0 when the offer has no known price, as for 123 coins; the sheet opens all the same.
        int yuan;
    };
    for (const Case& c : {Case{"7200", "0", 10}, Case{"120000", "0", 100}, Case{"4000", "1", 6},
                          Case{"2500", "2", 4}, Case{"4000", "3", 6}, Case{"123", "0", 0}}) {
        SCOPED_TRACE(std::string(c.offer) + " of kind " + c.kind);
        bridge::callHost("payCoin", {c.offer, c.kind});
        ASSERT_TRUE(sheet_.isOpen());
        EXPECT_EQ(sheet_.price(), c.yuan);
        // Answering closes the sheet, so the next offer's isOpen check cannot pass on this one.
        sheet_.answer(slotplay::PaymentSheet::Answer::Cancel);
        eng::MainThreadQueue::instance().drain();
    }
}

TEST_F(Payment, OnlyAnOpenSheetAnswers) {
    // No payment was asked for yet, so there is nothing to answer and no value comes back.
    EXPECT_EQ(sheet_.answer(slotplay::PaymentSheet::Answer::Pay), std::nullopt);
    bridge::callHost("payCoin", {"4000"});  // malformed: no kind
    EXPECT_FALSE(sheet_.isOpen());
}

}  // namespace
}  // namespace sdltest
