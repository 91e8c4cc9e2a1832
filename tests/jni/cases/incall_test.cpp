// In-calls made from Java with real strings and arrays land in jnihost.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/incalls.h"
#include "tests/bridge/cases/incall_cases.h"
#include "tests/jni/cases/jni_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Each test names a scenario of the Java driver, which calls the native methods. The calls wait in
// a queue until drain() runs them on the test's thread, so the jnihost fields change only there.
// The base fixture also fails a test when the JVM printed a JNI warning.
class JniInCallTest : public jni_test::JniTest {};

// NetStatue starts out true and must turn false, so a handler that merely raised its flag without
// reading the argument would fail.
TEST_F(JniInCallTest, FlagsArriveAsBooleans) {
    drive("flags");
    EXPECT_TRUE(jnihost::NetStatue);  // not before the game thread drains
    drain();
    EXPECT_FALSE(jnihost::NetStatue);
    EXPECT_TRUE(jnihost::LoginSuccess);
    EXPECT_TRUE(jnihost::UpdateFlag);
    EXPECT_TRUE(jnihost::ChargeSuccess);
    EXPECT_TRUE(jnihost::FankuiSuccess);
    EXPECT_TRUE(jnihost::PicStatue);
    EXPECT_TRUE(jnihost::NVShenYesBuy);
    EXPECT_TRUE(jnihost::ActYes);
    EXPECT_FALSE(jnihost::NewAct);
}

// JNI's own "UTF" strings are modified UTF-8: an emoji takes six bytes there instead of four, and
// a NUL becomes two bytes. These comparisons hold only if the text is turned into standard UTF-8.
TEST_F(JniInCallTest, TextsArriveAsUtf8WholeAndInParameterOrder) {
    drive("texts");
    EXPECT_EQ(jnihost::UserNameOnly, "0");
    drain();
    bridge_test::expectAccount("玩家😀");
    EXPECT_EQ(jnihost::visitedStatue, 3);
    EXPECT_EQ(jnihost::BuyMoney, "4000");
    EXPECT_EQ(jnihost::WinMORenMessage, "默认 \"广播\" \\ ✓");
    EXPECT_EQ(jnihost::WinMessage, "大奖 😀🎰");
    EXPECT_TRUE(jnihost::WinMessageLog);
    EXPECT_EQ(jnihost::PublicID, "7");
    // The NUL sits inside the text. A copy that went through a C string would end before " end",
    // so the length has to travel with the characters.
    EXPECT_EQ(jnihost::PublicContent, std::string("公告\n第二行 ") + '\0' + " end");
    EXPECT_EQ(jnihost::Yaocoin, 120);
    EXPECT_EQ(jnihost::Yaotimes, 600000);
    EXPECT_EQ(jnihost::YaocoinTimes, 2);
}

// Text that is no number gives 0, a number too large stops at 2147483647, the highest 32-bit int,
// and a negative one keeps its sign.
TEST_F(JniInCallTest, NonNumbersCountAsZeroAndHugeOnesSaturate) {
    drive("nonNumbers");
    drain();
    EXPECT_EQ(jnihost::Usermoney, 0);
    EXPECT_EQ(jnihost::Usernumber, 2147483647);
    EXPECT_EQ(jnihost::UserDiamonds, -7);
}

TEST_F(JniInCallTest, NullStringsAndArraysCountAsEmpty) {
    drive("nulls");
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "");
    EXPECT_EQ(jnihost::PublicID, "");
    EXPECT_EQ(jnihost::PublicContent, "kept");
    EXPECT_EQ(jnihost::visitedStatue, 0);
    // A null array writes nothing, so places of fixed size keep what they held before, here the
    // defaults.
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{300, 300, 300}));
    EXPECT_EQ(jnihost::imei[0], "0");
    EXPECT_EQ(jnihost::money[0], "0");
    // A null text column is an empty one: the title's activity gets an empty text.
    EXPECT_EQ(jnihost::ActLength, 1);
    EXPECT_EQ(jnihost::ActTitle, (Texts{"t"}));
    EXPECT_EQ(jnihost::ActContent, (Texts{""}));
    EXPECT_EQ(jnihost::ActStyle, (Texts{"k"}));
    EXPECT_TRUE(jnihost::ActsPICS.empty());
    // The flag is taken over even though the columns that came with it are null.
    EXPECT_TRUE(jnihost::ActDetailStatue);
    EXPECT_TRUE(jnihost::ActDetailNum.empty());
    // A null element becomes an empty text and keeps its place, so "c" stays third.
    EXPECT_EQ(jnihost::ChatMsgs, (Texts{"a", "", "c"}));
    EXPECT_EQ(jnihost::ZhuangOwn, "");
    EXPECT_EQ(jnihost::fightInfors[1], "-1");
    EXPECT_EQ(jnihost::fruits, (HostInts8{}));
}

