#pragma once
// Shared set-up of the lobby scene tests: a fresh profile in its own
// directory, the build's asset pack, the host's out-calls recorded, the
// process-wide lobby state at its load values, and helpers that find nodes
// and touch the screen in design coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/main_queue.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"
#include "tests/support/temp_dir.h"

namespace lobbytest {

// Every out-call as "Method arg arg…", arguments separated by '|'.
class HostRecorder : public bridge::HostLink {
  public:
    void call(const char* method, const std::vector<std::string>& args) override {
        std::string line = method;
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "|" : " ") + args[i];
        calls.push_back(line);
    }
    // Calls of that method only.
    std::vector<std::string> of(const std::string& method) const {
        std::vector<std::string> kept;
        for (const std::string& c : calls) {
            if (c == method || c.rfind(method + " ", 0) == 0) kept.push_back(c);
        }
        return kept;
    }
    std::vector<std::string> calls;
};

class LobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty()) << "no temporary folder";
        eng::FileUtils::instance().setWritablePath(dir_.path());
        store().load(eng::FileUtils::instance().getWritablePath());
        const char* assets = std::getenv("SLOT_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : SLOT_DEFAULT_ASSET_ROOT);

        auto& director = eng::Director::instance();
        director.reset();
        eng::setNow(0);
        director.setFrameSize(800, 480);
        eng::AudioEngine::instance().stopBackgroundMusic();
        jnihost::reset();
        Main::TiaoZhuanFlag = Main::TiaoZhuanPaiHang = Main::TiaoZhuanHuoDong = false;
        Main::DataFlag = false;
        Hall::initgoldnumber = "0";
        HallShuaxinBuyTimes = 0;
        Game::GameStatue = 0;
        Game::GameRank = 1;
        host_.calls.clear();
        scenes_.clear();
        bridge::setHostLink(&host_);
        director.addSceneObserver([this](eng::Scene* scene) { scenes_.push_back(layerName(scene)); });
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::MainThreadQueue::instance().drain();
        eng::AudioEngine::instance().stopBackgroundMusic();
        bridge::setHostLink(nullptr);
    }

    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    static void setCoins(int coins) { Game::setCoinAndDiamonds("InternetMoney", coins); }
    static int coins() { return Game::getCoinAndDiamonds("InternetMoney"); }

    // Runs a fresh scene of that layer (without a transition); nullptr when it cannot be built.
    template <class Layer>
    Layer* open(float width = 800, float height = 480) {
        eng::Director::instance().setFrameSize(width, height);
        eng::Scene* scene = Layer::scene();
        if (!scene) return nullptr;
        auto& director = eng::Director::instance();
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        runner_.runFrames(1);
        for (eng::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        }
        return nullptr;
    }

    static std::string layerName(eng::Scene* scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (dynamic_cast<eng::Layer*>(child)) return child->className();
        }
        return "no layer";
    }

    // Window pixels of the design point (x, top d) for the current frame size.
    static eng::Vec2 at(float x, float top) {
        const eng::Size& size = eng::Director::instance().getVisibleSize();
        return {x * size.width / 800, size.height - top * size.height / 480};
    }

    // The visible nodes in the running scene that show `shown` (a picture path or a text).
    static std::vector<eng::Node*> shown(const std::string& what) {
        std::vector<eng::Node*> found;
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return found;
        scene->visit([&](eng::Node& node, const eng::VisitInfo&) {
            if (node.describe() == what) found.push_back(&node);
        });
        return found;
    }
    // Any such node, visible or not.
    static eng::Node* node(const std::string& what) {
        eng::Node* found = nullptr;
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        scene->visit(
            [&](eng::Node& n, const eng::VisitInfo&) {
                if (!found && n.describe() == what) found = &n;
            },
            false);
        return found;
    }

    bool press(int tag) {
        const bool pressed = runner_.press(tag);
        runner_.runFrames(1);
        return pressed;
    }
    void tap(float x, float top) {
        runner_.tap(at(x, top));
        runner_.runFrames(1);
    }
    void back() {
        runner_.key(eng::Key::Back);
        runner_.runFrames(1);
    }

    eng::headless::Runner runner_;
    HostRecorder host_;
    std::vector<std::string> scenes_;  // every scene asked for, by its layer
    test::TempDir dir_;                // the profile's folder
};

}  // namespace lobbytest
