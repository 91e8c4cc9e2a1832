#pragma once
// A test against the full host class in the process's JVM. Each test ends
// by checking that -Xcheck:jni found nothing to warn about.
#include <gtest/gtest.h>

#include "tests/bridge/cases/host_fixture.h"
#include "tests/jni/cases/jvm.h"

namespace jni_test {

class JniTest : public bridge_test::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        std::string error;
        env_ = startJvm(SLOT_JNI_CLASSES, error);
        if (!env_) GTEST_SKIP() << error;
        takeRecordedCalls(env_);
        takeJvmOutput();
    }
    void TearDown() override {
        if (env_) {
            EXPECT_EQ(takeJvmOutput(), "");
        }
        HostTest::TearDown();
    }

    void drive(const char* scenario) { callStatic(env_, "com/quorvel/vandrel/JniDriver", scenario); }

    JNIEnv* env_ = nullptr;
};

}  // namespace jni_test