// Two limits apply: a fixed target takes no more than it has places for, and columns that belong
// together are read only as far as the shortest one. This keeps a row from mixing new and old
// values.
TEST_F(JniInCallTest, ArraysAreCutAtTheirTargetsAndReadToTheShortest) {
    drive("arrays");
    drain();
    EXPECT_EQ(jnihost::CaijinMoney, (HostInts3{7, 8, 9}));

    EXPECT_EQ(jnihost::imei[0], "名0");
    EXPECT_EQ(jnihost::imei[9], "名9");
    EXPECT_EQ(jnihost::money[9], "coins9");

    // Columns of 3, 2 and 4: two places written, the third keeps its default.
    EXPECT_EQ(jnihost::CoinName[1], "w1");
    EXPECT_EQ(jnihost::CoinTotal[1], "won1");
    EXPECT_EQ(jnihost::todayearnCoinTotal[1], "bonus1");
    EXPECT_EQ(jnihost::CoinName[2], "GT-P34532");
    EXPECT_EQ(jnihost::todayearnCoinTotal[2], "3500");

    EXPECT_EQ(jnihost::moneyName[9], "c9");
    EXPECT_EQ(jnihost::moneyTotal[9], "paid9");
    EXPECT_EQ(jnihost::todaychargeCoinTotal[9], "b9");

    EXPECT_EQ(jnihost::totalmoneyName[0], "t0");
    EXPECT_EQ(jnihost::totalmoneyTotal[0], "total0");
    // Only the first row was written; this is the default of the second.
    EXPECT_EQ(jnihost::totalmoneyTotal[1], "2890");

    // This is 1 although the lists below hold three entries, so it cannot serve as their size.
    EXPECT_EQ(jnihost::ActLength, 1);
    EXPECT_EQ(jnihost::ActTitle, (Texts{"title0", "title1", "活动😀"}));
    EXPECT_EQ(jnihost::ActContent, (Texts{"body0", "body1", "内容"}));
    EXPECT_EQ(jnihost::ActStyle, (Texts{"kind0", "kind1", "3"}));
    EXPECT_EQ(jnihost::ActsPICS, (Texts{"/data/act0.png", "/data/act1.png"}));

    // The later call with the flag off left the details of the earlier one.
    EXPECT_FALSE(jnihost::ActDetailStatue);
    EXPECT_EQ(jnihost::ActDetailNum, (Texts{"n0", "n1"}));
    EXPECT_EQ(jnihost::ActDetailStyle, (Texts{"k0", "k1"}));
    EXPECT_EQ(jnihost::ActDetailBianHao, (Texts{"s0", "s1"}));
}

TEST_F(JniInCallTest, BankerMessagesFillTheBankerFields) {
    drive("banker");
    drain();
    EXPECT_EQ(jnihost::fightInfors[0], "下一局 😀");
    EXPECT_EQ(jnihost::fightInfors[1], "20");
    EXPECT_EQ(jnihost::fightInfors[2], "i2");
    EXPECT_EQ(jnihost::fightInfors[4], "4");
    EXPECT_EQ(jnihost::fightInfors[5], "24");
    EXPECT_EQ(jnihost::fightInfors[9], "i9");
    EXPECT_EQ(jnihost::fruits, (HostInts8{10, 20, 30, 4, 5, 6, 7, 8}));
    EXPECT_EQ(jnihost::fightFailType, "0");
    EXPECT_EQ(jnihost::ZhuangRank, "3");
    EXPECT_EQ(jnihost::lowcoin, "金币不足");
    EXPECT_TRUE(jnihost::TimeFlag);
    // These checks are shared with the bridge tests, so calls from real Java must leave the same
    // values as calls made without it.
    bridge_test::expectBankerResult();
    bridge_test::expectBankerInfo("庄家");
    EXPECT_TRUE(jnihost::ZhuangNew);
    EXPECT_TRUE(jnihost::PlayNewFlag);
    EXPECT_EQ(jnihost::PlayName, "有人加入");
    EXPECT_TRUE(jnihost::ChatFlag);
    EXPECT_EQ(jnihost::ChatName, "你好");
    EXPECT_EQ(jnihost::ChatMsgs, (Texts{"a", "b", "c"}));
    EXPECT_TRUE(jnihost::NewMes);
}

