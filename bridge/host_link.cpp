#include "bridge/host_link.h"

#include <atomic>

#include "bridge/jni_link.h"
#include "engine/log.h"

namespace bridge {
namespace {
std::atomic<HostLink*> g_link{nullptr};
}  // namespace

void setHostLink(HostLink* link) {
    g_link.store(link);
}

void callHost(const char* method, const std::vector<std::string>& args) {
    if (HostLink* link = g_link.load()) {
        link->call(method, args);
    } else if (HostLink* java = javaHostLink()) {
        java->call(method, args);
    } else {
        // Arguments stay out of the log: some carry a phone number.
        eng::warn("host: no host attached, %s dropped", method);
    }
}

}  // namespace bridge
