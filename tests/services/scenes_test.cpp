// The service screens as scenes: where each goes back to, and the activity
// rows' own pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/navigation.h"
#include "frame/text_table.h"
#include "services/activities.h"
#include "services/help.h"
#include "services/market.h"
#include "services/ranking.h"
#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;

class ServiceSceneTest : public test::SceneTest<> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        eng::Director::instance().setFrameSize(800, 480);
        // The record is one global object handed out by reference. A mark left by an earlier test
        // would change where the next screen goes back to.
        nav::returnTo() = nav::ReturnTo{};
    }
    void TearDown() override {
        nav::returnTo() = nav::ReturnTo{};
        SceneTest::TearDown();
    }

  public:
    // Shows the scene of a Layer as the game would and returns the layer inside it, or null when
    // there is no scene or no such direct child. The tests open each next screen themselves;
    // scenes_ just tells which one was asked for.
    template <class Layer>
    Layer* open() {
        auto& director = eng::Director::instance();
        if (director.getRunningScene()) runner_.runSeconds(0.3);  // a fade asked for before is over
        eng::Scene* scene = Layer::scene();
        if (!scene) return nullptr;
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        // The new scene needs a frame to take over before its buttons can be pressed. Clearing
        // scenes_ after that frame means back() reports requests made from this screen on.
        runner_.runFrames(1);
        scenes_.clear();
        for (eng::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        }
        return nullptr;
    }
    // The scene the back key asks for ("none" when it asks for none).
    std::string back() {
        // The key is handled within the frame that follows, so scenes_ must be read after it.
        runner_.key(eng::Key::Back);
        runner_.runFrames(1);
        return scenes_.empty() ? "none" : scenes_.back();
    }
};

