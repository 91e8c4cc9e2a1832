#pragma once
// The soak: random taps, holds, swipes, keys, trips to the background and
// random host in-calls (garbage values included) across every scene, against
// the simulated host, with the game's invariants checked on every frame, in
// every scene: each stored balance is the wallet's, and the stored coins are
// what the running model shows plus what it has declared in flight.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace slotplay {

struct MonkeyOptions {
    double seconds = 60;  // virtual time to play
    std::uint64_t seed = 1;
    std::string assets;  // asset root; empty: the engine's
};

struct MonkeyReport {
    std::uint64_t inputs = 0;
    std::uint64_t hostCalls = 0;
    std::uint64_t sceneChanges = 0;
    std::uint64_t frames = 0;
    std::uint64_t checks = 0;
    std::uint64_t machineFrames = 0;  // frames checked with the machine running
    std::uint64_t bankerFrames = 0;   // and with banker mode
    std::size_t mostNodesAtMenu = 0;
    std::set<std::string> scenes;  // the scenes it reached
    std::string firstViolation;    // empty when every check held
};

// Plays, checking as it goes; a violation ends the run. Writes a summary line.
MonkeyReport runMonkey(const MonkeyOptions& options, std::ostream& out);

}  // namespace slotplay
