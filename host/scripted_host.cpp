#include "host/scripted_host.h"

namespace slothost {

void ScriptedHost::call(const char* method, const std::vector<std::string>& args) {
    calls_.push_back({method, args});
    // A copy: the observer or the answer may make calls of their own.
    const HostCall made = calls_.back();
    if (observer_) observer_(made);
    answer(made);
}

}  // namespace slothost
