/*
 * Plays the server: each out-call reaches answer(), which looks up the handler installed under its
 * name, and handlers reply with in-calls through send() or sendLater(). Delayed replies wait in
 * held_ and are counted down as the main-thread queue drains.
 */
#include "host/sim_host.h"

#include "engine/log.h"
#include "engine/main_queue.h"
#include "host/sim_answers.h"

namespace slothost {
namespace {

// The order matters: installFightAnswers() fetches the loginService and exitFight handlers already
// present and wraps them, so the lobby's must be installed before it.
constexpr void (*kModes[])(SimHost&) = {
    installStartUpAnswers, installLobbyAnswers, installBroadcastAnswers, installPaymentAnswers,
    installTreeAnswers,    installFightAnswers, installServiceAnswers,
};

}  // namespace

SimHost::SimHost(SimServer server) : server_(std::move(server)) {
    for (auto install : kModes) install(*this);
}

void SimHost::start() {
    send("NetStatue", {server_.online});
}

// Replaces any handler of that name; to extend one, fetch it with handler() first and call it from
// the new one.
void SimHost::on(std::string method, Handler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

SimHost::Handler SimHost::handler(std::string_view method) const {
    auto found = handlers_.find(method);
    return found == handlers_.end() ? Handler() : found->second;
}

void SimHost::send(std::string_view method, bridge::InArgs args) {
    if (!bridge::deliverInCall(method, std::move(args))) {
        eng::log("simhost: in-call %.*s does not fit its parameters", static_cast<int>(method.size()),
                 method.data());
    }
}

void SimHost::sendLater(int frames, std::string method, bridge::InArgs args) {
    if (frames <= 0) {
        send(method, std::move(args));
        return;
    }
    // Read before the push, so that a call joining others already waiting does not start a second
    // count and make the frames run off twice as fast.
    const bool counting = !held_.empty();
    held_.push_back({frames, std::move(method), std::move(args)});
    if (!counting) postFrameCount();
}

std::function<void(std::string_view, bridge::InArgs)> SimHost::sender() {
    // The weak pointer turns the returned function into a no-op once alive_ is gone, so its holder
    // may outlive the host.
    return [this, alive = std::weak_ptr<int>(alive_)](std::string_view method, bridge::InArgs args) {
        if (!alive.expired()) send(method, std::move(args));
    };
}

// One count per drain of the main-thread queue, that is one per frame: a
// task posted while draining runs at the next drain.
void SimHost::postFrameCount() {
    eng::MainThreadQueue::instance().post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) countFrame();
    });
}

void SimHost::countFrame() {
    // Due calls are moved out before any is sent, as a send may lead back to sendLater(), which
    // would change held_ during the walk.
    std::vector<Held> due;
    for (auto it = held_.begin(); it != held_.end();) {
        if (--it->frames > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = held_.erase(it);
    }
    for (Held& held : due) send(held.method, std::move(held.args));
    if (!held_.empty()) postFrameCount();
}

void SimHost::answer(const HostCall& call) {
    auto handler = handlers_.find(call.method);
    if (handler != handlers_.end()) handler->second(*this, call);
}

}  // namespace slothost
