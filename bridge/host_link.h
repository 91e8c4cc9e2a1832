#pragma once
// Where out-calls go. Inside the phone application that is the Java host class
// over JNI; on the desktop and in tests a C++ host registered with setHostLink.
#include <string>
#include <vector>

namespace bridge {

class HostLink {
  public:
    virtual ~HostLink() = default;
    // One out-call: the host method's name and its string arguments in order.
    virtual void call(const char* method, const std::vector<std::string>& args) = 0;
};

// A registered link takes every out-call; nullptr unregisters it. Without one
// the calls go to the Java host when a VM was handed over, else they are dropped
// with a log line.
void setHostLink(HostLink* link);

// Sends one out-call along the current link.
void callHost(const char* method, const std::vector<std::string>& args);

}  // namespace bridge
