// The room hall: entry rules, the room pass and its payment poll, the level-up
// on entry, the ticker, the player bar and the back key.
#include <cmath>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/label.h"
#include "frame/text_table.h"
#include "lobby/rooms.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test seeds balances and flags, opens the hall as the running scene, drives it by button
// tags, taps or the back key, and then reads the recorded host calls, the scene list, the profile
// and the drawn nodes. Host answers are played by writing jnihost variables and letting the runner
// advance time, so a value has no effect until frames have run. HallPassTest starts with the pass
// offer already open, and HallTickerTest leaves opening the hall to each test.
class HallTest : public LobbyTest {
  protected:
    // Reports a missing hall with EXPECT, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Calling it again replaces the running scene, which the
    // looping tests rely on.
    Hall* openHall(float width = 800, float height = 480) {
        Hall* hall = open<Hall>(width, height);
        EXPECT_NE(hall, nullptr);
        return hall;
    }
    // The pass is written every time, so leaving the argument out also takes away a pass set
    // earlier.
    void player(int coins, const char* level, bool pass = false) {
        setCoins(coins);
        store().setStringForKey("UserVip", level);
        store().setBoolForKey("isGameRank", pass);
    }
};

// One row holds the player's state, the pressed button and the expected result; code is read only
// for Enter and may be null otherwise.
struct RoomCase {
    const char* name;
    int tag;
    int coins;
    const char* level;
    bool pass;
    // Enter changes to the game scene, Offer opens the pass dialog without telling the host
    // anything, and Refuse only shows a toast.
    enum { Enter, Offer, Refuse } outcome;
    const char* code;  // getMessageInit's room when entered
};

class HallRoomTest : public HallTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(HallRoomTest, EachRoomHasItsEntryRule) {
    const RoomCase& c = GetParam();
    player(c.coins, c.level, c.pass);
    // Three different amounts show which jackpot was sent: the intermediate room uses index 1, so
    // its call is "getMessageInit 10|2222".
    jnihost::CaijinMoney = {111, 2222, 33333};
    Hall* hall = openHall();
    // Calls made while the hall opened are dropped, so the exact lists below hold only what the
    // press caused.
    host_.calls.clear();
    ASSERT_TRUE(press(c.tag));
    const lobby::Room* room = lobby::roomForTag(c.tag);
    ASSERT_NE(room, nullptr);
    // The stake is expected for all three outcomes, so it is set even when the player is not let
    // in.
    EXPECT_EQ(Game::GameRank, room->room.stake);
    EXPECT_EQ(hall->roomPassDialog() != nullptr, c.outcome == RoomCase::Offer);
    EXPECT_EQ(scenes_.back(), c.outcome == RoomCase::Enter ? "Game" : "Hall");
    switch (c.outcome) {
        case RoomCase::Enter:
            EXPECT_THAT(host_.calls, ElementsAre("getMessageInit " + std::string(c.code) + "|" +
                                                 std::to_string(jnihost::CaijinMoney[room->room.jackpot])));
            break;
        case RoomCase::Offer:
            EXPECT_THAT(host_.calls, IsEmpty());
            EXPECT_FALSE(shown(TextTable::text("Content12")).empty());
            break;
        case RoomCase::Refuse:
            // The toast takes three texts; the last two are empty, hence the two bare separators.
            EXPECT_THAT(host_.calls, ElementsAre("ShowQiutToast " + TextTable::text("RankTotalGold") + "||"));
            break;
    }
}

