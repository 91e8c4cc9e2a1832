/*
 * Stands between a replay script and the game's bridge, in both directions. Calls the game makes
 * to its host are written out as lines through the emit callback; host commands from the script
 * are checked against the bridge's list of calls, converted to typed values and delivered. The
 * host behind it is either simulated or scripted, chosen once at construction.
 */
#include "app/slotplay/host_side.h"

#include <cstdint>
#include <memory>

#include "bridge/host_link.h"
#include "bridge/incalls.h"
#include "host/scripted_host.h"
#include "host/sim_host.h"

namespace slotplay {
namespace {

// Returns nothing on success; otherwise a phrase that deliver() puts after "must be".
std::optional<std::string> convert(bridge::ParamKind kind, const Token& token, bridge::InValue& out) {
    using bridge::ParamKind;
    switch (kind) {
        case ParamKind::Text:
            if (token.kind == Token::Kind::Array) return std::string("a text, not an array");
            out = token.text;
            return std::nullopt;
        case ParamKind::Flag:
            // Only a plain word counts, so a token of another kind is refused even if its text is
            // 1.
            if (token.kind != Token::Kind::Word || (token.text != "0" && token.text != "1")) {
                return std::string("a flag, 0 or 1");
            }
            out = token.text == "1";
            return std::nullopt;
        case ParamKind::IntArray: {
            if (token.kind != Token::Kind::Array) return std::string("an int array [a, b, ...]");
            std::vector<int> values;
            for (const Token& item : token.items) {
                auto value = asInteger(item);
                // Checked before the cast to int: 2147483648 is refused instead of turning into
                // another number.
                if (!value || *value < INT32_MIN || *value > INT32_MAX)
                    return std::string("an int array of whole numbers");
                values.push_back(static_cast<int>(*value));
            }
            out = std::move(values);
            return std::nullopt;
        }
        case ParamKind::TextArray: {
            if (token.kind != Token::Kind::Array) return std::string("a text array [\"a\", ...]");
            std::vector<std::string> values;
            // Items are taken by their text whatever their kind.
            for (const Token& item : token.items) values.push_back(item.text);
            out = std::move(values);
            return std::nullopt;
        }
    }
    return std::string("an unknown kind");
}

}  // namespace

struct HostSide::Impl {
    // The owner of the host; the bridge is given only a raw pointer to it.
    std::unique_ptr<slothost::ScriptedHost> host;
};

HostSide::HostSide(bool simulated, int day, Emit emit) : impl_(std::make_unique<Impl>()) {
    if (simulated) {
        auto sim = std::make_unique<slothost::SimHost>();
        sim->startDaysLater(day);
        sim->start();
        impl_->host = std::move(sim);
    } else {
        impl_->host = std::make_unique<slothost::ScriptedHost>();
    }
    // Set after start(), so calls made while the simulated host starts are not emitted.
    impl_->host->setObserver([emit = std::move(emit)](const slothost::HostCall& call) {
        std::string line = "call " + call.method;
        for (const std::string& arg : call.args) line += " " + bridge::quoteText(arg);
        emit(line);
    });
    bridge::setHostLink(impl_->host.get());
}

slothost::SimHost* HostSide::simHost() const {
    // nullptr when the host is the scripted one.
    return dynamic_cast<slothost::SimHost*>(impl_->host.get());
}

HostSide::~HostSide() {
    // Runs before impl_ is destroyed, so the bridge lets go of the host while it still exists.
    bridge::setHostLink(nullptr);
}

std::optional<std::string> HostSide::deliver(const Command& command) {
    // args[0] is the method's name and must be there; the values follow, so three args mean two
    // values.
    const std::string& method = command.args[0].text;
    const bridge::InCall* call = bridge::findInCall(method);
    if (!call) return "unknown host method '" + method + "'";
    const size_t given = command.args.size() - 1;
    if (given != call->params.size()) {
        return "host " + method + " takes " + std::to_string(call->params.size()) + " argument(s), not " +
               std::to_string(given);
    }
    bridge::InArgs args(given);
    for (size_t k = 0; k < given; ++k) {
        // Every value is converted before the call is delivered, so a bad second argument does not
        // leave the game with half a call. Messages count arguments from 1.
        if (auto err = convert(call->params[k], command.args[k + 1], args[k])) {
            return "host " + method + ": argument " + std::to_string(k + 1) + " must be " + *err;
        }
    }
    if (!bridge::deliverInCall(method, std::move(args))) return "host " + method + " was refused";
    return std::nullopt;
}

std::optional<std::string> HostSide::dumpField(const std::string& field) const {
    return bridge::dumpHostField(field);
}

}  // namespace slotplay
