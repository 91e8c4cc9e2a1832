#pragma once
// Runs a parsed replay script against the library and writes the transcript.
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/slotplay/host_side.h"
#include "app/slotplay/script.h"
#include "engine/headless/runner.h"

namespace slotplay {

struct Options {
    std::string assets;      // asset root; empty: the build's
    std::string profileDir;  // writable directory; empty: a fresh one, removed afterwards
    bool simHost = false;    // false: scripted (record only)
    int day = 0;             // the simulated calendar's days since the last visit
    // Every out-call, after its `call` line: a front end's own view of the host (the window's toasts).
    HostSide::Observer onHostCall;
    // Starts the application; empty: the app shell's launch. Tests put their
    // own scene here to drive the engine without the game.
    std::function<void()> launch;
    // Runs after every frame: a front end that draws each frame, as a window does.
    std::function<void()> afterFrame;
    // Above 0: frames follow the wall clock, this many times faster (playing at a table server).
    double pace = 0;
};

class Session {
  public:
    Session(Options options, std::ostream& out);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs every command; on failure fills the line and message and stops.
    bool run(const std::vector<Command>& commands, ParseError& error);

    // Runs frames until `seconds` of virtual time have passed (whole frames).
    void runFor(double seconds);
    void runFrames(long long count);
    bool started() const { return started_; }
    // Frames run so far.
    long long frames() const { return frames_; }
    // The simulated host once started; nullptr before, or with the scripted host.
    slothost::SimHost* simHost() const { return host_ ? host_->sim() : nullptr; }
    // The application has ended (it quit, or no scene could be built).
    bool ended() const { return ended_; }

  private:
    struct Preset {
        std::string type;
        std::string value;
    };

    std::optional<std::string> execute(const Command& c);
    std::optional<std::string> start();
    void emit(const std::string& text);

    // Design point (x, top d) to window pixels from the bottom left.
    struct Point {
        float x, y;
    };
    Point toPixels(double x, double d) const;
    void touch(int phase, Point p);
    std::optional<std::string> deliverHostCall(const Command& c);
    std::optional<std::string> simLine(const Command& c);
    std::optional<std::string> dumpHost(const std::string& field);
    void dumpProfile();
    void dumpScene();
    void dumpTree();

    Options options_;
    std::ostream& out_;
    bool started_ = false;
    bool ended_ = false;
    long long frames_ = 0;
    int width_ = 800;
    int height_ = 480;
    std::time_t clock_ = 1767225600;
    std::vector<std::pair<std::string, Preset>> presets_;
    SimSettings sim_;
    std::string freshProfile_;  // removed at the end when we made it
    std::unique_ptr<HostSide> host_;
    std::optional<eng::headless::Runner> runner_;
    long long paced_ = 0;
    std::chrono::steady_clock::time_point paceStart_;
};

}  // namespace slotplay
