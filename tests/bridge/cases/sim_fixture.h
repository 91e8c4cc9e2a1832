#pragma once
// A simulated host on the bridge. A frame is one drain of the main-thread
// queue, as the director drains it once at the start of every frame.
#include <functional>

#include "host/sim_host.h"
#include "tests/bridge/cases/host_fixture.h"

namespace bridge_test {

class SimHostTest : public HostTest {
  protected:
    static void attach(slothost::SimHost& host) { bridge::setHostLink(&host); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) drain();
    }
    // The frame at which landed() first holds, counting from 1; 0 when it
    // does not within the limit.
    static int landsAt(const std::function<bool()>& landed, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            drain();
            if (landed()) return frame;
        }
        return 0;
    }
};

}  // namespace bridge_test
