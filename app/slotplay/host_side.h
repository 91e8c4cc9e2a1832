#pragma once
// The host as a replay sees it: out-calls printed as `call` lines (and, with
// the simulated host, answered), in-calls delivered by name from `host` lines.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/slotplay/script.h"

namespace slothost {
class SimHost;
}

namespace slotplay {

class HostSide {
  public:
    using Emit = std::function<void(const std::string& line)>;
    // `day`: the simulated host's calendar starts that many days after the last visit.
    HostSide(bool simulated, int day, Emit emit);
    ~HostSide();
    HostSide(const HostSide&) = delete;
    HostSide& operator=(const HostSide&) = delete;

    // `host METHOD ARG…`: the in-call, typed as the host class declares it.
    // Returns an error text for an unknown method or mistyped arguments.
    std::optional<std::string> deliver(const Command& command);
    // `dump host FIELD`: the value as a script would write it; nullopt when
    // there is no such field.
    std::optional<std::string> dumpField(const std::string& field) const;
    // The simulated host; nullptr with the scripted one.
    slothost::SimHost* simHost() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace slotplay
