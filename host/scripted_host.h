#pragma once
// A host that records every out-call and answers none; the replay driver's
// default, where the script itself plays the host with `host` lines.
#include <functional>
#include <string>
#include <vector>

#include "bridge/host_link.h"

namespace slothost {

struct HostCall {
    std::string method;
    std::vector<std::string> args;
};

class ScriptedHost : public bridge::HostLink {
  public:
    using Observer = std::function<void(const HostCall&)>;

    // Told of every call as it is made, before any answer.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    void call(const char* method, const std::vector<std::string>& args) override;

    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  protected:
    virtual void answer(const HostCall&) {}

  private:
    Observer observer_;
    std::vector<HostCall> calls_;
};

}  // namespace slothost
