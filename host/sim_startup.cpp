// Start-up: the account request of the loading scene.
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

// Everything the loading scene and the main menu expect at start-up.
void answerAccount(SimHost& host, const HostCall& call) {
    SimServer& server = host.server();
    if (!server.online || call.args.empty() || call.args[0] != "getInfo") return;
    const SimAccount& a = server.account;
    host.send("goOnActivityUser", {a.coins, a.place, a.name, a.diamonds, a.vip, a.correctionOrder,
                                   a.correctionAmount, std::string(), a.sex, a.treeLevel, a.head});
    std::vector<std::string> titles, texts, kinds, pictures;
    for (const SimActivity& activity : server.activities) {
        titles.push_back(activity.title);
        texts.push_back(activity.text);
        kinds.push_back(activity.kind);
        pictures.push_back(activity.picture);
    }
    host.send("sendActivitys", {titles, texts, kinds});
    host.send("sendActivitysPic", {pictures});
    host.send("sendActivitysStatues", {!server.activities.empty(), server.activitiesUnseen});
    sendRewards(host);
    host.send("goOnActivityCaijing", {std::vector<int>(server.jackpots.begin(), server.jackpots.end())});
    const std::vector<std::string> tree = treeReport(server);
    host.send("YaoSendCoin", {tree[0], tree[1], tree[2]});
    host.send("getPublicInfor", {server.noticeId, server.noticeText});
    host.send("sendLoginSuccessFlag", {signInReport(server)});
    // The main menu offers the update once it opens.
    if (server.updateAvailable) host.send("BroadUpdateFlag", {true});
}

}  // namespace

void installStartUpAnswers(SimHost& host) {
    host.on("getInternetData", answerAccount);
    // The correction order is applied once; the device acknowledges it.
    host.on("BackChange", [](SimHost& h, const HostCall&) {
        h.server().account.correctionOrder = "0";
        h.server().account.correctionAmount = "0";
    });
}

}  // namespace slothost
