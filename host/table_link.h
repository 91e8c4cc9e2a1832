#pragma once
// Banker mode at a real table server (slotserver) instead of the simulated
// banker table: the banker out-calls go up the WebSocket as protocol
// messages, and what comes down is delivered as the banker in-calls.
// Everything else stays with the simulated host.
//
// The link connects when the game logs in to banker mode, under the player's
// unique name, and closes when it leaves. A dropped connection is tried again
// every second for 30 s; what the game sends meanwhile waits (up to a
// bound), and a request still unanswered is sent again once the table takes
// the player back. A server that stays away answers nothing more, and banker
// mode ends by its own timers the way it does when its server falls silent.
#include <string>
#include <string_view>

namespace slothost {

class SimHost;

// Every SimHost made from now on plays banker mode at this server,
// "ws://127.0.0.1:PORT" (loopback only); empty: at the simulated table. A
// name, when given, is the player's server account (the name they play
// under). False, with `error` set, for an address it cannot use.
bool playBankerAt(std::string_view url, std::string_view name, std::string* error);
const std::string& bankerServer();

// Installs the banker answers that go to bankerServer(); sim_fight.cpp calls it.
void installTableLink(SimHost& host);

}  // namespace slothost
