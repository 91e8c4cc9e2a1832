#pragma once
// A simulated game server behind the host class: it answers out-calls the way
// the phone application's host does, by delivering in-calls that land on the
// game thread at the next frame. Everything it answers from is in SimServer,
// so a test or a player session sets the account it wants; nothing is random.
//
// Answers are a table of out-call handlers; a mode adds its own with on().
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/incalls.h"
#include "host/scripted_host.h"

namespace slothost {

// The player's server account, as texts the way goOnActivityUser sends them.
struct SimAccount {
    std::string coins = "300";  // a new server account
    std::string place = "0";
    std::string name = "sim00001";
    std::string diamonds = "0";
    std::string vip = "1";
    std::string correctionOrder = "0";  // "1"–"7" to correct the device's profile once
    std::string correctionAmount = "0";
    std::string sex = "0";
    std::string treeLevel = "0";
    std::string head = "1";
};

struct SimActivity {
    std::string title;
    std::string text;
    std::string kind;
};

struct SimServer {
    bool online = true;
    SimAccount account;
    // The loading scene waits for at least one activity.
    std::vector<SimActivity> activities = {{"Daily bonus", "Sign in every day for more coins.", "1"}};
    bool activitiesUnseen = false;
    std::array<int, 3> jackpots = {5000, 50000, 500000};  // rooms of stake 1, 10, 100
    std::string treeCoins = "0";
    std::string treeCountdownMs = "600000";
    std::string treeShakes = "0";
    std::string noticeId = "0";  // "0": no announcement
    std::string noticeText;
    std::string signIn = "2";  // 1 next day of the run, 3 run broken, 2 handled today
};

class SimHost : public ScriptedHost {
  public:
    using Handler = std::function<void(SimHost&, const HostCall&)>;

    explicit SimHost(SimServer server = {});

    // What the host reports when the application starts: connectivity.
    void start();

    // Sets the answer to one out-call, replacing any earlier one.
    void on(std::string method, Handler handler);

    SimServer& server() { return server_; }

    // Delivers one in-call through the registry; a mismatch is a bug in a
    // handler and is logged.
    void send(std::string_view method, bridge::InArgs args);

  protected:
    void answer(const HostCall& call) override;

  private:
    void answerAccount(const HostCall& call);

    SimServer server_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace slothost