// The rows sit on both sides of each limit: 499 and 500 coins or level 1 for the intermediate
// room, 4999 and 5000 coins or level 5 for the regal one. A pass opens the regal room even at -20
// coins, while the novice room refuses -1 despite level 3 and a pass.
INSTANTIATE_TEST_SUITE_P(
    Rooms, HallRoomTest,
    ::testing::Values(RoomCase{"NoviceAnyBalance", 7, 0, "0", false, RoomCase::Enter, "1"},
                      RoomCase{"NoviceInDebt", 7, -1, "3", true, RoomCase::Refuse, nullptr},
                      RoomCase{"Intermediate499", 8, 499, "0", false, RoomCase::Offer, nullptr},
                      RoomCase{"Intermediate500", 8, 500, "0", false, RoomCase::Enter, "10"},
                      RoomCase{"IntermediateLevel1", 8, 0, "1", false, RoomCase::Enter, "10"},
                      RoomCase{"RegalLevel5", 9, 10, "5", false, RoomCase::Enter, "100"},
                      RoomCase{"RegalLevel4", 9, 4999, "4", false, RoomCase::Offer, nullptr},
                      RoomCase{"Regal5000", 9, 5000, "0", false, RoomCase::Enter, "100"},
                      RoomCase{"IntermediateWithPass", 8, 0, "0", true, RoomCase::Enter, "10"},
                      RoomCase{"RegalWithPass", 9, -20, "0", true, RoomCase::Enter, "100"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bar at 100 or more moves level 3 to 4 and restarts at 0, so the surplus of 130.5 is not
// carried over. Level 20 keeps its full bar, and 99.5 changes nothing.
TEST_F(HallTest, AFullLevelBarBecomesTheNextLevelOnEntry) {
    struct Case {
        const char* level;
        float percent;
        const char* levelAfter;
        float percentAfter;
    };
    for (const Case& c : {Case{"3", 100.0f, "4", 0.0f}, Case{"3", 130.5f, "4", 0.0f},
                          Case{"20", 100.0f, "20", 100.0f}, Case{"3", 99.5f, "3", 99.5f}}) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.percent));
        // gtest sets the fixture up once per test, so each case renews it by hand; the case's
        // values go in afterwards, before the hall opens.
        TearDown();
        SetUp();
        store().setStringForKey("UserVip", c.level);
        store().setFloatForKey("YaZhuTotalBaiFenBi", c.percent);
        openHall();
        EXPECT_EQ(store().getStringForKey("UserVip"), c.levelAfter);
        EXPECT_FLOAT_EQ(store().getFloatForKey("YaZhuTotalBaiFenBi"), c.percentAfter);
        // The globals must agree with the stored values after the level-up, not hold what was read
        // before it.
        EXPECT_EQ(std::to_string(UserDengJi), c.levelAfter);
        EXPECT_FLOAT_EQ(BaiFenBi, c.percentAfter);
    }
}

TEST_F(HallTest, TheBarShowsThePlayer) {
    player(1234, "2");
    Game::setCoinAndDiamonds("internetDiamonds", 56);
    store().setStringForKey("userName", "Ann");
    store().setIntegerForKey("headnumber", 4);
    openHall();
    EXPECT_EQ(Hall::initgoldnumber, "1234");
    EXPECT_EQ(internetdiamonds, "56");
    // The four texts differ from one another, so one match for each proves that every field is
    // drawn once and none stands in for another.
    for (const char* text : {"1234", "56", "Ann", "2"}) EXPECT_EQ(shown(text).size(), 1u) << text;
    // This is the picture for avatar number 4.
    EXPECT_EQ(shown("slot/info/photo1_male.png").size(), 1u);
}

// A room pass offered at the intermediate room: level 0 with 100 coins.
class HallPassTest : public HallTest {
  protected:
    // With 100 coins at level 0 the player misses both intermediate limits, so the press must
    // bring the offer. The calls are cleared last, which lets the tests compare exact lists from
    // the first purchase press on.
    void SetUp() override {
        HallTest::SetUp();
        player(100, "0");
        hall_ = openHall();
        ASSERT_TRUE(press(Hall::kIntermediate));
        ASSERT_NE(hall_->roomPassDialog(), nullptr);
        host_.calls.clear();
    }
    // Asks the payment module instead of the hall, so the answer stays available after the hall
    // has been left.
    static bool polling() { return payment::pending(); }

    Hall* hall_ = nullptr;
};

