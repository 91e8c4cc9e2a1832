// The main menu: carousel, modes, bottom bar, settings, notices and the exit check.
#include <cmath>
#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "lobby/announcement.h"
#include "lobby/carousel.h"
#include "lobby/settings_panel.h"
#include "lobby/sign_in.h"
#include "lobby/sign_in_rules.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobby::Card;
using lobbytest::LobbyTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the picture path by which expectArrangement finds a card's word on the scene. The switch
// has no default, so a compiler with switch warnings on points at a new enumerator; the return
// below it only serves a value outside the enum.
const char* wordOf(Card card) {
    switch (card) {
        case Card::Banker:
            return "slot/main/words_makers.png";
        case Card::Winnings:
            return "slot/main/words_winnings.png";
        case Card::Standalone:
            return "slot/main/words_standalone.png";
    }
    return "";
}

// The light word is a node of its own beside the normal word, so both can be looked up and checked
// separately for the same card.
const char* lightOf(Card card) {
    switch (card) {
        case Card::Banker:
            return "slot/main/words_makers_light.png";
        case Card::Winnings:
            return "slot/main/words_winnings_light.png";
        case Card::Standalone:
            return "slot/main/words_standalone_light.png";
    }
    return "";
}

// The null for Standalone means the card carries no corner tag, and expectArrangement skips its
// tag checks on it.
const char* tagOf(Card card) {
    switch (card) {
        case Card::Banker:
            return "slot/main/tag_pk.png";
        case Card::Winnings:
            return "slot/main/tag_wincalls.png";
        case Card::Standalone:
            return nullptr;
    }
    return nullptr;
}

// Shared base of the menu tests. Host answers and stored keys have to be set between SetUp and
// openMain, because the menu reads them while it is built; the helpers then drive the carousel
// with touches and compare the scene with a wanted arrangement.
class MainTest : public LobbyTest {
  protected:
    // Loops over cases call TearDown and SetUp themselves, so these stored flags are written again
    // for each case. Tests about notices or the sign-in overwrite them afterwards.
    void SetUp() override {
        LobbyTest::SetUp();
        // An announcement seen before and none from the host, and the sign-in
        // handled on an earlier day: the menu opens without a popup.
        store().setBoolForKey("isHaveSavepublic", true);
        store().setBoolForKey("isHaveSaveTime", true);
    }

    Main* openMain(float width = 800, float height = 480) {
        Main* main = open<Main>(width, height);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A null menu is therefore reported, but the test runs on.
        EXPECT_NE(main, nullptr);
        return main;
    }

    // One drag step of dx design units across the carousel, then the card moves end.
    void swipe(float dx, float top = 240) {
        // Starts on the side the finger leaves: a step of -20 goes from 480 to 460, one of +20
        // from 320 to 340, so neither crosses the middle at 400.
        const float x = dx < 0 ? 480 : 320;
        runner_.touchDown(at(x, top));
        runner_.frame();
        runner_.touchMove(at(x + dx, top));
        runner_.frame();
        runner_.touchUp(at(x + dx, top));
        runner_.frame();
        // Touches are ignored while the cards move, so a second swipe sent without this wait would
        // be lost. The cards stand again after about 0.2 seconds.
        runner_.runSeconds(0.25);
    }

    static void expectNear(const eng::Vec2& actual, const eng::Vec2& expected, const std::string& what) {
        // The expected point comes from scaling design units in floats, hence a tolerance instead
        // of equality. Checking the axes separately shows which one is off.
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }

