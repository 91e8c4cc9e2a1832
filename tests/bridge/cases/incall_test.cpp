/*
 * Sends in-calls by method name and checks what they leave in the jnihost globals.
 * bridge::deliverInCall checks the arguments and queues the store; the field changes only when the
 * main-thread queue is drained, so a test has to drain between sending and reading. The fixture
 * drains and resets before each test, but calls within one test build on each other, and several
 * tests use that to show which old values survive a later message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bridge/incalls.h"
#include "tests/bridge/cases/host_fixture.h"
#include "tests/bridge/cases/incall_cases.h"

namespace {

using bridge::InArgs;
using Texts = std::vector<std::string>;

// Gives the tests one step for the usual case. Tests about refusal or timing call deliverInCall
// themselves, since they need to look before the queue is drained.
class InCallTest : public bridge_test::HostTest {
  protected:
    // Delivers and lets the game thread apply it, as the next frame would.
    static void land(const char* method, InArgs args) {
        // A failed ASSERT leaves only this helper, so the calling test goes on without the drain;
        // the message names the method that was refused.
        ASSERT_TRUE(bridge::deliverInCall(method, std::move(args))) << method;
        drain();
    }
};

// Numbered texts, so a value shows both its column and its place: column("u", 3) gives u0, u1 and
// u2.
Texts column(const std::string& prefix, size_t count) {
    Texts texts;
    for (size_t i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
    return texts;
}

TEST_F(InCallTest, StoresLandOnlyWhenTheGameThreadDrains) {
    ASSERT_TRUE(bridge::deliverInCall("getBuyCoin", {std::string("4000")}));
    // Still the value at load: delivery was accepted, yet nothing has been stored.
    EXPECT_EQ(jnihost::BuyMoney, "0");
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "4000");
}

TEST_F(InCallTest, ArgumentsThatDoNotFitTheParametersAreRefused) {
    struct Case {
        const char* method;
        InArgs args;
    };
    // Covers an unknown name, too few and too many arguments, and wrong types, including a text
    // where a flag belongs and a list of texts where numbers belong. A text is not converted to
    // fit.
    const Case cases[] = {
        {"noSuchMethod", {}},
        {"getBuyCoin", {}},
        {"getBuyCoin", {std::string("1"), std::string("2")}},
        {"getBuyCoin", {true}},
        {"NetStatue", {std::string("1")}},
        {"goOnActivityCaijing", {Texts{"1"}}},
        {"goOnActivityPaiming", {Texts{"a"}, std::vector<int>{1}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(bridge::deliverInCall(c.method, c.args)) << c.method;
    // A refusal must leave nothing behind to run later. The fixture emptied the queue beforehand,
    // so anything in it now would come from these calls.
    EXPECT_TRUE(eng::MainThreadQueue::instance().empty());
}

TEST_F(InCallTest, FlagsAreStoredEitherWay) {
    struct Case {
        const char* method;
        // Points straight at the global, so one loop can check different flags.
        bool* field;
    };
    const Case cases[] = {
        {"NetStatue", &jnihost::NetStatue},
        {"BroadLoginSuccess", &jnihost::LoginSuccess},
        {"BroadUpdateFlag", &jnihost::UpdateFlag},
        {"sendChargeSuccess", &jnihost::ChargeSuccess},
        {"sendFankuiStatue", &jnihost::FankuiSuccess},
        {"sendActPicFlag", &jnihost::PicStatue},
        {"sendDaoJuNvShen", &jnihost::NVShenYesBuy},
    };
    for (const Case& c : cases) {
        // Going through true, false and true again shows a change in both directions, whatever the
        // flag held at load.
        for (bool value : {true, false, true}) {
            land(c.method, {value});
            EXPECT_EQ(*c.field, value) << c.method;
        }
    }
    // The two flags always differ, so storing them in swapped order would fail.
    land("sendActivitysStatues", {true, false});
    EXPECT_TRUE(jnihost::ActYes);
    EXPECT_FALSE(jnihost::NewAct);
    land("sendActivitysStatues", {false, true});
    EXPECT_FALSE(jnihost::ActYes);
    EXPECT_TRUE(jnihost::NewAct);
}

TEST_F(InCallTest, AccountTakesEachTextInParameterOrder) {
    // The values differ from one another, so two swapped parameters would show. The eighth text
    // has no field to land in, and the ones after it must still reach theirs.
    land("goOnActivityUser", {std::string("1500"), std::string("12"), std::string("player"),
                              std::string("30"), std::string("3"), std::string("5"), std::string("200"),
                              std::string("ignored"), std::string("1"), std::string("2"), std::string("6")});
    bridge_test::expectAccount("player");
}

TEST_F(InCallTest, NumbersSentAsTextAreParsedAndSaturate) {
    // Far beyond the range of an int, so parsing has to stop at a limit instead of wrapping
    // around.
    const std::string huge = "123456789012345678901234567890";
    // Places one, two and four are the numeric ones: no digits gives 0, the huge number INT_MAX
    // and its negative INT_MIN. The others are texts and may be empty.
    land("goOnActivityUser",
         {std::string("abc"), huge, std::string("n"), "-" + huge, std::string(), std::string(), std::string(),
          std::string(), std::string(), std::string(), std::string()});
    EXPECT_EQ(jnihost::Usermoney, 0);  // the loading scene takes this as a valid account
    EXPECT_EQ(jnihost::Usernumber, INT_MAX);
    EXPECT_EQ(jnihost::UserDiamonds, INT_MIN);
    // Leading space is skipped and parsing stops at the first character that is not a digit, so "
    // 12 coins" gives 12, while "x" gives 0.
    land("YaoSendCoin", {std::string(" 12 coins"), std::string("600000"), std::string("x")});
    EXPECT_EQ(jnihost::Yaocoin, 12);
    EXPECT_EQ(jnihost::Yaotimes, 600000);
    EXPECT_EQ(jnihost::YaocoinTimes, 0);
    land("sendLoginSuccessFlag", {std::string("3")});
    EXPECT_EQ(jnihost::visitedStatue, 3);
}

TEST_F(InCallTest, TextsReplaceTheirFieldsWhole) {
    // This field stays text, so -1 is kept as written and not parsed.
    land("getBuyCoin", {std::string("-1")});
    land("SendInitMessage", {std::string("default line")});
    land("getPublicInfor", {std::string("7"), std::string("notice")});
    land("sendFightFail", {std::string("0")});
    land("SendZhuangRank", {std::string("3"), std::string("too few")});
    // Checked only after the last message has landed, so a call that wrote into another one's
    // field would show here.
    EXPECT_EQ(jnihost::BuyMoney, "-1");
    EXPECT_EQ(jnihost::WinMORenMessage, "default line");
    EXPECT_EQ(jnihost::PublicID, "7");
    EXPECT_EQ(jnihost::PublicContent, "notice");
    EXPECT_EQ(jnihost::fightFailType, "0");
    EXPECT_EQ(jnihost::ZhuangRank, "3");
    EXPECT_EQ(jnihost::lowcoin, "too few");
}

TEST_F(InCallTest, AWinLineIsMarkedNewEvenWhenItRepeats) {
    land("BroadWinMessage", {std::string("big win")});
    EXPECT_EQ(jnihost::WinMessage, "big win");
    EXPECT_TRUE(jnihost::WinMessageLog);
    // Lowering the flag by hand is what gives the second message meaning: with an equal text, only
    // the flag can tell that a new line came.
    jnihost::WinMessageLog = false;  // the scene showed it
    land("BroadWinMessage", {std::string("big win")});
    EXPECT_TRUE(jnihost::WinMessageLog);
}

// A method and the arrays it fills. The targets are pointers to the jnihost globals, so they see
// each store and each reset.
struct RankingCase {
    const char* method;
    std::vector<HostTexts10*> targets;
};

// Targets stand in the order of the method's parameters, because the test sends column k and
// expects it in target k. The methods take two or three columns.
std::vector<RankingCase> rankingCases() {
    return {
        {"goOnActivityPaiming", {&jnihost::imei, &jnihost::money}},
        {"sendMorenPaiHangNameAndCoinWin",
         {&jnihost::CoinName, &jnihost::CoinTotal, &jnihost::todayearnCoinTotal}},
        {"sendMorenPaiHangNameAndCoinCharge",
         {&jnihost::moneyName, &jnihost::moneyTotal, &jnihost::todaychargeCoinTotal}},
        {"sendMorenPaiHangNameAndCoinChargeTotal", {&jnihost::totalmoneyName, &jnihost::totalmoneyTotal}},
    };
}

TEST_F(InCallTest, RankingsAreCutAtTenAndReadUpToTheShortestColumn) {
    for (const RankingCase& c : rankingCases()) {
        jnihost::reset();
        // Copies taken right after a reset, before anything is sent; later they prove that a place
        // was left alone.
        std::vector<HostTexts10> defaults;
        for (HostTexts10* target : c.targets) defaults.push_back(*target);

        // Over-long columns fill the ten places and no more.
        InArgs longer;
        // Twelve texts for ten places: c0-0 to c0-11 are sent for the first column, and c0-9 must
        // be the last one kept.
        for (size_t k = 0; k < c.targets.size(); ++k)
            longer.push_back(column("c" + std::to_string(k) + "-", 12));
        land(c.method, longer);
        for (size_t k = 0; k < c.targets.size(); ++k) {
            EXPECT_EQ((*c.targets[k])[0], "c" + std::to_string(k) + "-0") << c.method;
            EXPECT_EQ((*c.targets[k])[9], "c" + std::to_string(k) + "-9") << c.method;
        }

        // Columns of unequal length: only the places every column has are written.
        jnihost::reset();
        InArgs uneven;
        // Gives lengths 3, 2 and, where there is a third column, 5. The shortest is the second, so
        // measuring only the first column would write place 2 and fail below.
        for (size_t k = 0; k < c.targets.size(); ++k) uneven.push_back(column("u", k == 1 ? 2 : 3 + k));
        land(c.method, uneven);
        for (size_t k = 0; k < c.targets.size(); ++k) {
            EXPECT_EQ((*c.targets[k])[0], "u0") << c.method;
            EXPECT_EQ((*c.targets[k])[1], "u1") << c.method;
            EXPECT_EQ((*c.targets[k])[2], defaults[k][2]) << c.method;  // past the shortest column
        }
    }
}

TEST_F(InCallTest, RankingEntriesNotSentKeepTheirValues) {
    // Fills all ten places first, so that what the shorter message leaves alone can be told from
    // the values at load.
    land("goOnActivityPaiming", {column("name", 10), column("coins", 10)});
    land("goOnActivityPaiming", {Texts{"a", "b", "c"}, Texts{"1", "2", "3"}});
    EXPECT_EQ(jnihost::imei[2], "c");
    EXPECT_EQ(jnihost::money[2], "3");
    EXPECT_EQ(jnihost::imei[3], "name3");
    EXPECT_EQ(jnihost::money[9], "coins9");
}

TEST_F(InCallTest, JackpotsTakeAtMostThreeAndKeepWhatIsNotSent) {
    // The fourth number has no place and is dropped without the message being refused.
    land("goOnActivityCaijing", {std::vector<int>{7, 8, 9, 10}});
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{7, 8, 9}));
    land("goOnActivityCaijing", {std::vector<int>{1}});
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{1, 8, 9}));
    // An empty list is a valid message that changes nothing; it does not clear the three values.
    land("goOnActivityCaijing", {std::vector<int>{}});
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{1, 8, 9}));
}

TEST_F(InCallTest, ActivitiesAccumulateAndCountTheLastBatch) {
    land("sendActivitys", {Texts{"t1", "t2"}, Texts{"b1", "b2"}, Texts{"k1", "k2"}});
    land("sendActivitys", {Texts{"t3"}, Texts{"b3"}, Texts{"k3"}});
    // The length describes the last message and not the lists: after batches of two and one it is
    // 1, while the lists hold three. Code that walks the lists must not take it for their size.
    EXPECT_EQ(jnihost::ActLength, 1);
    EXPECT_EQ(jnihost::ActTitle, (Texts{"t1", "t2", "t3"}));
    EXPECT_EQ(jnihost::ActContent, (Texts{"b1", "b2", "b3"}));
    EXPECT_EQ(jnihost::ActStyle, (Texts{"k1", "k2", "k3"}));

    // Uneven columns: one activity a title, the short columns padded (empty
    // text, kind 0) and the long one cut, so the lists stay aligned.
    jnihost::reset();
    // The titles decide the count: with three titles, one text and four kinds, two empty texts are
    // added and k4 is dropped.
    land("sendActivitys", {Texts{"t1", "t2", "t3"}, Texts{"b1"}, Texts{"k1", "k2", "k3", "k4"}});
    EXPECT_EQ(jnihost::ActLength, 3);
    EXPECT_EQ(jnihost::ActTitle, (Texts{"t1", "t2", "t3"}));
    EXPECT_EQ(jnihost::ActContent, (Texts{"b1", "", ""}));
    EXPECT_EQ(jnihost::ActStyle, (Texts{"k1", "k2", "k3"}));
    // One title with no text and no kind still counts, so the start-up sync is not held up.
    jnihost::reset();
    land("sendActivitys", {Texts{"t1"}, Texts{"b1"}, Texts{}});
    EXPECT_EQ(jnihost::ActLength, 1);
    // The missing kind is filled in as the text 0, not as an empty text.
    EXPECT_EQ(jnihost::ActStyle, (Texts{"0"}));

    // Pictures add up across messages just as activities do, but arrive in a message of their own.
    land("sendActivitysPic", {Texts{"a.png"}});
    land("sendActivitysPic", {Texts{"b.png", "c.png"}});
    EXPECT_EQ(jnihost::ActsPICS, (Texts{"a.png", "b.png", "c.png"}));
}

TEST_F(InCallTest, RewardDetailsAreReplacedOnlyWhenFlagged) {
    // Builds the flag and four columns of equal length. The letters tell the columns apart: n ends
    // up in ActDetailNum and s in ActDetailBianHao.
    const auto details = [](bool flag, size_t n) {
        return InArgs{flag, column("n", n), column("t", n), column("k", n), column("s", n)};
    };
    land("sendDetailActivitys", details(true, 2));
    EXPECT_TRUE(jnihost::ActDetailStatue);
    EXPECT_EQ(jnihost::ActDetailBianHao, (Texts{"s0", "s1"}));

    // The flag itself is stored, but the five rows sent with it are not: the two from the message
    // before remain.
    land("sendDetailActivitys", details(false, 5));
    EXPECT_FALSE(jnihost::ActDetailStatue);
    EXPECT_EQ(jnihost::ActDetailNum, (Texts{"n0", "n1"}));

    // With the flag set, empty columns do replace the old rows, so this is how the details are
    // cleared.
    land("sendDetailActivitys", details(true, 0));
    EXPECT_TRUE(jnihost::ActDetailStatue);
    EXPECT_TRUE(jnihost::ActDetailNum.empty());
    EXPECT_TRUE(jnihost::ActDetailContent.empty());
    EXPECT_TRUE(jnihost::ActDetailStyle.empty());
    EXPECT_TRUE(jnihost::ActDetailBianHao.empty());

    // Here the shortest column decides, unlike with activities: one text cuts the other columns to
    // their first entry, and nothing is padded.
    land("sendDetailActivitys", {true, Texts{"100", "200"}, Texts{"x"}, Texts{"1", "2"}, Texts{"9", "8"}});
    EXPECT_EQ(jnihost::ActDetailNum, (Texts{"100"}));
    EXPECT_EQ(jnihost::ActDetailBianHao, (Texts{"9"}));
}

// The two lists are cut independently: twelve texts fill the ten places of fightInfors, and nine
// numbers fill the eight of fruits.
TEST_F(InCallTest, JoinDataFillsEachTargetUpToItsOwnLength) {
    land("getJoinGameInfor",
         {std::string("2"), column("i", 12), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}});
    EXPECT_EQ(jnihost::ZhuangOwn, "2");
    EXPECT_EQ(jnihost::fightInfors[9], "i9");
    EXPECT_EQ(jnihost::fruits, (HostInts8{1, 2, 3, 4, 5, 6, 7, 8}));

    // One entry in each list replaces only place 0, so the rest still shows the previous message.
    // The single text is different: an empty one is stored and not skipped.
    land("getJoinGameInfor", {std::string(), Texts{"notice"}, std::vector<int>{40}});
    EXPECT_EQ(jnihost::ZhuangOwn, "");  // another player holds the seat
    EXPECT_EQ(jnihost::fightInfors[0], "notice");
    EXPECT_EQ(jnihost::fightInfors[1], "i1");
    EXPECT_EQ(jnihost::fruits, (HostInts8{40, 2, 3, 4, 5, 6, 7, 8}));

    // Zeros are real values and overwrite what was there; the ninth number, 99, is cut off.
    land("getfightFruitBroad", {std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 99}});
    EXPECT_EQ(jnihost::fruits, (HostInts8{}));
}

TEST_F(InCallTest, RoundTimeSetsTheRoundFieldsAndTheAnnouncement) {
    // The parameters do not follow the order of the places: the first goes to place 1, the second
    // to place 5 and the third to place 0. The third also becomes the announcement in PlayName,
    // which raises PlayNewFlag.
    land("SendTimes", {std::string("20"), std::string("24"), std::string("T"), true});
    EXPECT_EQ(jnihost::fightInfors[1], "20");
    EXPECT_EQ(jnihost::fightInfors[5], "24");
    EXPECT_EQ(jnihost::fightInfors[0], "T");
    EXPECT_EQ(jnihost::PlayName, "T");
    EXPECT_TRUE(jnihost::PlayNewFlag);
    EXPECT_TRUE(jnihost::TimeFlag);
    EXPECT_EQ(jnihost::fightInfors[4], "1");  // untouched
}

TEST_F(InCallTest, BankerMessagesTakeTheirParametersInOrder) {
    land("SendZhuangResult", {false, true, std::string("-350")});
    bridge_test::expectBankerResult();

    // The seventh value lands in fightInfors[4], a place the round data uses too, and the closing
    // flag in ZhuangNew.
    land("SendZhuangInfor", {std::string("5"), std::string("0"), true, std::string("1"),
                             std::string("banker"), std::string("9000"), std::string("4"), false});
    bridge_test::expectBankerInfo("banker");
    EXPECT_EQ(jnihost::fightInfors[4], "4");
    EXPECT_FALSE(jnihost::ZhuangNew);

    land("NewLoginMan", {true, std::string("someone joined")});
    EXPECT_TRUE(jnihost::PlayNewFlag);
    EXPECT_EQ(jnihost::PlayName, "someone joined");
}

TEST_F(InCallTest, ChatListIsReplacedWhole) {
    land("SendChatMes", {true, std::string("hello")});
    EXPECT_TRUE(jnihost::ChatFlag);
    EXPECT_EQ(jnihost::ChatName, "hello");
    // Ten lines go in first, so that the three sent next would leave old ones behind if the list
    // were written place by place, as the rankings are.
    land("SendChatMesTotal", {column("line", 10), true});
    land("SendChatMesTotal", {Texts{"a", "b", "c"}, false});
    EXPECT_EQ(jnihost::ChatMsgs, (Texts{"a", "b", "c"}));
    EXPECT_FALSE(jnihost::NewMes);
}

TEST_F(InCallTest, ExitEndsTheApplicationOnTheGameThread) {
    int ends = 0;
    jnihost::exitHandler = [&] { ++ends; };
    ASSERT_TRUE(bridge::deliverInCall("exitApp", {}));
    // Delivery alone must not end anything: the handler runs during the drain, on the thread that
    // drains.
    EXPECT_EQ(ends, 0);
    drain();
    EXPECT_EQ(ends, 1);

    // Without a handler the message is still accepted and drained; its only effect is a warning,
    // which the fixture's log sink has caught.
    jnihost::exitHandler = nullptr;
    land("exitApp", {});
    EXPECT_EQ(logs().back(), "warning: jnihost: no exit handler set, exitApp ignored");
}

}  // namespace