// The credit is half the answer in whole coins: 8001 gives 4000, and 100 + 4000 makes 4100. The
// odd coin is dropped.
TEST_F(HallPassTest, ABoughtPassCreditsHalfThePaymentAndOpensTheRoom) {
    store().setStringForKey("PlayTimes", "77");
    ASSERT_TRUE(press(Hall::kBuyPass));
    EXPECT_THAT(host_.calls, ElementsAre("payCoin 4000|3", "UMengPoint 8|25"));
    EXPECT_NE(hall_->roomPassDialog(), nullptr) << "the offer stays open while it is paid";
    // The answer must come after the press, since one that was already there does not count as
    // this payment.
    jnihost::BuyMoney = "8001";
    runner_.runSeconds(1);
    EXPECT_EQ(coins(), 100 + 4000);
    EXPECT_TRUE(store().getBoolForKey("isGameRank"));
    EXPECT_EQ(store().getStringForKey("PlayTimes"), "0");
    // The used answer is put back to "0", which keeps a later poll from crediting it again.
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_FALSE(polling());
    EXPECT_EQ(hall_->roomPassDialog(), nullptr);
    EXPECT_EQ(Game::GameRank, 10);
    EXPECT_EQ(Hall::initgoldnumber, "4100") << "the room's share is measured from the balance with the pass";
    EXPECT_EQ(scenes_.back(), "Game");
    // The list still includes the two calls from the press, and its order matters: the payment is
    // reported before the room is requested.
    EXPECT_THAT(host_.calls,
                ElementsAre("payCoin 4000|3", "UMengPoint 8|25", "UMengPoint 13|25", "UMengGamePay 6|3|2",
                            "getMessageInit 10|" + std::to_string(jnihost::CaijinMoney[1])));
}

// The old line must stay hidden for the whole wait, and only a line set after the room was entered
// may appear.
TEST_F(HallPassTest, TheRoomOpenedThroughThePassShowsItsOwnDefaultLine) {
    Game::GameStatue = 1;  // the hall is reached from the main menu's room card
    jnihost::WinMORenMessage = "the novice room's line";  // left from an earlier visit
    ASSERT_TRUE(press(Hall::kBuyPass));
    jnihost::BuyMoney = "8001";
    runner_.runSeconds(1);
    ASSERT_EQ(scenes_.back(), "Game");
    runner_.runSeconds(20);  // past the machine's first default-line tick
    EXPECT_TRUE(shown("the novice room's line").empty());
    jnihost::WinMORenMessage = "the intermediate room's line";  // the host's answer to getMessageInit
    bool seen = false;
    // Up to 80 steps of half a second give 40 seconds, twice the timer's period. Looking after
    // each step catches a line that is on screen only for a while.
    for (int k = 0; k < 80 && !seen; ++k) {  // the timer's next tick comes within 20 s
        runner_.runSeconds(0.5);
        seen = !shown("the intermediate room's line").empty();
    }
    EXPECT_TRUE(seen);
}

// Both answers end the poll without credit or pass. The second round presses the same button
// again, which works only because the first round left the offer open and no poll running.
TEST_F(HallPassTest, AnUnpaidPassLeavesTheOfferOpen) {
    for (const char* result : {"1", "-1"}) {
        SCOPED_TRACE(result);
        ASSERT_TRUE(press(Hall::kBuyPass));
        runner_.runSeconds(3);
        EXPECT_TRUE(polling()) << "an idle result keeps the poll running";
        jnihost::BuyMoney = result;
        runner_.runSeconds(1);
        EXPECT_FALSE(polling());
        EXPECT_EQ(jnihost::BuyMoney, "0");
        // The count goes back to 0, so the next attempt gets the full waiting time.
        EXPECT_EQ(payment::ticks(), 0);
        EXPECT_NE(hall_->roomPassDialog(), nullptr);
        EXPECT_EQ(coins(), 100);
        EXPECT_FALSE(store().getBoolForKey("isGameRank"));
    }
}

