// The wallet texts, the level percentage and the first-run profile.
#include <climits>
#include <cmath>

#include "frame/welcome.h"
#include "game/game.h"
#include "tests/frame/frame_fixture.h"

namespace {

using frametest::ProfileTest;
using WalletTest = ProfileTest;

// Each text goes straight into the store and is read back as a balance. Leading blanks and a sign
// are accepted, reading stops at the first character that is no digit, and a text without a number
// gives 0. Values outside int stop at its limits: 2147483648 is one too many and reads as INT_MAX.
TEST_F(WalletTest, ReadsTheLeadingNumberOfTheStoredText) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12},
        {"-5", -5},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"  7", 7},
        {"123456789012345678901234567890", INT_MAX},
        {"-123456789012345678901234567890", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        store().setStringForKey("InternetMoney", c.text);
        // The quotes in the message make an empty text or leading blanks visible.
        EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(Game::getCoinAndDiamonds("absentKey"), 0);
}

TEST_F(WalletTest, WritesDecimalTextAndFlushesAtOnce) {
    for (int value : {-5, 0, 300, INT_MAX, INT_MIN}) {
        Game::setCoinAndDiamonds("internetDiamonds", value);
        // The test never flushes by itself, so the value survives the reload only if the setter
        // has already written it to disk.
        reloadFromDisk();
        EXPECT_EQ(store().getStringForKey("internetDiamonds"), std::to_string(value));
        EXPECT_EQ(Game::getCoinAndDiamonds("internetDiamonds"), value);
    }
}

// The result is the stored fill plus amount / cost * 100. In the first case 200 of 400 is 50,
// added to the stored 10 gives 60. The steep flag changes the cost at level 2 from 2000 to 2800,
// but not at level 1.
TEST_F(WalletTest, LevelPercentageAddsTheBetShareOfOneLevel) {
    struct Case {
        float stored;
        int level, amount;
        bool steep;
        float expected;
    } cases[] = {
        {10.0f, 0, 200, false, 60.0f},  // level 0 needs 400
        {0.0f, 1, 500, false, 50.0f},   // level 1 needs 1000 either way
        {0.0f, 1, 500, true, 50.0f},
        {0.0f, 2, 1000, false, 50.0f},  // 2000
        {0.0f, 2, 1000, true, 1000.0f / 2800 * 100},
        {42.5f, 7, 0, true, 42.5f},  // nothing bet: the stored fill
    };
    for (const Case& c : cases) {
        store().setFloatForKey("YaZhuTotalBaiFenBi", c.stored);
        EXPECT_FLOAT_EQ(Game::getYaCoinTotal(c.level, c.amount, c.steep), c.expected)
            << "level " << c.level << " amount " << c.amount << " steep " << c.steep;
    }
    // This repeats the steep case against a number worked out by hand: 1000 / 2800 * 100 is about
    // 35.71.
    store().setFloatForKey("YaZhuTotalBaiFenBi", 0.0f);
    EXPECT_NEAR(Game::getYaCoinTotal(2, 1000, true), 35.71f, 0.01f);
}

TEST_F(WalletTest, LevelPercentageStaysFiniteForLevelsFarOutOfRange) {
    store().setFloatForKey("YaZhuTotalBaiFenBi", 5.0f);
    // 200·L³ for L = 2^31 − 1 is far beyond 64 bits; the cost stays exact, the share tiny.
    EXPECT_FLOAT_EQ(Game::getYaCoinTotal(INT_MAX, 1000, true), 5.0f);
    // A share this small is lost in a float sum, so the stored 5 comes back.
    EXPECT_FLOAT_EQ(Game::getYaCoinTotal(INT_MAX, 1000, false), 5.0f);
    const float negative = Game::getYaCoinTotal(INT_MIN, 1000, true);
    // Checked by itself, so that an infinity or NaN is reported as such.
    EXPECT_TRUE(std::isfinite(negative));
    EXPECT_FLOAT_EQ(negative, 5.0f);
}

TEST_F(WalletTest, FirstRunWritesTheDefaultsOnceAndKeepsThemOnDisk) {
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 0);
    // This call is more than a question: when it finds no profile it returns false and writes the
    // defaults, which is why the balance goes from 0 to 300.
    EXPECT_FALSE(Welcome::isHaveSaveFile());
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 300);

    reloadFromDisk();
    std::vector<std::string> written;
    for (const auto& e : store().entries()) {
        written.push_back(e.key + " " + eng::UserDefault::typeName(e.type) + " " + e.value);
    }
    // The whole store is compared in key order, capitals before small letters, so a new default
    // key must be added here in its sorted place.
    EXPECT_THAT(written,
                ::testing::ElementsAre("GameTimes int 0", "GameTools string 3", "InternetMoney string 300",
                                       "PayMoneyTotal string 0", "PlayTimes string 0", "UserVip string 0",
                                       "UserVip_Tree string 0", "YaZhuTotalGameTool string 0",
                                       "internetDiamonds string 0", "isGameRank bool false",
                                       "isGameToolUseing bool false", "isGameToolhave bool false",
                                       "isGameTooltrue bool false", "isHaveSaveFileXml bool true",
                                       "userName string 10", "userPaiMing string 0"));

    // A later start finds the profile and leaves a changed balance alone.
    Game::setCoinAndDiamonds("InternetMoney", 41);
    // Both values differ from the defaults, 300 and "10", so a second writing of the defaults
    // would show.
    store().setStringForKey("userName", "p1042");
    EXPECT_TRUE(Welcome::isHaveSaveFile());
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 41);
    EXPECT_EQ(store().getStringForKey("userName"), "p1042");
}

}  // namespace
