// Out-calls made in C++ reach the Java host class with the exact texts.
#include <gtest/gtest.h>

#include <thread>

#include "tests/bridge/cases/outcall_cases.h"
#include "tests/jni/cases/jni_fixture.h"

namespace {

using Call = std::vector<std::string>;

class JniOutCallTest : public jni_test::JniTest {};

TEST_F(JniOutCallTest, EveryOutCallReachesTheHostMethodWithItsTexts) {
    for (const auto& c : bridge_test::outCallCases()) {
        const auto args = bridge_test::argumentsFor(c);
        c.make(args);
        Call expected = {c.method};
        expected.insert(expected.end(), args.begin(), args.end());
        EXPECT_EQ(jni_test::takeRecordedCalls(env_), std::vector<Call>{expected}) << c.method;
    }
    EXPECT_TRUE(logs().empty());
}

TEST_F(JniOutCallTest, TextsOutsideAsciiKeepEveryCharacter) {
    const std::string texts[] = {"", "é", "玩家", "😀", "a😀b🎰c", std::string("nul\0inside", 10), "\"\\"};
    for (const std::string& t : texts) {
        JNImethod::ShowToast(t);
        // The out-call functions take C strings, so a NUL ends the text.
        const std::string sent = t.substr(0, t.find('\0'));
        EXPECT_EQ(jni_test::takeRecordedCalls(env_), (std::vector<Call>{{"ShowToast", sent}})) << t;
    }
}

// JNI's own string maker reads modified UTF-8; the library's texts are UTF-8,
// and what is not valid UTF-8 arrives as U+FFFD rather than as guesswork.
TEST_F(JniOutCallTest, BrokenUtf8ArrivesAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string sent;
        std::string received;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"cut \xE7\x8E", "cut " + replacement},
        // An emoji in modified UTF-8 (two encoded surrogates) is not UTF-8.
        {"\xED\xA0\xBD\xED\xB8\x80",
         replacement + replacement + replacement + replacement + replacement + replacement},
    };
    for (const Case& c : cases) {
        JNImethod::ShowToast(c.sent);
        EXPECT_EQ(jni_test::takeRecordedCalls(env_), (std::vector<Call>{{"ShowToast", c.received}}));
    }
}

TEST_F(JniOutCallTest, AThreadTheVmDoesNotKnowIsAttachedForTheCall) {
    std::thread worker([] { JNImethod::SendLog("from a worker"); });
    worker.join();
    EXPECT_EQ(jni_test::takeRecordedCalls(env_), (std::vector<Call>{{"SendLog", "from a worker"}}));
}

TEST_F(JniOutCallTest, ARegisteredHostTakesPrecedenceOverTheVm) {
    struct Counting : bridge::HostLink {
        int calls = 0;
        void call(const char*, const std::vector<std::string>&) override { ++calls; }
    } host;
    bridge::setHostLink(&host);
    JNImethod::SendLog("local");
    EXPECT_EQ(host.calls, 1);
    EXPECT_TRUE(jni_test::takeRecordedCalls(env_).empty());
}

}  // namespace