// The poll is still alive at 500 seconds and gone one second later. An unusable answer is also
// replaced by "0" when it ends, so nothing is left for the next purchase.
TEST_F(HallPassTest, ThePollGivesUpAfterFiveHundredTicksAndAFreshOneWaitsAsLong) {
    ASSERT_TRUE(press(Hall::kBuyPass));
    runner_.runSeconds(500);
    EXPECT_TRUE(polling());
    jnihost::BuyMoney = "junk";
    runner_.runSeconds(1);
    EXPECT_FALSE(polling());
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_EQ(payment::ticks(), 0);
    ASSERT_TRUE(press(Hall::kBuyPass));
    runner_.runSeconds(499.5);
    EXPECT_TRUE(polling());
    // A second confirm while waiting sends nothing and keeps the running poll and its count.
    host_.calls.clear();
    ASSERT_TRUE(press(Hall::kBuyPass));
    EXPECT_THAT(host_.of("payCoin"), IsEmpty());
    EXPECT_THAT(host_.of("ShowToast"), ElementsAre("ShowToast " + TextTable::text("PayWaiting")));
    // This reaches about 500.1 seconds after the first confirm, and the next step about 501.1. Had
    // the second confirm restarted the count, the poll would still be running at the end.
    runner_.runSeconds(0.6);
    EXPECT_TRUE(polling());
    runner_.runSeconds(1);
    EXPECT_FALSE(polling());
}

// Credit and pass belong to the payment and arrive without the hall: 100 + 8000 / 2 = 4100.
// Entering the room depends on the hall that asked.
TEST_F(HallPassTest, APassPaidAfterTheHallWasLeftIsCreditedOnce) {
    ASSERT_TRUE(press(Hall::kBuyPass));
    back();
    runner_.runSeconds(1);
    EXPECT_EQ(scenes_.back(), "Main");
    EXPECT_TRUE(polling()) << "leaving the hall does not drop the payment";
    jnihost::BuyMoney = "8000";
    runner_.runSeconds(1);
    EXPECT_EQ(coins(), 4100);
    EXPECT_TRUE(store().getBoolForKey("isGameRank"));
    EXPECT_EQ(scenes_.back(), "Main") << "the hall that asked is gone: nobody goes to the room";
    jnihost::BuyMoney = "8000";  // the same answer again is no payment
    runner_.runSeconds(2);
    EXPECT_EQ(coins(), 4100);
}

// Reading the old answer would raise the balance to 4100 within these three seconds. The poll must
// instead go on waiting for a new one.
TEST_F(HallPassTest, AnAnswerLeftFromEarlierIsNotReadAsThePassPayment) {
    jnihost::BuyMoney = "8000";
    ASSERT_TRUE(press(Hall::kBuyPass));
    runner_.runSeconds(3);
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(polling());
}

// Closing the offer withdraws only the automatic entry; the payment goes on and is credited to the
// balance, the profile and the bar.
TEST_F(HallPassTest, APaymentConfirmedAfterTheOfferClosedIsStillCredited) {
    ASSERT_TRUE(press(Hall::kBuyPass));
    ASSERT_TRUE(press(Hall::kClosePass));
    EXPECT_EQ(hall_->roomPassDialog(), nullptr);
    EXPECT_TRUE(polling());
    jnihost::BuyMoney = "8000";
    runner_.runSeconds(1);
    EXPECT_EQ(coins(), 4100);
    EXPECT_TRUE(store().getBoolForKey("isGameRank"));
    EXPECT_EQ(Hall::initgoldnumber, "4100");
    EXPECT_EQ(shown("4100").size(), 1u) << "the bar shows the new balance";
    EXPECT_EQ(scenes_.size(), 1u) << "the player, who closed the offer, stays in the hall";
    // The pass now opens both rooms.
    host_.calls.clear();
    // 4100 coins at level 0 meet neither regal limit, so only the pass can open this room.
    ASSERT_TRUE(press(Hall::kRegal));
    EXPECT_THAT(host_.of("getMessageInit"), ElementsAre("getMessageInit 100|300"));
}

