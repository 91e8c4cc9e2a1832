#pragma once
// The simulated banker server's settings (SimServer::banker): everything its
// rounds are drawn from, so one seed gives one session.
#include <cstdint>
#include <string>

namespace slothost {

struct SimBankerSetup {
    std::uint32_t seed = 20260101;
    int bettingSeconds = 12;
    // The house banks when nobody else does, one round at a time.
    std::string houseName = "House";
    long long houseCoins = 500000;
    // The house banker's level and sex ("0" male), the same at the join and at every turn.
    std::string houseLevel = "5";
    std::string houseSex = "0";
    // The seat needs this many coins; the queue ahead of a new request is
    // this many rounds long.
    long long seatCoins = 10000;
    int seatQueueRounds = 2;
    int seatRounds = 5;  // rounds a player holds the seat
    int simulatedPlayers = 3;
    // Frames the server takes to answer the round-time request.
    int timesFrames = 30;
};

}  // namespace slothost