TEST_F(ServiceSceneTest, EachScreenGoesBackWhereTheOneRecordSays) {
    using Open = std::function<void(ServiceSceneTest&)>;
    // ASSERT needs a function returning void, hence the wrappers. A failure returns from the
    // wrapper alone, and the loop goes on to the back key.
    const Open help = [](ServiceSceneTest& t) { ASSERT_NE(t.open<Help>(), nullptr); };
    const Open ranking = [](ServiceSceneTest& t) { ASSERT_NE(t.open<Ranking>(), nullptr); };
    const Open shop = [](ServiceSceneTest& t) { ASSERT_NE(t.open<Market>(), nullptr); };
    const Open activities = [](ServiceSceneTest& t) { ASSERT_NE(t.open<Activities>(), nullptr); };
    const struct {
        const char* name;
        Open open;
        nav::ReturnTo record;
        const char* back;
    } cases[] = {
        {"help from the menu", help, {}, "Main"},
        {"help from the hall", help, {.hall = true}, "Hall"},
        {"ranking from the hall", ranking, {.hall = true}, "Hall"},
        {"ranking from the menu", ranking, {}, "Main"},
        {"shop from the menu", shop, {}, "Main"},
        {"shop from the hall", shop, {.hall = true}, "Hall"},
        {"shop from the ranking", shop, {.hall = true, .ranking = true}, "Ranking"},
        {"shop from the activities", shop, {.hall = true, .ranking = true, .activities = true}, "Activities"},
        {"activities from the menu", activities, {.activitiesBack = 0}, "Main"},
        {"activities from the hall", activities, {.activitiesBack = 1}, "Hall"},
        {"activities from the shop", activities, {.activitiesBack = 2}, "Market"},
        {"activities with no way back", activities, {.activitiesBack = 5}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture. The framework has already called SetUp once, so TearDown
        // comes first, and the framework's own TearDown pairs with the last SetUp. The record is
        // filled in afterwards because SetUp clears it.
        TearDown();
        SetUp();
        nav::returnTo() = c.record;
        c.open(*this);
        EXPECT_EQ(back(), c.back);
    }
}

// Activities -> shop -> activities -> ... must end: each way back to the
// activities is used once, and the shop's own button leads back to it.
TEST_F(ServiceSceneTest, TheShopAndTheActivitiesNeverSendEachOtherBackForEver) {
    nav::returnTo().activities = true;  // the shop was opened from an activity's detail
    ASSERT_NE(open<Market>(), nullptr);
    EXPECT_EQ(back(), "Activities");
    // Going back spends the mark. Were it kept, the second shop below would lead to the activities
    // again and the two screens would alternate without end.
    EXPECT_FALSE(nav::returnTo().activities);

    ASSERT_NE(open<Market>(), nullptr);
    ASSERT_TRUE(runner_.press(Market::kActivities));
    runner_.runFrames(1);
    EXPECT_THAT(scenes_, ElementsAre("Activities"));
    EXPECT_EQ(Activities::ActivitysFlag, 2);
    ASSERT_NE(open<Activities>(), nullptr);
    EXPECT_EQ(back(), "Market");
    ASSERT_NE(open<Market>(), nullptr);
    // The activities were left through the back key and the shop's mark is spent, so the round
    // trip ends at the main menu.
    EXPECT_EQ(back(), "Main");
}

// Main menu -> ranking -> shop -> back to the ranking -> main menu; later an
// activity opens the shop, which opens the activities, which lead back to
// the shop: its way back is the main menu, the ranking's was used up.
TEST_F(ServiceSceneTest, TheShopGoesBackToTheRankingOnlyOnce) {
    ASSERT_NE(open<Ranking>(), nullptr);
    ASSERT_TRUE(runner_.press(Ranking::kRecharge));
    runner_.runFrames(1);
    EXPECT_THAT(scenes_, ElementsAre("Market"));
    ASSERT_NE(open<Market>(), nullptr);
    // The ranking's button leaves a mark in the record, and the shop's back key uses it up.
    EXPECT_EQ(back(), "Ranking");
    ASSERT_NE(open<Ranking>(), nullptr);
    EXPECT_EQ(back(), "Main");

    nav::returnTo().activities = true;  // an activity's detail opens the shop
    ASSERT_NE(open<Market>(), nullptr);
    ASSERT_TRUE(runner_.press(Market::kActivities));
    runner_.runFrames(1);
    ASSERT_NE(open<Activities>(), nullptr);
    EXPECT_EQ(back(), "Market");
    ASSERT_NE(open<Market>(), nullptr);
    // A ranking mark left from the first half would show here as "Ranking". The activities mark
    // set above was not used by a back key either, so this also proves that leaving by the shop's
    // button drops it.
    EXPECT_EQ(back(), "Main");
}

TEST_F(ServiceSceneTest, TheRichestTabSaysUnrankedAsTheOthersDoForNoPlace) {
    const std::string unranked = TextTable::text("Rank");
    const struct {
        const char* place;  // "userPaiMing"
        std::string shown;
    } cases[] = {{"12", "12"}, {"0", unranked}, {"", unranked}, {"-3", unranked}, {"none", unranked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // The place is a stored text, set before the screen opens. One that is not a positive
        // number, such as "0", "-3" or "none", is replaced by the table's word for unranked.
        store().setStringForKey("userPaiMing", c.place);
        ASSERT_NE(open<Ranking>(), nullptr);
        ASSERT_TRUE(runner_.press(Ranking::kRichTab));
        EXPECT_EQ(showing<eng::LabelTTF>(c.shown).size(), 1u);
    }
}

TEST_F(ServiceSceneTest, EveryActivityRowShowsItsOwnPictureAlsoAfterScrolling) {
    // Ten of twelve activities have rows; odd rows name files that are not PNGs.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "act" + std::to_string(i) + ".png";
        if (i % 2 == 0) {
            ASSERT_TRUE(test::writePng(dir_.file(name), 10 + i, 10));
        } else {
            test::writeFile(dir_.file(name), "not a picture");
        }
        jnihost::ActsPICS.push_back(name);
        jnihost::ActTitle.push_back("title " + std::to_string(i));
        jnihost::ActContent.push_back("text");
        jnihost::ActStyle.push_back("1");
    }
    jnihost::ActYes = true;
    jnihost::PicStatue = true;
    Activities* layer = open<Activities>();
    ASSERT_NE(layer, nullptr);
    // Opening the screen asks the host for the pictures once, with no other call.
    EXPECT_THAT(host_.calls, ElementsAre("getLocalActPic ActPic"));
    runner_.runSeconds(2.1);

    eng::TableView* table = nullptr;
    for (eng::Node* child : layer->getChildren()) {
        if (auto* t = dynamic_cast<eng::TableView*>(child)) table = t;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->numberOfCells(), 10u);
    const std::string builtIn = Activities::kBuiltInPicture;
    // A row scrolled away may have no cell, which is not an error. In a cell, the first sprite
    // that is not the row's background is taken as its picture.
    auto pictureOf = [&](unsigned row) -> std::string {
        eng::TableViewCell* cell = table->cellAtIndex(row);
        if (!cell) return "out of sight";
        for (eng::Node* child : cell->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->describe() != "slot/activity/btn_list_activity.png")
                return sprite->describe();
        }
        return "none";
    };
    auto expected = [&](unsigned row) {
        // Odd rows fall back to the built-in picture. For even rows the texture carries the
        // canonical path, so the expected path must be resolved in the same way before comparing.
        if (row % 2) return builtIn;
        return std::filesystem::canonical(dir_.file("act" + std::to_string(row) + ".png")).string();
    };
    // Down to the end and back up again: refilled rows keep their own pictures.
    const float steps[] = {0, 0.5f, 1, 0.5f, 0};
    for (float step : steps) {
        const eng::Vec2 min = table->minContainerOffset();
        // The smallest offset shows the start of the list and 0 its end. If min.y were -300, the
        // steps would set -300, -150, 0, -150 and -300.
        table->setContentOffset({0, min.y * (1 - step)});
        runner_.runFrames(1);
        for (unsigned row = 0; row < 10; ++row) {
            const std::string shown = pictureOf(row);
            // Rows out of sight are skipped; a row is checked again at each step where it has a
            // cell, which catches a reused cell still holding another row's picture.
            if (shown != "out of sight") {
                EXPECT_EQ(shown, expected(row)) << "row " << row << " at " << step;
            }
        }
    }
}

}  // namespace

