#pragma once
// The host as a replay sees it: out-calls printed as `call` lines (and, with
// the simulated host, answered), in-calls delivered by name from `host` lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/slotplay/script.h"
#include "host/sim_host.h"

namespace slotplay {

// How the simulated host starts (--day and the script's `sim` lines).
struct SimSettings {
    int day = 0;                        // its calendar starts that many days after the last visit
    std::optional<std::uint32_t> seed;  // the banker table's; nullopt: the host's own
    std::optional<slothost::PaymentOutcome> payment;  // how it answers payments; nullopt: its own
};

// `sim payment WORD`: pay, refuse, cancel or never; nullopt for another word.
std::optional<slothost::PaymentOutcome> simPayment(const std::string& word);

class HostSide {
  public:
    using Emit = std::function<void(const std::string& line)>;
    using Observer = std::function<void(const slothost::HostCall& call)>;
    // `also` hears every out-call after its line is emitted.
    HostSide(bool simulated, const SimSettings& settings, Emit emit, Observer also = {});
    ~HostSide();
    HostSide(const HostSide&) = delete;
    HostSide& operator=(const HostSide&) = delete;

    // `host METHOD ARG…`: the in-call, typed as the host class declares it.
    // Returns an error text for an unknown method or mistyped arguments.
    std::optional<std::string> deliver(const Command& command);
    // `dump host FIELD`: the value as a script would write it; nullopt when
    // there is no such field.
    std::optional<std::string> dumpField(const std::string& field) const;
    // The simulated host; nullptr for the scripted one.
    slothost::SimHost* sim() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace slotplay
