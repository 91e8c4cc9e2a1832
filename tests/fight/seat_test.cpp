// The banker seat in the scene: new bankers of the three kinds, the answers
// to a seat request.
#include <gtest/gtest.h>

#include "bridge/jnihost.h"
#include "engine/sprite.h"
#include "tests/fight/fight_fixture.h"

namespace {

using fighttest::FightTest;

// Drives a change of banker through the host fields, with the owner string choosing the kind: "1"
// is the player, "2" the house, and "7" stands for another player.
class NewBankerTest : public FightTest {
  protected:
    // Joins a 0-second round on lamp 0, plays it to the request for the next
    // round's time and lets that time come with a new banker.
    void toNextRound(const std::string& owner, bool first) {
        join(0, 0);
        run(12);
        // A failed ASSERT here leaves just this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(called("GetTimes times"));
        jnihost::ZhuangOwn = owner;
        jnihost::ZhuangName = owner == "1" ? "ann" : "Tom";
        jnihost::ZhuangCoin = "7000";
        jnihost::FirstTimesOwn = first;
        jnihost::ZhuangNew = true;
        // Slot 1 is the countdown that join filled with 0. With 20 the new round has barely begun
        // after the 0.1 seconds below, so the checks see its opening state.
        jnihost::fightInfors[1] = "20";
        jnihost::TimeFlag = true;
        run(0.1);
    }
};

TEST_F(NewBankerTest, TheHouseHoldsOneRoundAndLeavesTheAnnouncementAlone) {
    toNextRound("2", false);
    EXPECT_EQ(roundsShown(), "1");
    EXPECT_EQ(labelAt(505, 120), "");
    EXPECT_EQ(labelAt(98, 80), "Tom");
    EXPECT_FALSE(fight_->model().playerIsBanker());
    EXPECT_EQ(fight_->model().games(), 1);
    // Slot 4 still holds picture number 3 from join, yet the house shows its own picture.
    EXPECT_EQ(showing<eng::Sprite>("slot/fight/avatar_makers.png").size(), 1u);
}

TEST_F(NewBankerTest, AnotherPlayerHoldsFiveRoundsWithTheWalletReported) {
    toNextRound("7", false);
    EXPECT_EQ(roundsShown(), "5");
    EXPECT_EQ(labelAt(505, 120), "Tom" + TextTable::text("FightShangZhuang"));
    // The 1000 is the wallet stored in SetUp, not the new banker's 7000.
    EXPECT_TRUE(called("BackData 1000 0 0 0 1"));
    EXPECT_FALSE(called("sendBuyCoin 102"));
    EXPECT_EQ(showing<eng::Sprite>("slot/info/photo1_female.png").size(), 1u) << "picture number 3";
}

TEST_F(NewBankerTest, ThePlayersFirstSeatIsReportedOnce) {
    toNextRound("1", true);
    EXPECT_TRUE(called("sendBuyCoin 102"));
    // The scene clears the flag once it has reported, which keeps the report from being repeated.
    EXPECT_FALSE(jnihost::FirstTimesOwn);
    EXPECT_TRUE(fight_->model().playerIsBanker());
    EXPECT_EQ(fight_->model().bankerCoins(), 1000) << "on the seat the banker's coins are the player's";
    // Earlier calls are dropped so that the toast found below must come from this press. The
    // unchanged 1000 then shows that the bet took no coins.
    host_.calls.clear();
    press(Fight::kBetButtonTag);
    EXPECT_TRUE(called("ShowToast " + TextTable::text("OnZhuangYa")));
    EXPECT_EQ(GameShared::mygoldnumber, "1000");
}

TEST_F(FightTest, SeatAnswersEndTheWaitEachInItsOwnWay) {
    struct Case {
        const char* rank;
        const char* expected;
        bool dialog;
    };
    const Case cases[] = {
        {"3", "ShowQiutToast", false},
        {"-1", "UMengPoint 35 service_fail", false},
        {"-2", "UMengPoint 35 No_Enough_coin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // Every pass first ends the fixture that is already up, the first time the one gtest made.
        // The last SetUp is matched by gtest's own TearDown, so the pairs stay balanced.
        TearDown();
        SetUp();
        join();
        press(Fight::kGrabTag);
        EXPECT_TRUE(called("GetZhuang 0 1000"));
        run(2.5);
        EXPECT_FALSE(called(c.expected)) << "no answer yet: keeps waiting";
        jnihost::ZhuangRank = c.rank;
        run(1);
        bool found = false;
        // rfind from position 0 matches the start of a line, so a call with further arguments
        // after the expected text counts as well.
        for (const auto& call : host_.calls) found |= call.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(found);
        EXPECT_EQ(showing<eng::Sprite>("slot/fight/words_huoqu.png").size(), c.dialog ? 1u : 0u);
        // Two more seconds must add no host call of any kind, which a request still being polled
        // or answered again could do.
        const size_t before = host_.calls.size();
        run(2);
        EXPECT_EQ(host_.calls.size(), before) << "the wait has stopped";
    }
}

TEST_F(FightTest, AHeadPictureOutsideOneToEightKeepsThePictureShown) {
    join();
    jnihost::fightInfors[4] = "9";
    fight_->ChangeTou(0);
    EXPECT_EQ(showing<eng::Sprite>("slot/fight/avatar_makers.png").size(), 1u);
    // 8 is the highest number accepted. The number is not the one in the file name: 8 shows
    // photo3_male, as 3 shows photo1_female.
    jnihost::fightInfors[4] = "8";
    fight_->ChangeTou(0);
    EXPECT_EQ(showing<eng::Sprite>("slot/info/photo3_male.png").size(), 1u);
}

TEST_F(FightTest, TheBigBankerWinNeedsMoreThan2999) {
    for (const char* result : {"2999", "3000"}) {
        SCOPED_TRACE(result);
        TearDown();
        SetUp();
        join(0, 0, "1");
        // Set after join and before the 12 seconds that play the round out, so the result is in
        // place when the round ends.
        jnihost::ZhuangSta = result;
        run(12);
        const bool shown = !showing<eng::Sprite>("slot/public/super_big_plist.png").empty();
        // One comparison checks both sides of the limit: 2999 must show no effect and 3000 must
        // show it.
        EXPECT_EQ(shown, std::string(result) == "3000");
    }
}

}  // namespace
