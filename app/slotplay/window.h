#pragma once
// The desktop player: the game in an 800 x 480 window in real time against
// the simulated host, with a tester's tools on top (payment confirmation,
// host toasts, a typing bar for edit boxes, frame times, screenshots).
#include <optional>
#include <string>

namespace slotplay {

struct WindowOptions {
    std::string assets;  // empty: the build's asset root
    bool fresh = false;  // a throw-away profile; the saved one is left as it is
    bool simHost = true;
    double speed = 1;  // frames of virtual time per real frame
    int day = 0;       // the simulated calendar's days since the last visit
};

// Plays until the window is closed or the game ends; the exit code. nullopt
// when no window can be opened (no display), before anything has started.
std::optional<int> runWindow(const WindowOptions& options);

}  // namespace slotplay