TEST_F(JniInCallTest, ExitEndsTheApplicationOnTheGameThread) {
    int ends = 0;
    // The handler stands in for the real end of the application and only counts. It refers to a
    // local variable, so it must not be called once the test has returned.
    jnihost::exitHandler = [&] { ++ends; };
    drive("exit");
    EXPECT_EQ(ends, 0);
    drain();
    EXPECT_EQ(ends, 1);
}

// The registry's parameter kinds are what the host class declares, for every
// native method it has.
TEST_F(JniInCallTest, RegistryMatchesTheNativeMethodsOfTheHostClass) {
    jclass driver = env_->FindClass("com/quorvel/vandrel/JniDriver");
    jmethodID list = env_->GetStaticMethodID(driver, "nativeMethods", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(driver, list));
    ASSERT_FALSE(jni_test::threw(env_));
    const char* chars = env_->GetStringUTFChars(text, nullptr);  // names and descriptors are ASCII
    std::set<std::string> declared;
    std::istringstream lines(chars);
    for (std::string line; std::getline(lines, line);) declared.insert(line);
    // The set owns copies of the lines, so the JVM's characters can be given back here.
    env_->ReleaseStringUTFChars(text, chars);

    std::set<std::string> registered;
    for (const bridge::InCall& call : bridge::inCalls()) {
        std::string line = std::string(call.method) + "(";
        for (bridge::ParamKind kind : call.params) {
            // A new kind needs its descriptor here; without one it adds nothing to the line, which
            // then no longer matches the Java declaration.
            switch (kind) {
                case bridge::ParamKind::Text:
                    line += "Ljava/lang/String;";
                    break;
                case bridge::ParamKind::Flag:
                    line += "Z";
                    break;
                case bridge::ParamKind::IntArray:
                    line += "[I";
                    break;
                case bridge::ParamKind::TextArray:
                    line += "[Ljava/lang/String;";
                    break;
            }
        }
        registered.insert(line + ")V");
    }
    // Equality works both ways: a native method without an entry fails, and so does an entry
    // without a native method.
    EXPECT_EQ(registered, declared);
}

// A host thread delivers while the game thread keeps draining: every call
// lands, once, in the order it was made.
TEST_F(JniInCallTest, InCallsFromAnotherJavaThreadLandInOrder) {
    constexpr int kCount = 2000;
    jclass driver = env_->FindClass("com/quorvel/vandrel/JniDriver");
    jmethodID start = env_->GetStaticMethodID(driver, "startPictureFlood", "(I)Ljava/lang/Thread;");
    jobject thread = env_->CallStaticObjectMethod(driver, start, kCount);
    ASSERT_FALSE(jni_test::threw(env_));
    jclass threadClass = env_->FindClass("java/lang/Thread");
    jmethodID isAlive = env_->GetMethodID(threadClass, "isAlive", "()Z");
    jmethodID join = env_->GetMethodID(threadClass, "join", "()V");
    size_t seenWhileRunning = 0;
    for (;;) {
        // JNI forbids most calls while an exception is pending, so each call into Java is checked
        // before the next one.
        const bool alive = env_->CallBooleanMethod(thread, isAlive);
        ASSERT_FALSE(jni_test::threw(env_));
        if (!alive) break;
        drain();
        seenWhileRunning = jnihost::ActsPICS.size();
    }
    env_->CallVoidMethod(thread, join);
    ASSERT_FALSE(jni_test::threw(env_));
    // Calls made after the loop's last drain are still queued. Once the thread has ended no more
    // can follow, so this drain takes the rest.
    drain();

    // A lost or doubled call shows in the count. Stopping here on a mismatch also keeps the index
    // below within the list.
    ASSERT_EQ(jnihost::ActsPICS.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(jnihost::ActsPICS[i], "p" + std::to_string(i));
    // Recorded, not checked: how much lands during the flood depends on how the threads are
    // scheduled, and may be nothing.
    RecordProperty("landed_while_running", static_cast<int>(seenWhileRunning));
}

}  // namespace