namespace {

// One payment at a time: a second package or the prop pressed while one waits says so and asks nothing.
std::vector<std::string> callsOf(const std::vector<std::string>& calls, const std::string& method) {
    std::vector<std::string> found;
    for (const std::string& c : calls) {
        // The blank after the name keeps a longer method name with the same beginning from
        // matching, and position 0 ties the match to the start of the call.
        if (c.rfind(method + " ", 0) == 0) found.push_back(c);
    }
    return found;
}

TEST_F(ServiceSceneTest, TheShopSaysWhenAPaymentStillWaits) {
    jnihost::NetStatue = true;
    ASSERT_NE(open<Market>(), nullptr);
    ASSERT_TRUE(runner_.press(Market::kFirstPackage));
    EXPECT_EQ(callsOf(host_.calls, "payCoin").size(), 1u);
    // Nothing in this test answers the first payment, so it stays waiting. Dropping the calls so
    // far lets the checks below see just what the next presses ask for.
    host_.calls.clear();
    ASSERT_TRUE(runner_.press(Market::kFirstPackage + 1));
    ASSERT_TRUE(runner_.press(Market::kPropsTab));
    // The prop's button is reached through its tab. The second package and the prop are each
    // turned away with a message, hence two toasts and no payCoin.
    ASSERT_TRUE(runner_.press(Market::kRowButtonTag));
    EXPECT_TRUE(callsOf(host_.calls, "payCoin").empty());
    EXPECT_THAT(callsOf(host_.calls, "ShowToast"), ElementsAre("ShowToast " + TextTable::text("PayWaiting"),
                                                               "ShowToast " + TextTable::text("PayWaiting")));
}

}  // namespace
