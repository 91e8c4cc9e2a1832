#pragma once
// The machine on a fresh first-run profile, driven frame by frame: out-calls,
// sounds and log lines recorded, the stop lamp steered by seeding lrand48.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/game_logic.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "frame/text_table.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "tests/support/scene_fixture.h"

namespace gametest {

struct Sound {
    double at;  // seconds of virtual time
    std::string path;
};

// The figures the draw of a start press sees.
struct Figures {
    int diamonds = 0;
    int bought = 0;
    int coins = 0;
    int runs = 1;
};

class GameTest : public test::SceneTest<> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        eng::setWallClockBase(1767225600);
        TextTable::reload();
        Hall::initgoldnumber = "0";
        Game::CaiJinWin = 0;
        Game::GameStatue = 0;
        Game::GameRank = 1;
        eng::AudioEngine::instance().setObserver([this](eng::SoundEvent event, const std::string& path) {
            if (event == eng::SoundEvent::Effect) sounds_.push_back({eng::ticksToSeconds(eng::now()), path});
        });
        eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        // A first start: 300 coins, no diamonds, level 0; the guides already seen.
        Welcome::isHaveSaveFile();
        for (const char* guide : {"daojufirsttips", "zuanfirsttips", "yafirsttips"})
            store().setBoolForKey(guide, false);
        store().flush();
    }

    void TearDown() override {
        SceneTest::TearDown();
        eng::AudioEngine::instance().setObserver(nullptr);
        eng::setLogSink(nullptr);
    }

    // Opens the machine for a room (0 stand-alone) with this coin balance.
    Game* open(int stake, int coins) {
        Game::setCoinAndDiamonds("InternetMoney", coins);
        Game::GameStatue = stake == 0 ? 0 : 1;
        Game::GameRank = stake == 0 ? 1 : stake;
        // A room draws when its default announcement comes: the latest, after 19 s.
        srand48(seedWhere([] { return lrand48() % 15 == 14; }));
        eng::Scene* scene = Game::scene();
        if (!scene) {
            ADD_FAILURE() << "no Game scene";
            return nullptr;
        }
        eng::Director::instance().runWithScene(scene);
        runner_.frame();
        game_ = dynamic_cast<Game*>(scene->getChildren().front());
        return game_;
    }

    void press(int tag) { EXPECT_TRUE(runner_.press(tag)) << "no button " << tag; }
    void bet(int slot, int times = 1) {
        for (int i = 0; i < times; ++i) press(Game::kBetButtonTag + slot);
    }
    void run(double seconds) { runner_.runSeconds(seconds); }
    // Until the machine takes input again (the round and its effects are over).
    void runUntilIdle(double limit = 60) {
        for (int frame = 0; frame < limit * 60 && game_->model().spinning(); ++frame) runner_.frame();
        run(3);
    }

    // The first seed whose draws satisfy `wanted` (called right after srand48).
    static long seedWhere(const std::function<bool()>& wanted) {
        for (long seed = 1; seed < 1000000; ++seed) {
            srand48(seed);
            if (wanted()) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }
    // Seeds lrand48 so that the next start press stops on `lamp`.
    static void steerTo(int lamp, const Figures& f) {
        srand48(seedWhere([&] {
            return CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, false, false) == lamp;
        }));
    }

    int calls(const std::string& line) const {
        int n = 0;
        for (const auto& c : host_.calls) n += c == line;
        return n;
    }
    std::vector<double> soundTimes(const std::string& path) const {
        std::vector<double> times;
        for (const Sound& s : sounds_) {
            if (s.path == path) times.push_back(s.at);
        }
        return times;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logs_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The purchase dialog is open and sent its opening event with this place label.
    bool purchaseOpen(const std::string& place) const {
        return game_->purchaseDialog().isOpen() && Game::Buy_FLAG && calls("UMengPoint 6 " + place) == 1;
    }
    int walletCoins() const { return Game::getCoinAndDiamonds("InternetMoney"); }
    // The model's figures as the displays write them.
    std::string units(int slot) const { return std::to_string(game_->model().units(slot)); }
    std::string total() const { return std::to_string(game_->model().totalBet()); }
    std::string win() const { return std::to_string(game_->model().win()); }
    std::string jackpot() const { return std::to_string(game_->model().jackpot()); }

    // Every node of the running scene of this class.
    template <class T>
    static int countOf() {
        int n = 0;
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (scene)
            scene->visit(
                [&](eng::Node& node, const eng::VisitInfo&) { n += dynamic_cast<T*>(&node) != nullptr; });
        return n;
    }

    std::vector<Sound> sounds_;
    std::vector<std::string> logs_;
    Game* game_ = nullptr;
};

}  // namespace gametest