// The first back press is swallowed by the open offer. Closing it sends nothing to the host and
// gives the key back to the hall.
TEST_F(HallPassTest, ClosingTheOfferChangesNothing) {
    back();
    EXPECT_THAT(host_.calls, IsEmpty()) << "the offer holds the back key";
    ASSERT_TRUE(press(Hall::kClosePass));
    EXPECT_EQ(hall_->roomPassDialog(), nullptr);
    EXPECT_FALSE(polling());
    EXPECT_THAT(host_.calls, IsEmpty());
    back();
    // Only the log call is picked out, because leaving the hall makes another host call as well.
    EXPECT_THAT(host_.of("SendLog"), ElementsAre("SendLog send log"));
}

TEST_F(HallPassTest, TheOffersWordsStayInsideItsPanel) {
    const auto panels = showing<eng::Sprite>("slot/public/bg_popup.png");
    ASSERT_EQ(panels.size(), 1u);
    const float width = panels[0]->getContentSize().width * panels[0]->getScaleX();
    const auto labels = showing<eng::LabelTTF>(TextTable::text("Content12"));
    ASSERT_EQ(labels.size(), 1u);
    for (const std::string& line : labels[0]->lines()) {
        // The font measures a line before the label is scaled, so both sides are multiplied by
        // their node's scale to compare widths on screen.
        EXPECT_LE(eng::Font::instance().lineWidth(line, labels[0]->getFontSize()) * labels[0]->getScaleX(),
                  width)
            << line;
    }
}

// The dialog stays open during payment, but the buy press releases the back key that the offer
// held until then.
TEST_F(HallPassTest, TheBackKeyWorksAgainWhileThePassIsPaid) {
    ASSERT_TRUE(press(Hall::kBuyPass));
    back();
    EXPECT_EQ(scenes_.back(), "Main");
}

TEST_F(HallTest, TheBackKeyLeavesTheRoomsForTheMainMenu) {
    // Set to true first, so that the check below shows that leaving clears it.
    jnihost::LoginSuccess = true;
    openHall();
    back();
    EXPECT_THAT(host_.calls, ElementsAre("SendLog send log", "exitFight out"));
    EXPECT_FALSE(jnihost::LoginSuccess);
    EXPECT_THAT(scenes_, ElementsAre("Hall", "Main"));
}

TEST_F(HallTest, ButtonsSetWhereServiceScreensReturnTo) {
    player(42, "0");
    openHall();
    // The balance changes while the hall is open; "43" can then come only from the press, not from
    // opening.
    setCoins(43);
    Main::TiaoZhuanPaiHang = true;
    ASSERT_TRUE(press(Hall::kRecharge));
    EXPECT_TRUE(Main::TiaoZhuanFlag);
    EXPECT_FALSE(Main::TiaoZhuanPaiHang);
    EXPECT_EQ(Hall::initgoldnumber, "43") << "every press takes the balance again";
    EXPECT_THAT(host_.of("UMengPoint"), ElementsAre("UMengPoint 7|10"));
    runner_.runSeconds(0.3);  // the shop opens
    openHall();
    // Lowered again, as the recharge press has already raised it and would hide a ranking button
    // that does nothing.
    Main::TiaoZhuanFlag = false;
    ASSERT_TRUE(press(Hall::kRanking));
    EXPECT_TRUE(Main::TiaoZhuanFlag);
}

// Taps inside the bar open the information, including one on the head. The others miss it: 12 lies
// left of 14.5, 610 lies right of 600, and 80 is too far down.
TEST_F(HallTest, TheBarOpensThePlayerInformation) {
    struct Case {
        float x, top;
        bool opens;
    };
    // The head's left edge is at 56.5 - 42 = 14.5; the bar ends at 600.
    const Case cases[] = {{340, 36, true},    {56.5f, 33.5f, true}, {590, 60, true},
                          {12, 33.5f, false}, {610, 36, false},     {300, 80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.top));
        openHall();
        // Opening the information clears this flag, so it is raised just before the tap and a miss
        // leaves it true.
        store().setBoolForKey("mainTOinfo", true);
        tap(c.x, c.top);
        EXPECT_EQ(store().getBoolForKey("mainTOinfo"), !c.opens);
        runner_.runSeconds(0.3);  // the fade to the player information ends
    }
}

