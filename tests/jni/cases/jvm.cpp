/*
 * Starts a JVM inside the test process and offers the helpers that tests use to call Java and read
 * back what happened. startJvm comes first, since the JNIEnv it returns is handed to the others.
 * Text the JVM prints goes through captureOutput into a buffer guarded by a mutex, which
 * takeJvmOutput empties. Calls recorded on the Java side come back through takeRecordedCalls as
 * one encoded byte array.
 */
#include "tests/jni/cases/jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

// The JVM uses SIGSEGV itself and keeps memory until the process ends.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=0";
}
extern "C" const char* __tsan_default_options() {
    return "handle_segv=0";
}
// The JVM reuses memory under its own locks in ways ThreadSanitizer cannot see;
// what it reports about them says nothing of our code.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\n";
}

namespace jni_test {
namespace {

JavaVM* g_vm = nullptr;
std::string g_classPath;
// Guards g_output, because the JVM may print from its own threads while a test is taking the text.
std::mutex g_outputMutex;
std::string g_output;

jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    // Formatting happens before the lock is taken. A message longer than 4095 characters is cut to
    // fit, while the returned count is still its full length.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(g_outputMutex);
    g_output += buffer;
    return n;
}

}  // namespace

JNIEnv* startJvm(const std::string& classPath, std::string& error) {
    JNIEnv* env = nullptr;
    if (g_vm) {
        if (classPath != g_classPath) {
            error = "this process already runs a JVM on " + g_classPath;
            return nullptr;
        }
        // GetEnv answers for the calling thread, so a repeated call has to come from a thread
        // attached to the VM, such as the one that started it.
        g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
        return env;
    }
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string checkOption = "-Xcheck:jni";
    std::string printOption = "vfprintf";
    // The options point into the three strings above, which therefore have to live until
    // JNI_CreateJavaVM returns.
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {checkOption.data(), nullptr},
        {printOption.data(), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the JVM does not know makes the start fail instead of being silently dropped.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        g_vm = nullptr;
        error = "JNI_CreateJavaVM failed";
        return nullptr;
    }
    g_classPath = classPath;

    jclass host = env->FindClass("com/quorvel/vandrel/JniTestHelper");
    jmethodID load = host ? env->GetStaticMethodID(host, "load", "(Ljava/lang/String;)V") : nullptr;
    jstring path = env->NewStringUTF(SLOT_LIBRARY_FILE);
    if (load) env->CallStaticVoidMethod(host, load, path);
    if (!load || threw(env)) {
        error = "the host class could not load " SLOT_LIBRARY_FILE;
        return nullptr;
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(host);
    return env;
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::string out;
    // Swapping under the lock hands over the text and empties the buffer in one step, so nothing
    // printed in between is lost or returned twice.
    out.swap(g_output);
    return out;
}

bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

void callStatic(JNIEnv* env, const char* className, const char* method, const char* signature) {
    jclass cls = env->FindClass(className);
    // A failed ASSERT leaves only this function; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(cls, nullptr) << className;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    env->CallStaticVoidMethod(cls, id);
    if (threw(env)) ADD_FAILURE() << className << "." << method << " threw";
    env->DeleteLocalRef(cls);
}

std::vector<std::vector<std::string>> takeRecordedCalls(JNIEnv* env) {
    std::vector<std::vector<std::string>> calls;
    jclass host = env->FindClass("com/quorvel/vandrel/JniTestHelper");
    jmethodID take = env->GetStaticMethodID(host, "takeCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(host, take));
    if (threw(env) || !bytes) {
        ADD_FAILURE() << "takeCalls failed";
        return calls;
    }
    const jsize length = env->GetArrayLength(bytes);
    std::string encoded(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(encoded.data()));
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(host);

    // Byte 0x1F starts the next text and 0x1E ends the call. "ShowToast", 0x1F, "hi", 0x1E becomes
    // {"ShowToast", "hi"}; with nothing between the two marks the argument is kept as an empty
    // string. Text after the last 0x1E is not returned.
    std::vector<std::string> call(1);
    for (char c : encoded) {
        if (c == '\x1f') {
            call.emplace_back();
        } else if (c == '\x1e') {
            calls.push_back(call);
            call.assign(1, std::string());
        } else {
            call.back().push_back(c);
        }
    }
    return calls;
}

}  // namespace jni_test
