// The service screens' rules as tables of cases.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "bridge/jnihost.h"
#include "services/activity_rewards.h"
#include "services/market_rules.h"
#include "services/ranking_lists.h"

namespace {

// The slash and the colon stand directly before '0' and after '9' in ASCII, so they catch a range
// check that is off by one. The full-width digits are several bytes each in UTF-8 and do not count
// as decimal digits here.
TEST(PhoneNumber, OneToElevenDecimalDigits) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"1", true},         {"13812345678", true}, {"", false},         {"138123456789", false},
        {"138-1234", false}, {" 1381234", false},   {"1381234 ", false}, {"12a4", false},
        {"+8613812", false}, {"１２３", false},     {"1.5", false},      {"0123456789", true},
        {"12/4", false},     {"12:4", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(services::validPhoneNumber(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(Exchange, OnlyPhoneCreditHasAPriceToPay) {
    // The prices are not one rate times the face value: 10 costs 100, but 20 costs 180 and 50
    // costs 420. Each has its own check, and a value without a price, such as 30, gives 0.
    EXPECT_EQ(services::exchangePrice(10), 100);
    EXPECT_EQ(services::exchangePrice(20), 180);
    EXPECT_EQ(services::exchangePrice(50), 420);
    // The devices are shown with prices but have no face value to exchange.
    EXPECT_EQ(services::exchangePrice(0), 0);
    EXPECT_EQ(services::exchangePrice(30), 0);
}

// The credit's value is the new total as text, not the amount added. For the level kinds 2 and 4
// the total stops at 20 and capped is set on reaching it: 14 + 5 = 19 is not capped, 14 + 6 = 20
// is, and 17 + 5 is cut to 20. Kind 3 does not add its amount: 9 on 0 gives 3.
TEST(Reward, EachKindCreditsItsKeyAndLevelsStopAtTwenty) {
    const struct {
        int kind;
        const char* amount;
        const char* current;
        const char* key;  // nullptr: nothing credited
        const char* value;
        bool capped;
    } cases[] = {
        {0, "500", "100", "InternetMoney", "600", false},
        {1, "2", "3", "internetDiamonds", "5", false},
        {2, "5", "17", "UserVip", "20", true},
        {2, "5", "10", "UserVip", "15", false},
        {2, "5", "14", "UserVip", "19", false},
        {2, "6", "14", "UserVip", "20", true},
        {4, "3", "18", "UserVip_Tree", "20", true},
        {4, "1", "", "UserVip_Tree", "1", false},
        {3, "9", "0", "GameTools", "3", false},
        {5, "100", "0", nullptr, "", false},
        {-1, "100", "0", nullptr, "", false},
        // Host amounts are not trusted: no negative credit, no wrap past the int range.
        {0, "-50", "100", "InternetMoney", "100", false},
        {0, "abc", "100", "InternetMoney", "100", false},
        {0, "1", "2147483647", "InternetMoney", "2147483647", false},
        {1, "99999999999", "5", "internetDiamonds", "2147483647", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.amount + " on " + c.current);
        const services::RewardCredit credit = services::rewardCredit(c.kind, c.amount, c.current);
        // Without a key there is no total to compare, so the case ends here, before the checks
        // that read the key as a string.
        if (!c.key) {
            EXPECT_EQ(credit.key, nullptr);
            continue;
        }
        ASSERT_NE(credit.key, nullptr);
        EXPECT_STREQ(credit.key, c.key);
        EXPECT_EQ(credit.value, c.value);
        EXPECT_EQ(credit.capped, c.capped);
    }
}

class HostListsTest : public ::testing::Test {
  protected:
    // The jnihost lists are shared by the whole process. Resetting them on both sides keeps a test
    // from seeing entries left by another and from leaving its own behind.
    void SetUp() override { jnihost::reset(); }
    void TearDown() override { jnihost::reset(); }
};

TEST_F(HostListsTest, AClaimRemovesEveryRewardOfTheSameSerialNumber) {
    jnihost::ActDetailNum = {"500", "7", "500", "2"};
    jnihost::ActDetailContent = {"a", "b", "c", "d"};
    jnihost::ActDetailStyle = {"0", "1", "0", "2"};
    jnihost::ActDetailBianHao = {"4", "9", "04", "4x"};
    // Serial numbers are compared by their leading number, so "4", "04" and "4x" are the same
    // reward. The four lists are parallel, and a removal must take the same positions out of each.
    services::removeRewards("4");
    EXPECT_EQ(jnihost::ActDetailContent, (HostTextList{"b"}));
    EXPECT_EQ(jnihost::ActDetailBianHao, (HostTextList{"9"}));
    EXPECT_EQ(services::rewardCount(), 1u);
}

TEST_F(HostListsTest, RewardListsOfUnequalLengthAreReadToTheShortest) {
    jnihost::ActDetailNum = {"1", "2", "3"};
    jnihost::ActDetailContent = {"a", "b"};
    jnihost::ActDetailStyle = {"0", "0", "0"};
    jnihost::ActDetailBianHao = {"1", "2", "3"};
    EXPECT_EQ(services::rewardCount(), 2u);
    // The third entries have no content to go with them. The removal drops them together with
    // reward 1, which leaves one entry in each list checked below.
    services::removeRewards("1");
    EXPECT_EQ(services::rewardCount(), 1u);
    EXPECT_EQ(jnihost::ActDetailNum, (HostTextList{"2"}));
    EXPECT_EQ(jnihost::ActDetailBianHao, (HostTextList{"2"}));
}

TEST_F(HostListsTest, ActivityRowsNeedAPictureAndATitleAndStopAtTen) {
    const struct {
        size_t pictures;
        size_t titles;
        unsigned rows;
    } cases[] = {{0, 3, 0}, {3, 3, 3}, {3, 1, 1}, {1, 3, 1}, {12, 12, 10}, {12, 11, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures, " + std::to_string(c.titles) + " titles");
        // The number of rows is the smaller of the two lengths, ten at most. Assigning replaces
        // the lists, so the last case leaves eleven titles: index 10 below is the last one, and
        // index 11 is past the end and reads as empty.
        jnihost::ActsPICS.assign(c.pictures, "p.png");
        jnihost::ActTitle.assign(c.titles, "t");
        EXPECT_EQ(services::activityRows(), c.rows);
    }
    EXPECT_EQ(services::entryOr(jnihost::ActTitle, 10), "t");
    EXPECT_EQ(services::entryOr(jnihost::ActTitle, 11), "");
}

TEST_F(HostListsTest, AListIsAskedForOnlyWhileItsFirstValueIsTheDefault) {
    using services::RankTab;
    EXPECT_EQ(services::rankRequest(RankTab::TodayRecharge), std::optional<std::string>("1"));
    EXPECT_EQ(services::rankRequest(RankTab::AllRecharge), std::optional<std::string>("2"));
    EXPECT_EQ(services::rankRequest(RankTab::Earnings), std::optional<std::string>("0"));
    EXPECT_EQ(services::rankRequest(RankTab::Richest), std::nullopt);

    jnihost::moneyTotal[0] = "880";
    jnihost::totalmoneyTotal[0] = "3050 yuan";  // still reads as the default
    jnihost::CoinTotal[0] = "980001";
    EXPECT_EQ(services::rankRequest(RankTab::TodayRecharge), std::nullopt);
    // The text is read as a number up to the blank, so "3050 yuan" still counts as 3050 and the
    // list is asked for again.
    EXPECT_EQ(services::rankRequest(RankTab::AllRecharge), std::optional<std::string>("2"));
    EXPECT_EQ(services::rankRequest(RankTab::Earnings), std::nullopt);
}

}  // namespace
