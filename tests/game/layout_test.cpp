// The machine as each room shows it, and a machine that cannot be built.
#include "engine/label.h"
#include "engine/menu.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// What one room must show. The titles name text table entries, while stakeTitle, jackpot and the
// picture paths are compared as they stand.
struct RoomCase {
    const char* name;
    int room;
    const char* title;
    const char* stakeTitle;
    const char* word;
    bool jackpotWord;
    const char* jackpot;
    const char* streakDiamonds;
};

class RoomLayoutTest : public GameTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomLayoutTest, TheRoomDecidesTitleWordsAndThePool) {
    const RoomCase& c = GetParam();
    // The pools belong to the rooms with stakes 1, 10 and 100 in this order and must be set before
    // the machine opens. Stand-alone play ignores them and shows a jackpot of 0.
    jnihost::CaijinMoney = {1100, 22000, 333000};
    open(c.room, 300);
    EXPECT_EQ(showing<eng::LabelTTF>(TextTable::text(c.title)).size(), 1u);
    // Only the rooms with stakes 10 and 100 share one title and show the stake in a label of its
    // own.
    if (*c.stakeTitle) {
        EXPECT_EQ(showing<eng::LabelTTF>(c.stakeTitle).size(), 1u);
    }
    EXPECT_EQ(showing(c.word).size(), 1u);
    // Expecting zero matches in stand-alone play also catches a pool caption that was built there
    // by mistake.
    EXPECT_EQ(showing("slot/game/words_caijin.png").size(), c.jackpotWord ? 1u : 0u);
    EXPECT_EQ(jackpot(), c.jackpot);
    if (c.jackpotWord) {
        EXPECT_EQ(showing<eng::LabelAtlas>(c.jackpot).size(), 1u);
    }
    EXPECT_EQ(showing(c.streakDiamonds).size(), 1u);
    // The place label sent with the events follows the room: 6 stand-alone, then 7, 8 and 9 for
    // stakes 1, 10 and 100.
    EXPECT_EQ(game_->model().place(), c.room == 0 ? "6" : c.room == 1 ? "7" : c.room == 10 ? "8" : "9");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomLayoutTest,
    ::testing::Values(RoomCase{"StandAlone", 0, "Bettitle0", "", "slot/game/words_standalone.png", false, "0",
                               "slot/game/diamondnumber_1.png"},
                      RoomCase{"Stake1", 1, "Bettitle1", "", "slot/game/words_novice.png", true, "1100",
                               "slot/game/diamondnumber_1.png"},
                      RoomCase{"Stake10", 10, "Bettitle", "10", "slot/game/words_intermediate.png", true,
                               "22000", "slot/game/diamondnumber_3.png"},
                      RoomCase{"Stake100", 100, "Bettitle", "100", "slot/game/words_regal.png", true,
                               "333000", "slot/game/diamondnumber_9.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, EveryButtonHasItsTagAndTheDoubleUpStartsHidden) {
    open(0, 300);
    for (int tag : {Game::kRechargeTag, Game::kStartTag, Game::kPropTag})
        EXPECT_NE(runner_.findButton(tag), nullptr) << tag;
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_NE(runner_.findButton(Game::kBetButtonTag + slot), nullptr) << slot;
    // findButton() gives null for these three until a double-up is offered, so they cannot be
    // pressed during ordinary play.
    for (int tag : {Game::kPositiveTag, Game::kNegativeTag, Game::kTakeTag})
        EXPECT_EQ(runner_.findButton(tag), nullptr) << tag;
}

TEST_F(GameTest, TheRechargeButtonSendsItsEventAndAsksForThePurchaseDialog) {
    open(10, 300);
    press(Game::kRechargeTag);
    // The button's own event has code 7. purchaseOpen() then looks for the dialog's opening event,
    // code 6, with the same place 8.
    EXPECT_EQ(calls("UMengPoint 7 8"), 1);
    EXPECT_TRUE(purchaseOpen("8"));
}

// Calls Game::scene() directly, because open() would record a failure for the null scene expected
// here and would reseed the generator.
TEST_F(GameTest, AMachineWithoutItsPicturesIsNotBuilt) {
    eng::FileUtils::instance().setAssetRoot(dir_.path());  // holds no pictures
    Game::GameStatue = 1;
    Game::GameRank = 10;
    srand48(7);
    // Seeding with 7 twice gives the same sequence twice. The first number is noted, and if it
    // still comes next after the failed build, no draw was used up.
    const long next = lrand48();
    srand48(7);
    EXPECT_EQ(Game::scene(), nullptr);
    EXPECT_EQ(lrand48(), next) << "a failed machine draws nothing";
}

TEST_F(GameTest, TheFirstEntryShowsThePropGuideOnce) {
    // SetUp marks the guides as seen, so this one is switched on again before the machine opens.
    store().setBoolForKey("daojufirsttips", true);
    open(0, 300);
    EXPECT_EQ(showing<eng::MenuItem>("slot/game/bg_guide3.png").size(), 1u);
    // The default is true, so the check passes only if false was really written; a missing key
    // would fail.
    EXPECT_FALSE(store().getBoolForKey("daojufirsttips", true));
    runner_.key(eng::Key::Back);
    run(0.5);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game")) << "the guide holds the back key";
    press(Game::kGuideCloseTag);
    EXPECT_TRUE(showing<eng::MenuItem>("slot/game/bg_guide3.png").empty());
    // The same key that was swallowed a moment ago now leaves, which shows that closing the guide
    // gave it back.
    runner_.key(eng::Key::Back);
    run(0.5);
    EXPECT_THAT(scenes_, ::testing::ElementsAre("Game", "Main"));
}

}  // namespace
}  // namespace gametest
