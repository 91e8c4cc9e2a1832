#pragma once
// One JVM per test process, started through the invocation API with a class
// path of our compiled host classes; the host class then loads libslot.so
// itself, as the application does.
#include <jni.h>

#include <string>
#include <vector>

namespace jni_test {

// Starts the JVM on first use. Later calls must name the same class path (a
// process holds one VM); returns nullptr with a message on failure.
JNIEnv* startJvm(const std::string& classPath, std::string& error);

// What the JVM printed since the last call (with -Xcheck:jni, its warnings
// about misused JNI calls).
std::string takeJvmOutput();

// True, after printing and clearing it, when a Java exception is pending. JNI
// wants this asked after every call into Java.
bool threw(JNIEnv* env);

// Runs a static method of the class, failing the test on a Java exception.
void callStatic(JNIEnv* env, const char* className, const char* method, const char* signature = "()V");

// Out-calls the host class recorded since the last take: method, then arguments.
std::vector<std::vector<std::string>> takeRecordedCalls(JNIEnv* env);

}  // namespace jni_test
