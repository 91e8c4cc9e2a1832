// The broadcast the rooms show: the default line, and the server relaying a
// player's notable wins to everyone logged in.
#include "engine/log.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

using Args = std::vector<std::string>;  // sendPrice: kind, stake, amount, name, value

// Pairs the kind that sendPrice carries as its first text with the function that builds the
// broadcast line from all five.
struct Notice {
    const char* kind;
    std::string (*line)(const Args& a);
};

// For example, the texts 24, 10, 500, Lily and 0 become "Lily won 500 coins in the stake-10
// room!".
const Notice kNotices[] = {
    {"24", [](const Args& a) { return a[3] + " won " + a[2] + " coins in the stake-" + a[1] + " room!"; }},
    {"23", [](const Args& a) { return a[3] + " is on a double-up streak in the stake-" + a[1] + " room!"; }},
    {"25", [](const Args& a) { return a[3] + " exchanged diamonds for a " + a[4] + " yuan phone credit!"; }},
};

// Needs the server online but no login, unlike relayNotice(); while offline the call is dropped
// without a log line.
void answerDefaultLine(SimHost& host, const HostCall& call) {
    if (call.args.size() != 2) {
        eng::log("simhost: getMessageInit takes a stake and a jackpot; not answered");
        return;
    }
    if (!host.server().online) return;
    const std::string& stake = call.args[0];
    const std::string& jackpot = call.args[1];
    host.sendLater(host.server().timing.broadcastFrames, "SendInitMessage",
                   {"The stake-" + stake + " jackpot stands at " + jackpot +
                    " coins: the luck lamp takes a tenth of it."});
}

void relayNotice(SimHost& host, const HostCall& call) {
    const SimServer& server = host.server();
    // Checked before any line is built, because the builders index as far as a[4].
    if (call.args.size() != 5) {
        eng::log("simhost: sendPrice takes five texts; not relayed");
        return;
    }
    if (!server.online || !server.loggedIn) return;
    // The first matching kind is sent and ends the search; an unlisted kind falls through to the
    // log.
    for (const Notice& notice : kNotices) {
        if (call.args[0] == notice.kind) {
            host.sendLater(server.timing.broadcastFrames, "BroadWinMessage", {notice.line(call.args)});
            return;
        }
    }
    eng::log("simhost: sendPrice of kind '%s' is not broadcast", call.args[0].c_str());
}

}  // namespace

// Neither handler replies within the call unless broadcastFrames is 0 or less, as both go through
// sendLater().
void installBroadcastAnswers(SimHost& host) {
    host.on("getMessageInit", answerDefaultLine);
    host.on("sendPrice", relayNotice);
}

}  // namespace slothost
