/*
 * Carries out-calls from C++ to static void methods of the Java host class. JNI_OnLoad stores the
 * VM and looks the class up early; after that JavaLink::call gets an environment for the current
 * thread, attaching it if need be, and invoke finds the method, builds the Java strings and makes
 * the call. The mutex guards the cached class reference, while the VM pointer is atomic so that a
 * call can read it without the lock. Failures end in a cleared Java exception and at most a log
 * line, never in an error to the caller.
 */
#include "bridge/jni_link.h"

#include <atomic>
#include <mutex>
#include <string>

#include "bridge/outcalls.h"
#include "bridge/utf16.h"
#include "engine/log.h"

namespace bridge {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_classMutex;
jclass g_hostClass = nullptr;  // global reference, of the VM in g_vm

// Resolved once and kept: on a phone, FindClass from a thread the VM did not
// start sees only system classes, so the first lookup is made in JNI_OnLoad,
// where the application's class loader is in effect.
jclass hostClass(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(g_classMutex);
    if (g_hostClass) return g_hostClass;
    jclass local = env->FindClass(kHostClassPath);
    if (!local) {
        // FindClass leaves an exception pending, and further JNI calls need it gone. The failure
        // is not cached, so the next call looks again.
        env->ExceptionClear();
        return nullptr;
    }
    g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g_hostClass;
}

// The count alone picks the Java overload: 2 gives "(Ljava/lang/String;Ljava/lang/String;)V", 0
// gives "()V".
std::string signatureOf(size_t stringCount) {
    std::string signature = "(";
    for (size_t i = 0; i < stringCount; ++i) signature += "Ljava/lang/String;";
    return signature + ")V";
}

void logMissing(const char* method) {
    const OutCallInfo* info = findOutCall(method);
    if (info && info->missingLog) eng::log("%s", info->missingLog);
}

void invoke(JNIEnv* env, const char* method, const std::vector<std::string>& args) {
    jclass cls = hostClass(env);
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signatureOf(args.size()).c_str()) : nullptr;
    if (!id) {
        env->ExceptionClear();
        logMissing(method);
        return;
    }
    if (env->EnsureLocalCapacity(static_cast<jint>(args.size())) != JNI_OK) {
        env->ExceptionClear();
        eng::warn("jni: no room for the arguments of %s", method);
        return;
    }
    std::vector<jvalue> values(args.size());
    size_t made = 0;
    for (; made < args.size(); ++made) {
        const std::u16string text = utf8ToUtf16(args[made]);
        jstring s =
            env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        // made then counts just the strings that exist, so the cleanup below never touches an
        // unset slot.
        if (!s) break;
        values[made].l = s;
    }
    if (made == args.size()) {
        env->CallStaticVoidMethodA(cls, id, values.data());
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            eng::log("jni: host method %s raised an exception", method);
        }
    } else {
        env->ExceptionClear();
        eng::log("jni: could not make the arguments of %s", method);
    }
    // A native thread that stays attached has no return to Java to free its local references, so
    // they would pile up from call to call.
    for (size_t i = 0; i < made; ++i) env->DeleteLocalRef(values[i].l);
}

class JavaLink : public HostLink {
  public:
    void call(const char* method, const std::vector<std::string>& args) override {
        JavaVM* vm = g_vm.load();
        if (!vm) return;
        JNIEnv* env = nullptr;
        bool attached = false;
        jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
        if (state == JNI_EDETACHED) {
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
                eng::warn("jni: cannot attach this thread, %s dropped", method);
                return;
            }
            attached = true;
        } else if (state != JNI_OK) {
            eng::warn("jni: no usable environment, %s dropped", method);
            return;
        }
        invoke(env, method, args);
        // Detach only what this call attached: a thread that came in attached may still have Java
        // frames or references in use.
        if (attached) vm->DetachCurrentThread();
    }
};

JavaLink g_javaLink;

}  // namespace

void setJavaVm(JavaVM* vm) {
    std::lock_guard<std::mutex> lock(g_classMutex);
    // A reference of another VM is of no use; the old VM may be gone.
    if (g_vm.load() != vm) g_hostClass = nullptr;
    g_vm.store(vm);
}

HostLink* javaHostLink() {
    return g_vm.load() ? &g_javaLink : nullptr;
}

}  // namespace bridge

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    bridge::setJavaVm(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) bridge::hostClass(env);
    return JNI_VERSION_1_4;
}
