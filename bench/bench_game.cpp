// Cost of one frame of the machine while the light runs and a win's coins fly
// into the balance: the busiest ordinary moment of the scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/host_link.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/ref.h"
#include "engine/store.h"
#include "game/game.h"

namespace {

// Out-calls go nowhere.
class NoHost : public bridge::HostLink {
  public:
    void call(const char*, const std::vector<std::string>&) override {}
};

void BM_GameFrameDuringRunWithCoins(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "slot-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    auto& files = eng::FileUtils::instance();
    const char* assets = std::getenv("SLOT_ASSETS");
    files.setAssetRoot(assets ? assets : SLOT_BUILD_ASSET_ROOT);
    files.setWritablePath(dir);
    auto& store = eng::UserDefault::instance();
    store.load(files.getWritablePath());
    store.setBoolForKey("daojufirsttips", false);
    store.setBoolForKey("yafirsttips", false);
    NoHost host;
    bridge::setHostLink(&host);

    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::headless::Runner runner;
    Game::setCoinAndDiamonds("InternetMoney", 1000000);
    Game::GameStatue = 0;
    Game::GameRank = 1;
    srand48(1);
    eng::Scene* scene = Game::scene();
    if (!scene) {
        state.SkipWithError("the machine cannot be built (asset pack missing?)");
        return;
    }
    director.runWithScene(scene);
    auto* game = static_cast<Game*>(scene->getChildren().front());
    eng::RefPtr<eng::Node> start(eng::Node::create());
    start->setTag(Game::kStartTag);
    eng::RefPtr<eng::Node> take(eng::Node::create());
    take->setTag(Game::kTakeTag);
    for (int i = 0; i < 3; ++i) runner.press(Game::kBetButtonTag + 7);

    for (auto _ : state) {
        state.PauseTiming();
        // Keep both going: a new run when one ends, new coins when they land.
        if (runner.findButton(Game::kTakeTag)) game->menuCallback(take.get());
        if (!game->model().spinning()) game->menuCallback(start.get());
        if (game->model().coinsInFlight() == 0) game->coinflash(12);
        state.ResumeTiming();
        director.mainLoop();
    }

    director.reset();
    bridge::setHostLink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_GameFrameDuringRunWithCoins);

}  // namespace
