#pragma once
// Each mode's answers, one file each, installed by every SimHost in the order
// of the list in sim_host.cpp. A new mode adds its file and one line there.
namespace slothost {

class SimHost;

void installStartUpAnswers(SimHost& host);    // sim_startup.cpp
void installLobbyAnswers(SimHost& host);      // sim_lobby.cpp
void installBroadcastAnswers(SimHost& host);  // sim_broadcast.cpp
void installPaymentAnswers(SimHost& host);    // sim_payment.cpp
void installServiceAnswers(SimHost& host);    // sim_services.cpp

// The server's claimable rewards (sendDetailActivitys); sim_services.cpp.
void sendRewards(SimHost& host);

}  // namespace slothost
