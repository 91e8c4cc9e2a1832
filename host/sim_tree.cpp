// The money tree and the calendar: the server's side of the tree the game
// mirrors (stock, countdown, shakes), kept on virtual time, and the day of the
// daily sign-in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bridge/number_text.h"
#include "engine/clock.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

constexpr int kCountdownMs = 600000;
constexpr int kTopLevel = 20;

long long nowMs() {
    return std::llround(eng::ticksToSeconds(eng::now()) * 1000);
}

int treeLevel(const SimServer& server) {
    return std::clamp(bridge::leadingNumber<int>(server.account.treeLevel), 0, kTopLevel);
}

int limit(int level) {
    return 20 * (level + 1);
}

// The game reports a shake with the countdown it restarts and the shakes used.
void answerShake(SimHost& host, const HostCall& call) {
    if (call.args.size() != 2) return;
    SimServer& server = host.server();
    advanceTree(server);
    SimTree& tree = server.tree;
    tree.stock = 0;
    tree.countdownMs = std::clamp(bridge::leadingNumber<int>(call.args[0]), 1, kCountdownMs / 1000) * 1000;
    tree.shakes = std::max(tree.shakes, bridge::leadingNumber<int>(call.args[1]));
}

void answerTreeRequest(SimHost& host, const HostCall&) {
    SimServer& server = host.server();
    if (!server.online) return;
    const std::vector<std::string> tree = treeReport(server);
    host.sendLater(server.timing.treeFrames, "YaoSendCoin", {tree[0], tree[1], tree[2]});
}

// A level bought: the server's tree grows by the new level's step from now on.
void answerLevel(SimHost& host, const std::string& level) {
    SimServer& server = host.server();
    advanceTree(server);
    server.account.treeLevel = level;
}

}  // namespace

void advanceTree(SimServer& server) {
    SimTree& tree = server.tree;
    const long long now = nowMs();
    long long elapsed = std::max(0LL, now - tree.sinceMs);
    tree.sinceMs = now;
    const int level = treeLevel(server);
    while (elapsed > 0 && tree.stock < limit(level)) {
        if (elapsed < tree.countdownMs) {
            tree.countdownMs -= static_cast<int>(elapsed);
            return;
        }
        elapsed -= tree.countdownMs;
        tree.stock += 4 * (level + 1);
        tree.countdownMs = kCountdownMs;
    }
}

std::vector<std::string> treeReport(SimServer& server) {
    advanceTree(server);
    const SimTree& tree = server.tree;
    return {std::to_string(tree.stock), std::to_string(tree.countdownMs), std::to_string(tree.shakes)};
}

std::string signInReport(SimServer& server) {
    SimCalendar& calendar = server.calendar;
    const int gap = calendar.today - calendar.lastVisit;
    calendar.lastVisit = calendar.today;
    if (gap <= 0) return "2";
    return gap == 1 ? "1" : "3";
}

void newDayForTree(SimServer& server) {
    // A day holds 144 countdowns: the tree is full by the next morning.
    server.tree.shakes = 0;
    server.tree.stock = std::max(server.tree.stock, limit(treeLevel(server)));
    server.tree.countdownMs = kCountdownMs;
}

void SimHost::nextDay() {
    SimServer& server = server_;
    advanceTree(server);
    ++server.calendar.today;
    newDayForTree(server);
    if (!server.online) return;
    send("sendLoginSuccessFlag", {signInReport(server)});
    const std::vector<std::string> tree = treeReport(server);
    send("YaoSendCoin", {tree[0], tree[1], tree[2]});
}

void SimHost::startDaysLater(int days) {
    server_.calendar.today = server_.calendar.lastVisit + days;
    if (days > 0) newDayForTree(server_);
}

void installTreeAnswers(SimHost& host) {
    host.on("StartYaoTimes", answerTreeRequest);
    host.on("setYaoCoin", answerShake);
    host.on("sendTreeVip", [](SimHost& h, const HostCall& call) {
        if (!call.args.empty()) answerLevel(h, call.args[0]);
    });
    // The tree's level; the other fields go on to the account's keeper.
    host.on("putChangeUser", [other = host.handler("putChangeUser")](SimHost& h, const HostCall& call) {
        if (call.args.size() == 2 && call.args[0] == "4") {
            answerLevel(h, call.args[1]);
        } else if (other) {
            other(h, call);
        }
    });
}

}  // namespace slothost