    // Every card where its slot puts it: position, z, tint, corner tag, light word.
    void expectArrangement(Card front, Card right, Card left) {
        // x and top are design units that at() turns into scene points. A tag sits 86 right of and
        // 30 above its card in all three slots, for example 400 and 264 give 486 and 234.
        struct Slot {
            Card card;
            float x, top, tagX, tagTop;
            int z;
        };
        const Slot slots[] = {
            {front, 400, 264, 486, 234, 3}, {right, 600, 234, 686, 204, -1}, {left, 200, 234, 286, 204, -1}};
        // The stored number is the enumerator's own value, so renumbering Card would change what
        // saved stores mean. Winnings is stored as 2 and Banker as 1.
        EXPECT_EQ(store().getIntegerForKey("placenum"), static_cast<int>(front));
        for (const Slot& s : slots) {
            const std::string name = wordOf(s.card);
            eng::Node* word = node(wordOf(s.card));
            // A fatal failure in a helper leaves only the helper, so the calling test still
            // continues after it.
            ASSERT_NE(word, nullptr) << name;
            expectNear(word->getPosition(), at(s.x, s.top), name);
            const eng::Color3B expected =
                s.z == 3 ? eng::Color3B(255, 255, 255) : eng::Color3B(150, 150, 150);
            EXPECT_EQ(word->getColor(), expected) << name;
            // Only "is it 3" is compared. The -1 in the table just marks a side slot, and a side
            // card may have another z without failing here.
            EXPECT_EQ(word->getZOrder() == 3, s.z == 3) << name;
            if (const char* tag = tagOf(s.card)) {
                eng::Node* t = node(tag);
                ASSERT_NE(t, nullptr);
                expectNear(t->getPosition(), at(s.tagX, s.tagTop), tag);
                // A tag must share its word's z, or it could be drawn over or under the wrong card
                // when the cards change places.
                EXPECT_EQ(t->getZOrder(), word->getZOrder()) << tag;
                EXPECT_EQ(t->getColor(), expected) << tag;
            }
            // Only the front card's light word blinks; the others stay hidden.
            eng::Node* light = node(lightOf(s.card));
            ASSERT_NE(light, nullptr);
            if (s.z == 3) {
                // The visibility of the front light is left unchecked, since a blinking node may
                // be in either phase at this moment. One running action stands for the blinking.
                EXPECT_EQ(light->numberOfRunningActions(), 1u) << name;
            } else {
                EXPECT_EQ(light->numberOfRunningActions(), 0u) << name;
                EXPECT_FALSE(light->isVisible()) << name;
            }
        }
        // The three backgrounds stand on the three slots, the front one lit.
        std::vector<eng::Node*> backgrounds = shown("slot/main/btn_bg_enter.png");
        ASSERT_EQ(backgrounds.size(), 3u);
        for (eng::Node* bg : backgrounds) {
            // The three backgrounds use the same picture, so they can't be told apart by path.
            // Their x does it: only the front slot is at 400.
            const bool atFront = std::fabs(bg->getPositionX() - at(400, 264).x) < 0.01f;
            EXPECT_EQ(bg->getColor(), atFront ? eng::Color3B(255, 255, 255) : eng::Color3B(150, 150, 150));
        }
    }
};

