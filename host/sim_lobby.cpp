// The main menu and the room hall: the hall's login and the application's exit.
#include "engine/log.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

void answerLogin(SimHost& host, const HostCall& call) {
    SimServer& server = host.server();
    const std::string mode = call.args.empty() ? std::string() : call.args[0];
    if (mode == "Fight") return;  // banker mode answers its own joining
    if (mode != "CaiJinGame") {
        eng::warn("simhost: loginService for unknown mode '%s' is not answered", mode.c_str());
        return;
    }
    if (!server.online) return;
    server.loggedIn = true;
    host.sendLater(server.timing.loginFrames, "BroadLoginSuccess", {true});
}

}  // namespace

void installLobbyAnswers(SimHost& host) {
    host.on("loginService", answerLogin);
    // The hall's back key logs out with the same call banker mode leaves with.
    host.on("exitFight", [](SimHost& h, const HostCall& call) {
        if (!call.args.empty() && call.args[0] == "out") h.server().loggedIn = false;
    });
    host.on("exitGameApp", [](SimHost& h, const HostCall&) { h.send("exitApp", {}); });
}

}  // namespace slothost
