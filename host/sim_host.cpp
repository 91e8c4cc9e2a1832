#include "host/sim_host.h"

#include "engine/log.h"

namespace slothost {

SimHost::SimHost(SimServer server) : server_(std::move(server)) {
    on("getInternetData", [](SimHost& host, const HostCall& call) { host.answerAccount(call); });
    // The correction order is applied once; the device acknowledges it.
    on("BackChange", [](SimHost& host, const HostCall&) {
        host.server_.account.correctionOrder = "0";
        host.server_.account.correctionAmount = "0";
    });
}

void SimHost::start() {
    send("NetStatue", {server_.online});
}

void SimHost::on(std::string method, Handler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

void SimHost::send(std::string_view method, bridge::InArgs args) {
    if (!bridge::deliverInCall(method, std::move(args))) {
        eng::log("simhost: in-call %.*s does not fit its parameters", static_cast<int>(method.size()),
                 method.data());
    }
}

void SimHost::answer(const HostCall& call) {
    auto handler = handlers_.find(call.method);
    if (handler != handlers_.end()) handler->second(*this, call);
}

// Everything the loading scene and the main menu expect at start-up.
void SimHost::answerAccount(const HostCall& call) {
    if (!server_.online || call.args.empty() || call.args[0] != "getInfo") return;
    const SimAccount& a = server_.account;
    send("goOnActivityUser", {a.coins, a.place, a.name, a.diamonds, a.vip, a.correctionOrder,
                              a.correctionAmount, std::string(), a.sex, a.treeLevel, a.head});
    std::vector<std::string> titles, texts, kinds;
    for (const SimActivity& activity : server_.activities) {
        titles.push_back(activity.title);
        texts.push_back(activity.text);
        kinds.push_back(activity.kind);
    }
    send("sendActivitys", {titles, texts, kinds});
    send("sendActivitysStatues", {!server_.activities.empty(), server_.activitiesUnseen});
    send("goOnActivityCaijing", {std::vector<int>(server_.jackpots.begin(), server_.jackpots.end())});
    send("YaoSendCoin", {server_.treeCoins, server_.treeCountdownMs, server_.treeShakes});
    send("getPublicInfor", {server_.noticeId, server_.noticeText});
    send("sendLoginSuccessFlag", {server_.signIn});
}

}  // namespace slothost
