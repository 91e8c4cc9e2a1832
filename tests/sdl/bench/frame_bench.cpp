// Frame time of the player as a window would run it: one game frame and one
// offscreen draw per 1/60 s, over a minute of the machine playing round after
// round with its light, win effects and coins. Reports the 50th and 99th
// percentiles and the worst frame in milliseconds, and the last two as shares
// of the 16.7 ms a frame has.
//
// The renderer draws every frame of the way to the machine too, as the
// player's window does, so the minute starts with what the fades decoded
// ahead; the way's own frames are reported apart (each scene's first frame is
// among them). The profile's write waits on the disk (fsync) inside its frame;
// that wait is timed here and reported apart from the frame's own work.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "app/slotplay/tour.h"
#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/scene.h"
#include "engine/sdl/renderer.h"

using Clock = std::chrono::steady_clock;

namespace {
// Time spent in fsync since the program started.
Clock::duration syncing{};
}  // namespace

// The library's fsync calls come here first (this program defines the name):
// timed, then passed on to the C library's.
extern "C" int fsync(int fd) {
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    const auto start = Clock::now();
    const int result = real(fd);
    syncing += Clock::now() - start;
    return result;
}

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kRoundFrames = 9 * 60;  // a run, its stop and the pay-out

// Taps land one frame down, the next frame up, inside the measured frames.
struct Tap {
    int frame;
    int tag;
};
// Each round: bet on the 777 and the apple, start, then close a guide and take
// the win if the stop brought one. A button that is not there is passed over.
const Tap kRound[] = {{0, 202}, {4, 208}, {8, 11}, {470, 501}, {480, 14}};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// What the renderer shows this frame: the running scene, or the half of a fade on screen.
const eng::Scene* shownScene() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running)) {
        return fade->getProgress() < 0.5f ? fade->getOutScene() : fade->getInScene();
    }
    return running;
}

void MachineFrames(benchmark::State& state) {
    std::string error;
    auto renderer = eng::sdl::Renderer::createOffscreen(800, 480, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->decodePackAhead();  // as the window player does
    // The way there: each frame timed from the end of the draw before it, and
    // the same without its wait in fsync.
    std::vector<double> way, wayWork;
    double entry = 0;  // the frame that first showed the last scene: the machine
    std::optional<Clock::time_point> lastDrawn;
    Clock::duration syncedBefore{};
    const eng::Scene* shown = nullptr;
    std::ostringstream transcript;
    slotplay::Options options;
    options.simHost = true;
    options.afterFrame = [&] {
        renderer->drawDirector();
        const auto now = Clock::now();
        const eng::Scene* now_shown = shownScene();
        if (lastDrawn) {
            way.push_back(ms(now - *lastDrawn));
            wayWork.push_back(way.back() - ms(syncing - syncedBefore));
            if (now_shown != shown) entry = way.back();
        }
        shown = now_shown;
        lastDrawn = now;
        syncedBefore = syncing;
    };
    slotplay::Session session(options, transcript);
    // The tour's way to the machine paying a win.
    for (const slotplay::TourStep& step : slotplay::tourSteps()) {
        std::vector<slotplay::Command> commands;
        slotplay::ParseError failure;
        if (!slotplay::parseScript(step.script, commands, failure) || !session.run(commands, failure)) {
            state.SkipWithError(
                ("the way to the machine stopped at " + step.file + ": " + failure.message).c_str());
            return;
        }
        if (step.file.find("game-paying") != std::string::npos) break;
    }
    auto& director = eng::Director::instance();
    std::vector<double> total, work;
    double diskMax = 0;
    int diskFrames = 0;
    const std::size_t before = transcript.str().size();
    for (auto _ : state) {
        total.clear();
        work.clear();
        for (int frame = 0; frame < kFramesPerMinute; ++frame) {
            const int inRound = frame % kRoundFrames;
            for (const Tap& tap : kRound) {
                if (inRound != tap.frame && inRound != tap.frame + 1) continue;
                if (eng::Node* button = eng::headless::Runner::findButton(tap.tag)) {
                    const eng::Vec2 p = eng::headless::Runner::centreOf(button);
                    director.queueTouch(
                        inRound == tap.frame ? eng::TouchPhase::Began : eng::TouchPhase::Ended, 0, p);
                }
            }
            const Clock::duration synced = syncing;
            const auto start = Clock::now();
            director.mainLoop();
            renderer->drawDirector();
            const Clock::duration took = Clock::now() - start;
            const double disk = ms(syncing - synced);
            total.push_back(ms(took));
            work.push_back(total.back() - disk);
            diskMax = std::max(diskMax, disk);
            diskFrames += disk > 0;
        }
    }
    std::sort(total.begin(), total.end());
    std::sort(work.begin(), work.end());
    const auto p99 = [](const std::vector<double>& v) { return v[v.size() * 99 / 100]; };
    state.counters["p50_ms"] = total[total.size() / 2];
    state.counters["p99_ms"] = p99(total);
    state.counters["max_ms"] = total.back();
    // Against the frame's budget at 60 frames a second.
    constexpr double kBudgetMs = 1000.0 / 60;
    state.counters["p99_of_budget"] = p99(total) / kBudgetMs;
    state.counters["max_of_budget"] = total.back() / kBudgetMs;
    // The frames without their wait in fsync, and that wait.
    state.counters["work_p99_ms"] = p99(work);
    state.counters["work_max_ms"] = work.back();
    state.counters["disk_max_ms"] = diskMax;
    state.counters["disk_frames"] = diskFrames;
    // The way there: its worst frame (with and without its wait in fsync), and the machine's first.
    state.counters["way_max_ms"] = way.empty() ? 0 : *std::max_element(way.begin(), way.end());
    state.counters["way_work_max_ms"] =
        wayWork.empty() ? 0 : *std::max_element(wayWork.begin(), wayWork.end());
    state.counters["entry_ms"] = entry;
    // How many times the coins flew during the minute.
    const std::string minute = transcript.str().substr(before);
    int payouts = 0;
    for (std::size_t at = minute.find("sound slot/wincoin"); at != std::string::npos;
         at = minute.find("sound slot/wincoin", at + 1)) {
        ++payouts;
    }
    state.counters["coin_payouts"] = payouts;
}
BENCHMARK(MachineFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
