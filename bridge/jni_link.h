#pragma once
// The link to the Java host class over JNI, used once JNI_OnLoad handed over
// the VM and no other link is registered.
#include <jni.h>

#include "bridge/host_link.h"

namespace bridge {

constexpr const char* kHostClassPath = "com/quorvel/vandrel/JniTestHelper";

// The VM given to JNI_OnLoad; nullptr forgets it.
void setJavaVm(JavaVM* vm);
// The JNI link, or nullptr while no VM is known.
HostLink* javaHostLink();

}  // namespace bridge
