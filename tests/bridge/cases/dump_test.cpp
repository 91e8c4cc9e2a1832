/*
 * Looks host fields up by name through bridge::dumpHostField and compares the text that comes
 * back, or the nullopt for a name it does not know. The fields are globals in jnihost, which the
 * fixture resets before each test, so rows for fields a test leaves alone expect the values at
 * load.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/incalls.h"
#include "tests/bridge/cases/host_fixture.h"

namespace {

class DumpHostFieldTest : public bridge_test::HostTest {};

struct DumpCase {
    const char* field;
    const char* expected;
};

TEST_F(DumpHostFieldTest, WritesValuesAsAScriptWouldWriteThem) {
    // Holds both characters that need escaping, a quote and a backslash; each must come out with a
    // backslash before it.
    jnihost::UserNameOnly = "say \"hi\" \\ bye";
    jnihost::Yaotimes = -250;
    jnihost::ActTitle = {"first", "with \"quote\""};
    jnihost::WinMessageLog = true;
    // Quotes tell texts from numbers: BuyMoney holds the text 0 and is quoted, Yaotimes is a
    // number and is not.
    const DumpCase cases[] = {
        {"Usermoney", "-1"},
        {"Yaotimes", "-250"},
        {"NetStatue", "true"},
        {"LoginSuccess", "false"},
        {"WinMessageLog", "true"},
        {"BuyMoney", "\"0\""},
        {"PublicContent", "\"\""},
        {"UserNameOnly", "\"say \\\"hi\\\" \\\\ bye\""},
        {"CaijinMoney", "[300, 300, 300]"},
        {"fruits", "[0, 0, 0, 0, 0, 0, 0, 0]"},
        {"ActContent", "[]"},
        {"ActTitle", "[\"first\", \"with \\\"quote\\\"\"]"},
        {"fightInfors", "[\"\", \"-1\", \"0\", \"0\", \"1\", \"0\", \"1\", \"1\", \"-1\", \"1\"]"},
        {"todayearnCoinTotal",
         "[\"5000\", \"4550\", \"3500\", \"3150\", \"2580\", \"2200\", \"1750\", \"1352\", \"1025\", "
         "\"820\"]"},
    };
    for (const DumpCase& c : cases) EXPECT_EQ(bridge::dumpHostField(c.field), c.expected) << c.field;
}

TEST_F(DumpHostFieldTest, UnknownNamesGiveNothing) {
    // Differs from Usermoney only in its first letter, so lookup must respect case.
    EXPECT_EQ(bridge::dumpHostField("usermoney"), std::nullopt);
    EXPECT_EQ(bridge::dumpHostField(""), std::nullopt);
    EXPECT_EQ(bridge::dumpHostField("getScore"), std::nullopt);
}

TEST_F(DumpHostFieldTest, ResetRestoresTheValuesAtLoad) {
    jnihost::CoinTotal[3] = "1";
    jnihost::ChatMsgs = {"x"};
    jnihost::Usermoney = 5;
    jnihost::reset();
    EXPECT_EQ(jnihost::CoinTotal[3], "7642243");
    EXPECT_TRUE(jnihost::ChatMsgs.empty());
    EXPECT_EQ(jnihost::Usermoney, -1);
}

}  // namespace
