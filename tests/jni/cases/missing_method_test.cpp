// An older host class that lacks methods, or has them with other parameters,
// or throws: the library logs the line it owes, carries on, and the VM is left
// without a pending exception. A process holds one JVM, so this runs in a
// child process with its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/host_link.h"
#include "bridge/jnimethod.h"
#include "engine/log.h"
#include "tests/jni/cases/jvm.h"

namespace {

int runAgainstTheOlderHostClass() {
    std::string error;
    JNIEnv* env = jni_test::startJvm(SLOT_JNI_CLASSES_MISSING, error);
    if (!env) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> logs;
    eng::setLogSink([&](const std::string& line) { logs.push_back(line); });
    bridge::setHostLink(nullptr);

    JNImethod::payCoin("1000", "0");      // absent, logs its line
    JNImethod::ShowToast("hello");        // absent, owes no line
    JNImethod::UMengPoint("8", "6");      // present with one text only
    JNImethod::sendTreeVip("3");          // throws in Java
    JNImethod::SendLog("still working");  // present
    eng::setLogSink({});

    int failures = 0;
    const std::vector<std::string> expectedLogs = {"jni:no method payCoin", "jni:no method UMengPoint",
                                                   "jni: host method sendTreeVip raised an exception"};
    if (logs != expectedLogs) {
        std::fprintf(stderr, "log lines were:\n");
        for (const std::string& line : logs) std::fprintf(stderr, "  %s\n", line.c_str());
        ++failures;
    }
    const auto calls = jni_test::takeRecordedCalls(env);
    if (calls != std::vector<std::vector<std::string>>{{"SendLog", "still working"}}) {
        std::fprintf(stderr, "recorded %zu calls, expected only SendLog\n", calls.size());
        ++failures;
    }
    if (env->ExceptionCheck()) {
        std::fprintf(stderr, "a Java exception is still pending\n");
        ++failures;
    }
    const std::string jvmOutput = jni_test::takeJvmOutput();
    if (!jvmOutput.empty()) {
        std::fprintf(stderr, "the JVM printed: %s\n", jvmOutput.c_str());
        ++failures;
    }
    return failures;
}

TEST(JniMissingMethod, LogsTheLineItOwesAndCarriesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int failures = runAgainstTheOlderHostClass();
            std::fflush(stderr);
            _exit(failures);  // the JVM's threads are still running: no exit handlers
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