// Runs the carousel through both directions and a full round. The empty string checks the opening
// arrangement, and three left swipes must lead back to it.
TEST_F(MainTest, SwipesTurnTheCarouselAndStoreTheFrontCard) {
    struct Case {
        const char* turns;  // L swipe left, R swipe right
        Card front, right, left;
    };
    // A left swipe brings the right card to the front, sends the front card left and the left card
    // round to the right. "LLR" thus goes from Winnings to Banker to Standalone and back to
    // Banker.
    const Case cases[] = {
        {"", Card::Winnings, Card::Banker, Card::Standalone},
        {"L", Card::Banker, Card::Standalone, Card::Winnings},
        {"LL", Card::Standalone, Card::Winnings, Card::Banker},
        {"LLL", Card::Winnings, Card::Banker, Card::Standalone},
        {"R", Card::Standalone, Card::Winnings, Card::Banker},
        {"RR", Card::Banker, Card::Standalone, Card::Winnings},
        {"LR", Card::Winnings, Card::Banker, Card::Standalone},
        {"LLR", Card::Banker, Card::Standalone, Card::Winnings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        // The framework has already run SetUp once and will run TearDown at the end, so this order
        // keeps the pairs balanced while giving the case a fresh store.
        TearDown();
        SetUp();
        openMain();
        for (const char* t = c.turns; *t; ++t) swipe(*t == 'L' ? -20 : 20);
        expectArrangement(c.front, c.right, c.left);
    }
}

TEST_F(MainTest, TapsOnTheSideCardsTurnTheCarousel) {
    openMain();
    tap(200, 234);  // the left card comes to the front
    runner_.runSeconds(0.25);
    expectArrangement(Card::Standalone, Card::Winnings, Card::Banker);
    // Standalone is in front with Winnings on its right: the first tap brings Winnings forward,
    // the second Banker. The wait between them is needed because moving cards take no touches.
    tap(600, 234);
    runner_.runSeconds(0.25);
    tap(600, 234);
    runner_.runSeconds(0.25);
    expectArrangement(Card::Banker, Card::Standalone, Card::Winnings);
    // Below the carousel band a side tap does nothing.
    tap(150, 400);
    runner_.runSeconds(0.25);
    expectArrangement(Card::Banker, Card::Standalone, Card::Winnings);
}

TEST_F(MainTest, ADragMustMoveMoreThanFiveUnitsPerEventInsideTheBand) {
    // At twice the design size five units are ten pixels.
    openMain(1600, 960);
    // Takes raw pixels, not design units, so the threshold can be hit exactly. The drag is a
    // single move event, which makes its whole length count as one step.
    auto drag = [&](float pixels, float top) {
        const eng::Vec2 from = at(410, top);
        runner_.touchDown(from);
        runner_.frame();
        runner_.touchMove({from.x - pixels, from.y});
        runner_.frame();
        runner_.touchUp({from.x - pixels, from.y});
        runner_.frame();
        runner_.runSeconds(0.25);
    };
    // Ending in the band below the front card, neither a card nor a side is released on.
    drag(10, 360);
    // Ten pixels at double size are exactly five units, and five is not more than five, so
    // Winnings, stored as 2, stays in front.
    EXPECT_EQ(store().getIntegerForKey("placenum"), 2);
    drag(11, 90);  // above the band
    EXPECT_EQ(store().getIntegerForKey("placenum"), 2);
    // Eleven pixels are 5.5 units, just over the limit, and this time inside the band, so the same
    // drag that failed above it turns the carousel once.
    drag(11, 360);
    expectArrangement(Card::Banker, Card::Standalone, Card::Winnings);
}

TEST_F(MainTest, TouchesAreIgnoredWhileTheCardsMove) {
    openMain();
    runner_.touchDown(at(480, 240));
    runner_.frame();
    runner_.touchMove(at(460, 240));
    runner_.frame();
    // Still the same finger, and a second one: neither turns the carousel again.
    runner_.touchMove(at(440, 240));
    runner_.frame();
    // A second finger, with id 1, taps where the right card's slot is. On standing cards this
    // would bring another card to the front.
    runner_.tap(at(600, 234), 1);
    runner_.runSeconds(0.1);
    // Checked in the middle of the move: the number is already that of Banker, one turn from the
    // start, so it is stored when the turn begins and not when it ends.
    EXPECT_EQ(store().getIntegerForKey("placenum"), 1);
    // Once the cards stand, the same long drag turns it again.
    runner_.runSeconds(0.1);
    // The finger was never lifted. The step from 440 to 420 is 20 units by itself, so the drag
    // needs no new touch down to turn the carousel once more.
    runner_.touchMove(at(420, 240));
    runner_.frame();
    runner_.touchUp(at(420, 240));
    runner_.runSeconds(0.25);
    expectArrangement(Card::Standalone, Card::Winnings, Card::Banker);
}

TEST_F(MainTest, TheFrontCardLightsUpUnderTheFinger) {
    openMain();
    eng::Node* highlight = node("slot/main/btn_bg_enter_light.png");
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->isVisible());
    runner_.touchDown(at(400, 264));
    runner_.frame();
    EXPECT_TRUE(highlight->isVisible());
    // Turning away hides it again.
    runner_.touchMove(at(380, 264));
    runner_.frame();
    // Looked at one frame after the move, while the cards are still on their way: the highlight
    // must go when the turn starts, not when it ends.
    EXPECT_FALSE(highlight->isVisible());
}

// One tap on the front card: the state before it, then the host calls, scene changes and static
// flags expected after it. A gameStatue of 7 means the value set by the test was left alone.
struct ModeCase {
    const char* name;
    const char* turns;
    bool online;
    bool loggedIn;
    // "0" stands for an empty ranking. Offline, only the rooms case with "0" expects the data flag
    // to be set.
    const char* firstRanked;  // jnihost::imei[0]
    int coins;
    // The word "offline" is replaced in the test body by the toast with its text. Parameters are
    // built before any SetUp has run, so the text is looked up later, inside the test.
    std::vector<std::string> calls;
    std::vector<std::string> scenes;
    bool dataFlag;
    int gameStatue;
};

// MainTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MainModeTest : public MainTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MainModeTest, TheFrontCardOpensItsMode) {
    const ModeCase& c = GetParam();
    jnihost::NetStatue = c.online;
    jnihost::LoginSuccess = c.loggedIn;
    jnihost::imei[0] = c.firstRanked;
    setCoins(c.coins);
    // 7 is a marker none of the modes here sets, so a value still 7 afterwards proves that the tap
    // did not write it.
    Game::GameStatue = 7;
    Game::GameRank = 100;
    openMain();
    for (const char* t = c.turns; *t; ++t) swipe(*t == 'L' ? -20 : 20);
    // Drops what the host heard while the menu opened and turned, so that the comparison covers
    // the tap alone.
    host_.calls.clear();
    tap(400, 264);
    std::vector<std::string> expected;
    for (const std::string& call : c.calls) {
        expected.push_back(call == "offline" ? "ShowToast " + TextTable::text("NoNetLog") : call);
    }
    EXPECT_EQ(host_.calls, expected);
    // The first entry comes from opening the menu itself. What follows it was caused by the tap,
    // and a refused mode must add nothing.
    std::vector<std::string> scenes(scenes_.begin() + 1, scenes_.end());
    EXPECT_EQ(scenes, c.scenes);
    EXPECT_EQ(Main::DataFlag, c.dataFlag);
    EXPECT_EQ(Game::GameStatue, c.gameStatue);
}

