// Start-up: the account request of the loading scene, and the changes the
// game makes to the account (name, sex, head picture), which the server keeps.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/file_utils.h"
#include "host/sim_answers.h"
#include "host/sim_host.h"

namespace slothost {
namespace {

// The server's record of what the player changed, beside the profile, so a
// restarted player is told the name it chose: "key=value" lines.
constexpr const char* kAccountFile = "sim_server_account";

std::filesystem::path accountFile() {
    return std::filesystem::path(eng::FileUtils::instance().getWritablePath()) / kAccountFile;
}

std::string* accountField(SimAccount& a, const std::string& key) {
    if (key == "name") return &a.name;
    if (key == "sex") return &a.sex;
    if (key == "head") return &a.head;
    return nullptr;
}

void loadChanges(SimAccount& a) {
    std::ifstream in(accountFile());
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (std::string* field = accountField(a, line.substr(0, eq))) *field = line.substr(eq + 1);
    }
}

// A new file renamed over the old one: a killed player leaves one or the other.
void saveChanges(const SimAccount& a) {
    const std::filesystem::path path = accountFile();
    const std::filesystem::path next = path.string() + ".new";
    {
        std::ofstream out(next, std::ios::trunc);
        for (const auto& [key, field] : {std::pair{"name", a.name}, {"sex", a.sex}, {"head", a.head}}) {
            std::string value = field;
            std::erase(value, '\n');
            out << key << '=' << value << '\n';
        }
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(next, path, ec);
}

// putChangeUser: "1" name, "2" sex, "6" head picture.
void rememberChange(SimHost& host, const HostCall& call) {
    if (call.args.size() != 2) return;
    const std::string& code = call.args[0];
    const char* key = code == "1" ? "name" : code == "2" ? "sex" : code == "6" ? "head" : nullptr;
    if (!key) return;
    SimAccount& a = host.server().account;
    loadChanges(a);
    *accountField(a, key) = call.args[1];
    saveChanges(a);
}

// Everything the loading scene and the main menu expect at start-up.
void answerAccount(SimHost& host, const HostCall& call) {
    SimServer& server = host.server();
    if (!server.online || call.args.empty() || call.args[0] != "getInfo") return;
    loadChanges(server.account);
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
    host.on("putChangeUser", rememberChange);
    // The correction order is applied once; the device acknowledges it.
    host.on("BackChange", [](SimHost& h, const HostCall&) {
        h.server().account.correctionOrder = "0";
        h.server().account.correctionAmount = "0";
    });
}

}  // namespace slothost
