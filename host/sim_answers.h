#pragma once
// Each mode's answers, one file each, installed by every SimHost in the order
// of the list in sim_host.cpp. A new mode adds its file and one line there.
#include <string>
#include <vector>

namespace slothost {

class SimHost;
struct SimServer;

void installStartUpAnswers(SimHost& host);    // sim_startup.cpp
void installLobbyAnswers(SimHost& host);      // sim_lobby.cpp
void installBroadcastAnswers(SimHost& host);  // sim_broadcast.cpp
void installPaymentAnswers(SimHost& host);    // sim_payment.cpp
void installTreeAnswers(SimHost& host);       // sim_tree.cpp
void installFightAnswers(SimHost& host);      // sim_fight.cpp, after the lobby's
void installServiceAnswers(SimHost& host);    // sim_services.cpp

// The tree brought up to the current virtual time, and YaoSendCoin's texts for it.
void advanceTree(SimServer& server);
std::vector<std::string> treeReport(SimServer& server);
// The tree after a night: full, with the day's shakes unused.
void newDayForTree(SimServer& server);
// sendLoginSuccessFlag's text for today; the visit is then recorded.
std::string signInReport(SimServer& server);
// The server's claimable rewards (sendDetailActivitys); sim_services.cpp.
void sendRewards(SimHost& host);

}  // namespace slothost
