#pragma once
// The desktop player: the game in an 800 x 480 window in real time against
// the simulated host, with a tester's tools on top (payment confirmation,
// host toasts, a typing bar for edit boxes, frame times, screenshots).
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace eng::sdl {
class Renderer;
}

namespace slotplay {

struct WindowOptions {
    std::string assets;  // empty: the build's asset root
    bool fresh = false;  // a throw-away profile; the saved one is left as it is
    bool simHost = true;
    double speed = 1;  // frames of virtual time per real frame
    int day = 0;       // the simulated calendar's days since the last visit
    // --record: the replay script written here as it plays, the transcript beside it.
    std::string record;
    std::string reports;    // F9's bug reports go here; empty: bugreports/ beside slotplay
    std::time_t clock = 0;  // the game's clock at its start; 0: the real time
    // A test's driver: called before each look at the window's events with
    // the frames run so far and what the window shows (it pushes its SDL
    // events there); the window then runs `speed` frames a look, as fast as
    // it can, instead of in real time.
    std::function<void(long long frames, eng::sdl::Renderer& shown)> drive;
};

// Plays until the window is closed or the game ends; the exit code. nullopt
// when no window can be opened (no display), before anything has started.
std::optional<int> runWindow(const WindowOptions& options);

}  // namespace slotplay
