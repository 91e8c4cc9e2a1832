// Frame time of the player as a window would run it: one game frame and one
// offscreen draw per 1/60 s, over a minute of the machine playing round after
// round with its light, win effects and coins. Reports the 50th and 99th
// percentiles and the worst frame in milliseconds, and the last two as shares
// of the 16.7 ms a frame has.
//
// The renderer draws every frame of the way to the machine too, as the
// player's window does, so the minute starts with what the fades decoded
// ahead; the way's own frames are reported apart (each scene's first frame is
// among them). The way runs twice: its frames back to back, and paced 60 a
// second as a window paces them (each timed without the wait for its turn),
// which leaves the background decoding the time it has in a window. The
// profile's write waits on the disk (fsync) inside its frame; that wait is
// timed here and reported apart from the frame's own work.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

using Counters = std::vector<std::pair<std::string, double>>;

// The way to the machine and a minute there; what went wrong, or nothing.
std::optional<std::string> playMachine(bool paced, Counters& counters) {
    std::string error;
    auto renderer = eng::sdl::Renderer::createOffscreen(800, 480, &error);
    if (!renderer) return error;
    renderer->decodePackAhead();  // as the window player does
    // The way there: each frame timed from the end of the draw before it (or,
    // paced, from its turn), and the same without its wait in fsync.
    std::vector<double> way, wayWork;
    std::optional<Clock::time_point> turn;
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
        if (paced) {
            turn = std::max(turn.value_or(now), now - Clock::duration(std::chrono::milliseconds(100))) +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
            std::this_thread::sleep_until(*turn);
            lastDrawn = Clock::now();
        }
    };
    slotplay::Session session(options, transcript);
    // The tour's way to the machine paying a win.
    for (const slotplay::TourStep& step : slotplay::tourSteps()) {
        std::vector<slotplay::Command> commands;
        slotplay::ParseError failure;
        if (!slotplay::parseScript(step.script, commands, failure) || !session.run(commands, failure)) {
            return "the way to the machine stopped at " + step.file + ": " + failure.message;
        }
        if (step.file.find("game-paying") != std::string::npos) break;
    }
    auto& director = eng::Director::instance();
    std::vector<double> total, work;
    double diskMax = 0;
    int diskFrames = 0;
    const std::size_t before = transcript.str().size();
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
        const int inRound = frame % kRoundFrames;
        for (const Tap& tap : kRound) {
            if (inRound != tap.frame && inRound != tap.frame + 1) continue;
            if (eng::Node* button = eng::headless::Runner::findButton(tap.tag)) {
                const eng::Vec2 p = eng::headless::Runner::centreOf(button);
                director.queueTouch(inRound == tap.frame ? eng::TouchPhase::Began : eng::TouchPhase::Ended, 0,
                                    p);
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
    std::sort(total.begin(), total.end());
    std::sort(work.begin(), work.end());
    auto counter = [&](const char* name, double value) { counters.emplace_back(name, value); };
    const auto p99 = [](const std::vector<double>& v) { return v[v.size() * 99 / 100]; };
    counter("p50_ms", total[total.size() / 2]);
    counter("p99_ms", p99(total));
    counter("max_ms", total.back());
    // Against the frame's budget at 60 frames a second.
    constexpr double kBudgetMs = 1000.0 / 60;
    counter("p99_of_budget", p99(total) / kBudgetMs);
    counter("max_of_budget", total.back() / kBudgetMs);
    // The frames without their wait in fsync, and that wait.
    counter("work_p99_ms", p99(work));
    counter("work_max_ms", work.back());
    counter("disk_max_ms", diskMax);
    counter("disk_frames", diskFrames);
    // The way there: its worst frame (with and without its wait in fsync), and the machine's first.
    counter("way_max_ms", way.empty() ? 0 : *std::max_element(way.begin(), way.end()));
    counter("way_work_max_ms", wayWork.empty() ? 0 : *std::max_element(wayWork.begin(), wayWork.end()));
    counter("entry_ms", entry);
    // How many times the coins flew during the minute.
    const std::string minute = transcript.str().substr(before);
    int payouts = 0;
    for (std::size_t at = minute.find("sound slot/wincoin"); at != std::string::npos;
         at = minute.find("sound slot/wincoin", at + 1)) {
        ++payouts;
    }
    counter("coin_payouts", payouts);
    return std::nullopt;
}

// The game's state lives for its process, as on the phone: each way to the
// machine is played in a process of its own, which sends its figures back.
void MachineFrames(benchmark::State& state) {
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe to a child process");
            return;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            Counters counters;
            std::string out;
            if (const std::optional<std::string> failure = playMachine(state.range(0) != 0, counters)) {
                out = "error " + *failure + "\n";
            }
            for (const auto& [name, value] : counters) out += name + " " + std::to_string(value) + "\n";
            for (std::size_t sent = 0; sent < out.size();) {
                const ssize_t n = write(channel[1], out.data() + sent, out.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            _exit(0);
        }
        close(channel[1]);
        std::string in;
        char buffer[4096];
        for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
            in.append(buffer, static_cast<std::size_t>(n));
        close(channel[0]);
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process playing the machine did not finish");
            return;
        }
        std::istringstream lines(in);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t space = line.find(' ');
            if (line.starts_with("error ")) {
                state.SkipWithError(line.substr(6).c_str());
                return;
            }
            state.counters[line.substr(0, space)] = std::stod(line.substr(space + 1));
        }
    }
}
BENCHMARK(MachineFrames)->ArgName("paced_way")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
