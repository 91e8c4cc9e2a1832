#pragma once
// The simulated banker server's settings (SimServer::banker): its table's
// rules and what they are drawn from, so one seed gives one session, and how
// long the server takes to answer.
#include "table/table.h"

namespace slothost {

struct SimBankerSetup : table::Setup {
    // Frames the server takes to answer the round-time request.
    int timesFrames = 30;
};

}  // namespace slothost