// A test must set hall_ before using any helper here, because they all read the ticker through it
// and SetUp leaves it null.
class HallTickerTest : public HallTest {
  protected:
    // The broadcast line arrives and the 30 s check puts it into the ticker.
    void broadcast(const std::string& line) {
        // The flag marks the line as new, and the check lowers it once the line is taken. A failed
        // ASSERT here ends only this helper, not the test that called it.
        jnihost::WinMessage = line;
        jnihost::WinMessageLog = true;
        runner_.runSeconds(30);
        ASSERT_EQ(hall_->ticker().label()->getString(), line);
        ASSERT_FALSE(jnihost::WinMessageLog);
    }
    float x() const { return hall_->ticker().label()->getPositionX(); }
    // The content size leaves out the label's scale, so it is multiplied in to get the width in
    // window pixels.
    float width() const {
        eng::LabelTTF* label = hall_->ticker().label();
        return label->getContentSize().width * label->getScaleX();
    }

    Hall* hall_ = nullptr;
};

// The line fits the 464-wide window and rests at its left edge, 800 / 2 - 200 = 200. A scrolling
// line would have moved many pixels in 600 frames.
TEST_F(HallTickerTest, ANarrowLineStandsStill) {
    hall_ = openHall();
    broadcast("Bo won 50");
    ASSERT_LT(width(), 464);
    const float start = x();
    EXPECT_FLOAT_EQ(start, 200);
    runner_.runFrames(600);
    EXPECT_FLOAT_EQ(x(), start);
}

TEST_F(HallTickerTest, AWideLineScrollsAPixelAFrameUntilItsEndReachesTheWindowsEdge) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        TearDown();
        SetUp();
        hall_ = openHall(800 * scale, 480 * scale);
        broadcast("Lucky Ann won 98765 coins in the Regal room and takes the jackpot home tonight!");
        const float W = 800 * scale;
        const float sx = scale;
        ASSERT_GT(width(), 464 * sx);
        // At scale 1 the window's right edge is 400 + 250 = 650 and a line starts at 200; at scale
        // 2 these become 1300 and 400.
        const float end = W / 2 + 250 * sx;
        float last = x();
        int restarts = 0;
        // Two restarts show that the scrolling repeats, and the frame limit ends the test if the
        // line never starts over.
        for (int frame = 0; frame < 1200 && restarts < 2; ++frame) {
            runner_.frame();
            const float now = x();
            // Scrolling only lowers x, so a larger value means that the line went back to its
            // start.
            if (now > last) {
                // It starts over the moment the end would reach the window's edge.
                EXPECT_LE(last - 1 + width(), end);
                EXPECT_FLOAT_EQ(now, std::trunc(W / 2 - 200 * sx));
                ++restarts;
            } else {
                // Any fraction is cut off before the step, so the line moves between whole pixels.
                EXPECT_FLOAT_EQ(now, std::trunc(last) - 1);
                EXPECT_GT(now + width(), end);
            }
            last = now;
        }
        EXPECT_EQ(restarts, 2);
    }
}

// The dot is looked up whether visible or not, which makes a hidden dot fail differently from a
// missing one. The server's 60 is stored as text, and the tree's level "2" becomes a number.
TEST_F(HallTest, TheShakeDotFollowsTheTreeAndTheServerStockIsStored) {
    jnihost::Yaocoin = 60;
    jnihost::Yaotimes = 75000;
    store().setStringForKey("UserVip_Tree", "2");
    openHall();
    eng::Node* dot = node("slot/public/point_yao.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(store().getStringForKey("YaoCoin"), "60");
    EXPECT_EQ(tree_UserDengJi, 2);
}

}  // namespace
