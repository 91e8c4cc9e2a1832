// Frame time of the player as a window would run it: one game frame and one
// offscreen draw per 1/60 s, over a minute of the machine playing round after
// round with its light, win effects and coins. Reports the 50th and 99th
// percentiles and the worst frame in milliseconds, and the last two as shares
// of the 16.7 ms a frame has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/slotplay/script.h"
#include "app/slotplay/session.h"
#include "app/slotplay/tour.h"
#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/sdl/renderer.h"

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

void MachineFrames(benchmark::State& state) {
    std::ostringstream transcript;
    slotplay::Options options;
    options.simHost = true;
    slotplay::Session session(options, transcript);
    // The tour's way to the machine paying a win.
    for (const slotplay::TourStep& step : slotplay::tourSteps()) {
        std::vector<slotplay::Command> commands;
        slotplay::ParseError error;
        if (!slotplay::parseScript(step.script, commands, error) || !session.run(commands, error)) {
            state.SkipWithError(
                ("the way to the machine stopped at " + step.file + ": " + error.message).c_str());
            return;
        }
        if (step.file.find("game-paying") != std::string::npos) break;
    }
    std::string error;
    auto renderer = eng::sdl::Renderer::createOffscreen(800, 480, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& director = eng::Director::instance();
    std::vector<double> ms;
    const std::size_t before = transcript.str().size();
    for (auto _ : state) {
        ms.clear();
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
            const auto start = std::chrono::steady_clock::now();
            director.mainLoop();
            renderer->drawDirector();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
    // Against the frame's budget at 60 frames a second.
    constexpr double kBudgetMs = 1000.0 / 60;
    state.counters["p99_of_budget"] = ms[ms.size() * 99 / 100] / kBudgetMs;
    state.counters["max_of_budget"] = ms.back() / kBudgetMs;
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