// The cases pair online with offline. A player already logged in enters the rooms without a
// loginService call, and 2999 coins lie just under the upper edge of the expected "500-3000"
// point.
INSTANTIATE_TEST_SUITE_P(
    Cards, MainModeTest,
    ::testing::Values(
        ModeCase{"RoomsOnline", "", true, false, "0", 0, {"loginService CaiJinGame"}, {"Hall"}, false, 1},
        ModeCase{"RoomsLoggedIn", "", true, true, "0", 0, {}, {"Hall"}, false, 1},
        ModeCase{"RoomsOfflineNoRanking", "", false, false, "0", 0, {"offline"}, {}, true, 7},
        ModeCase{"RoomsOfflineRanked", "", false, false, "ann", 0, {"offline"}, {}, false, 7},
        ModeCase{"BankerOffline", "L", false, false, "0", 0, {"offline"}, {}, false, 7},
        // The banker-mode scene joins the server as it is built; entering is counted with the scene change.
        ModeCase{"BankerOnline",
                 "L",
                 true,
                 false,
                 "0",
                 2999,
                 {"loginService Fight", "UMengPoint 32|500-3000"},
                 {"Fight"},
                 false,
                 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainTest, TheStandAloneCardPlaysStakeOneOutsideTheRooms) {
    // Starts with the values of a player coming from the rooms, so the test proves that the card
    // resets both and doesn't merely find them already right.
    Game::GameStatue = 1;
    Game::GameRank = 100;
    openMain();
    // One right swipe brings Standalone from the left slot to the front, where the tap below lands
    // on it.
    swipe(20);
    tap(400, 264);
    EXPECT_EQ(Game::GameStatue, 0);
    EXPECT_EQ(Game::GameRank, 1);
    EXPECT_EQ(scenes_.back(), "Game");
}

TEST_F(MainTest, TheSettingsButtonOpensAndClosesThePanel) {
    openMain();
    // The default of true matters: a missing key would read as true and fail, so this proves that
    // false was really written. The later checks for true leave the default out for the same
    // reason.
    EXPECT_FALSE(store().getBoolForKey("isopen", true));
    EXPECT_FALSE(press(lobby::SettingsPanel::kFeedbackTag)) << "hidden panel buttons take no taps";
    ASSERT_TRUE(press(Main::kSettings));
    EXPECT_TRUE(store().getBoolForKey("isopen"));
    ASSERT_TRUE(press(Main::kFeedback));
    // The recorded call is the name, a space and the arguments, so a call without arguments ends
    // in a space.
    EXPECT_THAT(host_.of("feedback"), ElementsAre("feedback "));
    ASSERT_TRUE(press(Main::kSettings));
    EXPECT_FALSE(store().getBoolForKey("isopen", true));
    EXPECT_FALSE(press(Main::kFeedback));
}

TEST_F(MainTest, TheSoundToggleSwitchesMusicAndTheStoredFlag) {
    auto& audio = eng::AudioEngine::instance();
    openMain();
    // A first start turns the music on and remembers it.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(store().getBoolForKey("isplay"));
    // The panel has to be opened first, because its buttons take no taps while it is hidden.
    press(Main::kSettings);
    ASSERT_TRUE(press(Main::kSound));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(store().getBoolForKey("isplay", true));
    EXPECT_FALSE(shown("slot/public/btn_sound_closed.png").empty());
    ASSERT_TRUE(press(Main::kSound));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Being on again is not enough: switching the music back on must start the menu's own track.
    EXPECT_EQ(audio.backgroundMusic(), "slot/bgmusic.mp3");
    EXPECT_TRUE(store().getBoolForKey("isplay"));
    EXPECT_FALSE(shown("slot/public/btn_sound.png").empty());
}

TEST_F(MainTest, SoundTurnedOffStaysOffAndTheToggleShowsIt) {
    // Written before the menu is built, as that is when the flag decides whether music starts.
    // Without a stored flag the menu would turn it on.
    store().setBoolForKey("isplay", false);
    openMain();
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    press(Main::kSettings);
    EXPECT_FALSE(shown("slot/public/btn_sound_closed.png").empty());
}

TEST_F(MainTest, ButtonsSetWhereServiceScreensReturnTo) {
    openMain();
    // All three flags start as true, so the check after the press shows that the shop button
    // clears every one of them.
    Main::TiaoZhuanFlag = Main::TiaoZhuanPaiHang = Main::TiaoZhuanHuoDong = true;
    press(Main::kShop);
    EXPECT_FALSE(Main::TiaoZhuanFlag || Main::TiaoZhuanPaiHang || Main::TiaoZhuanHuoDong);
    runner_.runSeconds(0.3);  // the shop opens
    openMain();
    press(Main::kSettings);
    press(Main::kPersonal);
    EXPECT_TRUE(store().getBoolForKey("mainTOinfo"));
}

TEST_F(MainTest, TheRankingNeedsTheNetwork) {
    jnihost::NetStatue = false;
    openMain();
    Main::TiaoZhuanFlag = true;
    press(Main::kRanking);
    // The calls are not cleared after opening, so this exact match also shows that opening the
    // menu offline makes no host call of its own.
    EXPECT_THAT(host_.calls, ElementsAre("ShowToast " + TextTable::text("NoNetLog")));
    EXPECT_TRUE(Main::DataFlag);
    EXPECT_TRUE(Main::TiaoZhuanFlag) << "a refused button changes no return flag";
}

TEST_F(MainTest, TheShakeDotShowsOnlyAFullTree) {
    struct Case {
        int stock;
        const char* level;
        bool full;
    };
    // Level 0 is full at 20, so 19 leaves the dot dark; level 2 is full at 60. A stock of 68 is
    // past the full mark and must not light the dot either.
    for (const Case& c :
         {Case{20, "0", true}, Case{19, "0", false}, Case{60, "2", true}, Case{68, "2", false}}) {
        SCOPED_TRACE(c.stock);
        TearDown();
        SetUp();
        jnihost::Yaocoin = c.stock;
        jnihost::Yaotimes = 75000;
        store().setStringForKey("UserVip_Tree", c.level);
        openMain();
        eng::Node* dot = node("slot/public/point_yao.png");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->isVisible(), c.full);
        // The stock is taken over into the store as text on opening, whether or not the tree is
        // full.
        EXPECT_EQ(store().getStringForKey("YaoCoin"), std::to_string(c.stock));
    }
}

TEST_F(MainTest, ActivityDotsFollowTheHost) {
    jnihost::NewAct = true;
    openMain();
    EXPECT_EQ(shown("slot/public/point_new.png").size(), 1u);
    EXPECT_TRUE(shown("slot/public/point_jiang.png").empty());
}

// What the device remembers, what the host offers, and what must be shown and remembered
// afterwards.
struct NoticeCase {
    const char* name;
    bool online;
    bool saved;            // "isHaveSavepublic" already stored
    const char* storedId;  // "publicId"
    const char* hostId;
    const char* hostText;
    const char* shownText;  // nullptr: no announcement; "builtin": the text table's
    const char* idAfter;
};

class MainNoticeTest : public MainTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(MainNoticeTest, TheAnnouncementShowsOnlyWhenNew) {
    const NoticeCase& c = GetParam();
    jnihost::NetStatue = c.online;
    jnihost::PublicID = c.hostId;
    jnihost::PublicContent = c.hostText;
    store().setBoolForKey("isHaveSavepublic", c.saved);
    // The unsaved cases leave both keys unwritten, as on a device that has never shown an
    // announcement.
    if (c.saved) {
        store().setStringForKey("publicId", c.storedId);
        // Differs from every expected text, so a menu that showed the stored news instead of the
        // host's would fail.
        store().setStringForKey("PublicContent", "old news");
    }
    openMain();
    const bool open = !shown("slot/main/words_latestnews.png").empty();
    EXPECT_EQ(open, c.shownText != nullptr);
    if (c.shownText) {
        const std::string text =
            std::string(c.shownText) == "builtin" ? TextTable::text("Announcement") : c.shownText;
        EXPECT_EQ(shown(text).size(), 1u);
    }
    EXPECT_EQ(store().getStringForKey("publicId"), c.idAfter);
}

// A first online start shows the built-in text even when the host has news, and remembers the
// host's id, so 7 counts as seen; without news it stores "-1". Later only a different id opens the
// popup: 12 after 11 does, 12 after 12 doesn't, and a host id of "0" means there is none.
INSTANTIATE_TEST_SUITE_P(
    Notices, MainNoticeTest,
    ::testing::Values(NoticeCase{"Offline", false, false, "", "5", "news", nullptr, ""},
                      NoticeCase{"FirstWithoutNews", true, false, "", "0", "", "builtin", "-1"},
                      NoticeCase{"FirstWithNews", true, false, "", "7", "news", "builtin", "7"},
                      NoticeCase{"SameAgain", true, true, "12", "12", "news", nullptr, "12"},
                      NoticeCase{"NewOne", true, true, "11", "12", "fresh news", "fresh news", "12"},
                      NoticeCase{"NoneFromHost", true, true, "11", "0", "", nullptr, "11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainTest, TheAnnouncementHoldsTheBackKeyUntilClosed) {
    store().setBoolForKey("isHaveSavepublic", true);
    store().setStringForKey("publicId", "1");
    jnihost::PublicID = "2";
    jnihost::PublicContent = "two";
    openMain();
    ASSERT_FALSE(shown("two").empty());
    back();
    // The press is swallowed entirely: not even the first-press toast reaches the host.
    EXPECT_THAT(host_.calls, IsEmpty());
    ASSERT_TRUE(press(lobby::kAnnouncementCloseTag));
    EXPECT_TRUE(shown("two").empty());
    back();
    // Nothing was cleared in between, so exactly one call also means that closing the announcement
    // told the host nothing.
    EXPECT_EQ(host_.calls.size(), 1u);
}

// Two popups are open at once. Closing one must not give the back key to the menu while the other
// still holds it.
TEST_F(MainTest, TheBackKeyComesBackOnlyWhenNoPopupIsOpen) {
    store().setBoolForKey("isHaveSavepublic", true);
    store().setStringForKey("publicId", "1");
    jnihost::PublicID = "2";
    jnihost::PublicContent = "two";
    jnihost::UpdateFlag = true;
    openMain();
    ASSERT_FALSE(shown("two").empty());
    ASSERT_FALSE(shown("slot/main/words_upgrade.png").empty());
    ASSERT_TRUE(press(lobby::kAnnouncementCloseTag));
    host_.calls.clear();
    back();
    EXPECT_THAT(host_.calls, IsEmpty()) << "the update prompt still holds the back key";
    ASSERT_TRUE(press(lobby::kUpdateCloseTag));
    back();
    EXPECT_EQ(host_.calls.size(), 1u);
}

TEST_F(MainTest, TheAnnouncementButtonOfflineShowsTheBuiltInText) {
    jnihost::NetStatue = false;
    store().setStringForKey("PublicContent", "stored news");
    openMain();
    ASSERT_TRUE(press(Main::kAnnouncement));
    EXPECT_EQ(shown(TextTable::text("Announcement")).size(), 1u);
    press(lobby::kAnnouncementCloseTag);
    // The network comes back without the menu being reopened, so the button must look at the state
    // on each press and not keep what it was at opening.
    jnihost::NetStatue = true;
    ASSERT_TRUE(press(Main::kAnnouncement));
    EXPECT_EQ(shown("stored news").size(), 1u);
}

// The lit frames run from day 1 to today, and only the last of them keeps full white. The expected
// numbers fit a round of five days: 3 gives 4, 4 gives 5, and 6 gives 7, which is day 2 of the
// next round.
TEST_F(MainTest, TheSignInLightsTodaysFrameAndDimsTheDaysClaimedBefore) {
    const struct {
        int storedDay;  // the host reports the next day
        int lit;
    } cases[] = {{3, 4}, {4, 5}, {6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedDay);
        store().setIntegerForKey("Visited", c.storedDay);
        jnihost::visitedStatue = 1;
        openMain();
        const std::vector<eng::Node*> frames = shown("slot/public/bg_red.png");
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.lit));
        for (size_t i = 0; i < frames.size(); ++i) {
            // Relies on shown() listing the frames in day order, so the last lit one is today's.
            const bool today = i + 1 == frames.size();
            EXPECT_EQ(frames[i]->getColor() == eng::Color3B(255, 255, 255), today) << "frame " << i + 1;
        }
    }
}

TEST_F(MainTest, OfflineClosingTheAnnouncementGrantsNoSignInReward) {
    // A device never signed in: online, closing would grant day 1.
    store().setBoolForKey("isHaveSaveTime", false);
    setCoins(100);
    jnihost::NetStatue = false;
    openMain();
    // Offline the menu opens no announcement by itself, so the button is used to get one that can
    // be closed.
    ASSERT_TRUE(press(Main::kAnnouncement));
    ASSERT_TRUE(press(lobby::kAnnouncementCloseTag));
    // Checks each trace a granted reward would leave: the receive button, the sign-in flag, the
    // stored reward and the balance.
    EXPECT_TRUE(shown("slot/public/words_receive.png").empty());
    EXPECT_FALSE(store().getBoolForKey("isHaveSaveTime"));
    EXPECT_EQ(store().getIntegerForKey("signInReward"), 0);
    EXPECT_EQ(coins(), 100);
}

TEST_F(MainTest, TheUpdatePromptStartsTheUpdateOrCloses) {
    for (int tag : {lobby::kUpdateNowTag, lobby::kUpdateCloseTag}) {
        SCOPED_TRACE(tag);
        TearDown();
        SetUp();
        jnihost::UpdateFlag = true;
        jnihost::NetStatue = false;
        openMain();
        // Opening the menu consumes the flag, so a menu opened later doesn't bring the same prompt
        // up again.
        EXPECT_FALSE(jnihost::UpdateFlag);
        ASSERT_FALSE(shown("slot/main/words_upgrade.png").empty());
        back();
        EXPECT_THAT(host_.calls, IsEmpty()) << "the prompt holds the back key";
        ASSERT_TRUE(press(tag));
        EXPECT_TRUE(shown("slot/main/words_upgrade.png").empty());
        if (tag == lobby::kUpdateNowTag) {
            // The order is part of the check: the player is told about the loading before the host
            // is asked to update.
            EXPECT_THAT(host_.calls, ElementsAre("ShowToast " + TextTable::text("UpdateLoad"), "Update 1"));
        } else {
            EXPECT_THAT(host_.calls, IsEmpty());
        }
    }
}

TEST_F(MainTest, TheFirstBackPressTellsHowManyDiamondsAreMissing) {
    struct Case {
        int diamonds;
        std::string call;
    };
    // The number shown is 100 minus the diamonds: 30 leaves 70, 99 leaves 1, and a negative
    // balance of -5 gives 105. At exactly 100 nothing is missing and the plain text is used.
    const Case cases[] = {
        {30, "ShowQiutToast " + TextTable::text("QuitInforAdd1") + "|70|" + TextTable::text("QuitInforAdd2")},
        {99, "ShowQiutToast " + TextTable::text("QuitInforAdd1") + "|1|" + TextTable::text("QuitInforAdd2")},
        {100, "ShowToast " + TextTable::text("QuitInfor")},
        {-5,
         "ShowQiutToast " + TextTable::text("QuitInforAdd1") + "|105|" + TextTable::text("QuitInforAdd2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        TearDown();
        SetUp();
        jnihost::NetStatue = false;
        Game::setCoinAndDiamonds("internetDiamonds", c.diamonds);
        openMain();
        back();
        EXPECT_THAT(host_.calls, ElementsAre(c.call));
    }
}

TEST_F(MainTest, ASecondBackPressWithinTheWindowClosesTheApplication) {
    jnihost::NetStatue = false;
    openMain();
    back();
    // 2.5 seconds stay inside the three-second window, so the first press still counts.
    runner_.runSeconds(2.5);
    back();
    ASSERT_EQ(host_.calls.size(), 2u);
    EXPECT_EQ(host_.calls[1], "exitGameApp ");
}

TEST_F(MainTest, ThePressCountClearsEveryThirdSecond) {
    jnihost::NetStatue = false;
    openMain();
    back();
    runner_.runSeconds(1.5);
    back();  // the second press of the window: the application is asked to close
    // 1.5 and 1.6 seconds make 3.1 since the menu opened, just past the clearing at 3.
    runner_.runSeconds(1.6);
    host_.calls.clear();
    back();  // the count was cleared at 3 s: a first press again
    EXPECT_EQ(host_.calls.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the call
    // and leaves its texts open.
    EXPECT_EQ(host_.calls[0].rfind("ShowQiutToast", 0), 0u);
}

TEST_F(MainTest, AnEarlierVisitsBackPressDoesNotCount) {
    jnihost::NetStatue = false;
    openMain();
    back();
    // The scene is replaced before the count clears; the new menu starts afresh.
    openMain();
    // Removes the first menu's toast. The new press follows within three seconds of the old one,
    // so a count kept across scenes would show up as an exit call.
    host_.calls.clear();
    back();
    EXPECT_THAT(host_.of("exitGameApp"), IsEmpty());
}

TEST_F(MainTest, WithoutItsPicturesTheMenuIsNotBuilt) {
    std::string empty = dir_.file("no-assets");
    // The folder exists but is empty, so it is the missing pictures that make the scenes return
    // null, not a missing root.
    std::filesystem::create_directories(empty);
    eng::FileUtils::instance().setAssetRoot(empty);
    EXPECT_EQ(Main::scene(), nullptr);
    EXPECT_EQ(Hall::scene(), nullptr);
}

}  // namespace

namespace {

// The balance in the corner follows the wallet; the received sign-in coins show beside it.
TEST_F(MainTest, TheBalanceShowsAndTheReceivedSignInCoinsShowBesideIt) {
    GameShared::setCoinAndDiamonds("InternetMoney", 300);
    store().setIntegerForKey("Visited", 1);
    jnihost::NetStatue = true;
    // "0" means no news, so no announcement stands in front of the sign-in popup and its receive
    // button can be pressed.
    jnihost::PublicID = "0";
    jnihost::visitedStatue = signin::kNextDay;
    openMain();
    EXPECT_FALSE(shown("300").empty()) << "the balance, before anything is received";
    ASSERT_TRUE(press(lobby::kReceiveTag));
    // Day 1 is stored and the host reports the next day, hence day 2. The amount is taken from the
    // rules, so a changed reward table doesn't break the test.
    const int coins = signin::reward(2);
    runner_.runSeconds(0.6);
    EXPECT_FALSE(shown(std::to_string(300 + coins)).empty());
    EXPECT_FALSE(shown("+" + std::to_string(coins)).empty()) << "what came in, said";
    // 2.1 seconds after the press the added amount must be gone again, while at 0.6 seconds it
    // still stood beside the new balance.
    runner_.runSeconds(1.5);
    EXPECT_TRUE(shown("+" + std::to_string(coins)).empty()) << "for a moment";
}

}  // namespace
