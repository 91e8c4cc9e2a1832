// Cost of one frame of the busy scenes: the machine while the light runs and
// a win's coins fly into the balance, its start press and settlement, the
// banker mode's lucky walk with the chat open and the room hall's ticker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "banker/banker_round.h"
#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "fight/fight.h"
#include "frame/text_table.h"
#include "game/game.h"
#include "lobby/hall.h"

namespace {

// Out-calls go nowhere.
class NoHost : public bridge::HostLink {
  public:
    void call(const char*, const std::vector<std::string>&) override {}
};

// A throw-away profile on the build's asset pack, the guides seen, out-calls
// going nowhere; all undone when it goes.
class BenchWorld {
  public:
    BenchWorld() {
        dir_ = (std::filesystem::temp_directory_path() / "slot-bench-XXXXXX").string();
        if (!mkdtemp(dir_.data())) {
            dir_.clear();
            return;
        }
        auto& files = eng::FileUtils::instance();
        const char* assets = std::getenv("SLOT_ASSETS");
        files.setAssetRoot(assets ? assets : SLOT_BUILD_ASSET_ROOT);
        files.setWritablePath(dir_);
        auto& store = eng::UserDefault::instance();
        store.load(files.getWritablePath());
        for (const char* guide : {"daojufirsttips", "yafirsttips", "zuanfirsttips"})
            store.setBoolForKey(guide, false);
        bridge::setHostLink(&host_);
    }
    ~BenchWorld() {
        eng::Director::instance().reset();
        bridge::setHostLink(nullptr);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
    bool ready() const { return !dir_.empty(); }

  private:
    std::string dir_;
    NoHost host_;
};

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One director frame, in microseconds.
double timedFrame(eng::Director& director) {
    const auto t0 = Clock::now();
    director.mainLoop();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// 600 frames of an empty scene: what a busy frame is measured against. The
// director is left reset for the scene to measure.
std::vector<double> emptyFrames(eng::Director& director) {
    director.reset();
    director.runWithScene(eng::Scene::create());
    std::vector<double> frames;
    for (int k = 0; k < 600; ++k) frames.push_back(timedFrame(director));
    director.reset();
    return frames;
}

// One timed frame an iteration; reports their median as `name`_us beside the
// empty frames' and the ratio of the two.
void timeFramesPerEmpty(benchmark::State& state, eng::Director& director, const std::vector<double>& empty,
                        const std::string& name) {
    std::vector<double> frames;
    for (auto _ : state) {
        const double t = timedFrame(director);
        frames.push_back(t);
        state.SetIterationTime(t / 1e6);
    }
    state.counters["empty_us"] = median(empty);
    state.counters[name + "_us"] = median(frames);
    state.counters[name + "_per_empty"] = median(frames) / median(empty);
}

// The stand-alone machine on a fresh director, a million coins, three units
// on apple; nullptr when it cannot be built.
Game* openMachine(eng::headless::Runner& runner) {
    Game::setCoinAndDiamonds("InternetMoney", 1000000);
    Game::GameStatue = 0;
    Game::GameRank = 1;
    srand48(1);
    eng::Scene* scene = Game::scene();
    if (!scene) return nullptr;
    eng::Director::instance().runWithScene(scene);
    for (int i = 0; i < 3; ++i) runner.press(Game::kBetButtonTag + 7);
    return static_cast<Game*>(scene->getChildren().front());
}

void BM_GameFrameDuringRunWithCoins(benchmark::State& state) {
    BenchWorld world;
    if (!world.ready()) return state.SkipWithError("no temporary directory");
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::headless::Runner runner;
    Game* game = openMachine(runner);
    if (!game) return state.SkipWithError("the machine cannot be built (asset pack missing?)");
    eng::RefPtr<eng::Node> start(eng::Node::create());
    start->setTag(Game::kStartTag);
    eng::RefPtr<eng::Node> take(eng::Node::create());
    take->setTag(Game::kTakeTag);

    for (auto _ : state) {
        state.PauseTiming();
        // Keep both going: a new run when one ends, new coins when they land.
        if (runner.findButton(Game::kTakeTag)) game->menuCallback(take.get());
        if (!game->model().spinning()) game->menuCallback(start.get());
        if (game->model().coinsInFlight() == 0) game->coinflash(12);
        state.ResumeTiming();
        director.mainLoop();
    }
}
BENCHMARK(BM_GameFrameDuringRunWithCoins);

// The machine's busiest frames, the start press and the settlement (where the
// round's profile writes are flushed, once, at the frame's end), against an
// empty frame timed in the same run. One iteration is one round.
void BM_MachineBusiestFramesPerEmptyFrame(benchmark::State& state) {
    BenchWorld world;
    if (!world.ready()) return state.SkipWithError("no temporary directory");
    eng::Director& director = eng::Director::instance();

    const std::vector<double> empty = emptyFrames(director);
    eng::headless::Runner runner;
    Game* game = openMachine(runner);
    if (!game) return state.SkipWithError("the machine cannot be built (asset pack missing?)");
    eng::RefPtr<eng::Node> take(eng::Node::create());
    take->setTag(Game::kTakeTag);
    runner.runSeconds(1);

    std::vector<double> starts, settlements;
    for (auto _ : state) {
        eng::Node* start = eng::headless::Runner::findButton(Game::kStartTag);
        if (!start) {
            state.SkipWithError("no start button");
            break;
        }
        const eng::Vec2 at = eng::headless::Runner::centreOf(start);
        director.queueTouch(eng::TouchPhase::Began, 0, at);
        director.mainLoop();
        director.queueTouch(eng::TouchPhase::Ended, 0, at);
        const double pressed = timedFrame(director);
        double settled = 0;
        for (int frame = 0; frame < 60 * 60 && !settled; ++frame) {
            const double t = timedFrame(director);
            if (game->model().roundOver() || game->model().held()) settled = t;
        }
        if (game->model().held()) game->menuCallback(take.get());
        runner.runSeconds(3);  // the coins land
        starts.push_back(pressed);
        settlements.push_back(settled);
        state.SetIterationTime((pressed + settled) / 1e6);
    }
    const double e = median(empty);
    state.counters["empty_us"] = e;
    state.counters["start_press_us"] = median(starts);
    state.counters["settlement_us"] = median(settlements);
    state.counters["start_press_per_empty"] = median(starts) / e;
    state.counters["settlement_per_empty"] = median(settlements) / e;
}
BENCHMARK(BM_MachineBusiestFramesPerEmptyFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// A frame of the room hall with a broadcast line too wide for its bar, so the
// ticker scrolls every frame, against an empty frame timed in the same run.
void BM_HallTickerFramePerEmptyFrame(benchmark::State& state) {
    BenchWorld world;
    if (!world.ready()) return state.SkipWithError("no temporary directory");
    eng::Director& director = eng::Director::instance();
    const std::vector<double> empty = emptyFrames(director);
    eng::headless::Runner runner;
    jnihost::WinMessage = std::string(300, 'W');
    jnihost::WinMessageLog = true;
    eng::Scene* scene = Hall::scene();
    if (!scene) return state.SkipWithError("the hall cannot be built (asset pack missing?)");
    director.runWithScene(scene);
    runner.runSeconds(31);  // the broadcast timer has put the line into the ticker
    timeFramesPerEmpty(state, director, empty, "ticker_frame");
}
BENCHMARK(BM_HallTickerFramePerEmptyFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// A frame of banker mode while a lucky special's light walks the ring (the big
// slam from the lucky lamp 14: half a second on each lamp of its group) with
// the chat popup open over it, against an empty frame timed in the same run.
// The round's data is set as the host's in-calls store it.
void BM_BankerLuckyWalkWithChatPerEmptyFrame(benchmark::State& state) {
    BenchWorld world;
    if (!world.ready()) return state.SkipWithError("no temporary directory");
    eng::Director& director = eng::Director::instance();
    const std::vector<double> empty = emptyFrames(director);
    eng::headless::Runner runner;
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey("firsttip", false);  // the mode's guide has been seen
    store.setStringForKey("UserVip", "1");
    store.setStringForKey("InternetMoney", "100000");
    Fight::loadingFlag = 0;
    Fight::totalTime = 0;
    eng::Scene* scene = Fight::scene();
    if (!scene) return state.SkipWithError("banker mode cannot be built (asset pack missing?)");
    director.runWithScene(scene);
    runner.frame();
    auto* fight = dynamic_cast<Fight*>(scene->getChildren().front());
    // A one-second round stopping on the big slam, the house banking.
    constexpr int kSpecial = 22;
    jnihost::fightInfors = {"", "1", "House", "100000", "1", std::to_string(kSpecial), "1", "3", "0", "1"};
    jnihost::ZhuangOwn = "2";
    jnihost::ChatMsgs = {"Lily: hello", "Tom: good luck", "Rosa: big slam!", "Ann: again",
                         "Max: 777",    "Lily: bar next", "Tom: ha",         "Rosa: bye"};
    bool ran = false;
    for (int frame = 0; frame < 60 * 60 && !(ran && !fight->spinning); ++frame) {
        runner.frame();
        ran = ran || fight->spinning;
    }
    if (!ran || fight->spinning) return state.SkipWithError("the round's run did not stop");
    // The stop blinks for a second, then the walk begins; the chat opens on it.
    const std::size_t walked = banker::walkLamps(kSpecial, fight->runLamp).size();
    runner.runSeconds(1.1);
    if (!runner.press(Fight::kChatTag) || !fight->chatOpen) return state.SkipWithError("no chat popup");
    // Every lamp of the group but the last holds the walk half a second.
    const double walkFrames = (static_cast<double>(walked) - 1) * 0.5 * 60;
    if (walkFrames < static_cast<double>(state.max_iterations) + 20)
        return state.SkipWithError("the walk is shorter than the frames timed");
    timeFramesPerEmpty(state, director, empty, "walk_frame");
    if (!fight->chatOpen || fight->resultsShown)
        state.SkipWithError("the walk ended before its frames were timed");
}
BENCHMARK(BM_BankerLuckyWalkWithChatPerEmptyFrame)
    ->UseManualTime()
    ->Iterations(150)
    ->Unit(benchmark::kMicrosecond);

// A text of the text table against a lookup in a hash map of the same texts.
void BM_TextLookupPerHashMapLookup(benchmark::State& state) {
    BenchWorld world;
    if (!world.ready()) return state.SkipWithError("no temporary directory");
    TextTable::reload();
    const std::vector<std::string> keys = {"Speaker",   "NoGold",       "PressGold",     "TotalGold",
                                           "YaSpeaker", "Announcement", "RankTotalGold", "Tishititle"};
    std::unordered_map<std::string, std::string> map;
    for (const std::string& key : keys) map[key] = TextTable::text(key);
    std::vector<double> table, hashed;
    for (auto _ : state) {
        constexpr int kRounds = 1000;
        auto t0 = Clock::now();
        for (int k = 0; k < kRounds; ++k) benchmark::DoNotOptimize(TextTable::text(keys[k % keys.size()]));
        auto t1 = Clock::now();
        for (int k = 0; k < kRounds; ++k) benchmark::DoNotOptimize(map.find(keys[k % keys.size()])->second);
        auto t2 = Clock::now();
        table.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kRounds);
        hashed.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kRounds);
    }
    state.counters["text_ns"] = median(table);
    state.counters["hash_map_ns"] = median(hashed);
    state.counters["text_per_hash_map"] = median(table) / median(hashed);
}
BENCHMARK(BM_TextLookupPerHashMapLookup)->Iterations(200);

}  // namespace
