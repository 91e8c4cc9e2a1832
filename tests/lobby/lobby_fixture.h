#pragma once
// The lobby scene tests on the shared scene set-up, with the process-wide
// lobby state at its load values, and helpers that find nodes and touch the
// screen in design coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"
#include "tests/support/scene_fixture.h"

namespace lobbytest {

// Every out-call as "Method arg|arg…".
class HostRecorder : public test::HostRecorder {
  public:
    HostRecorder() : test::HostRecorder("|") {}
    // Calls of that method only.
    std::vector<std::string> of(const std::string& method) const {
        std::vector<std::string> kept;
        for (const std::string& c : calls) {
            if (c == method || c.rfind(method + " ", 0) == 0) kept.push_back(c);
        }
        return kept;
    }
};

class LobbyTest : public test::SceneTest<HostRecorder> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        eng::Director::instance().setFrameSize(800, 480);
        eng::AudioEngine::instance().stopBackgroundMusic();
        Main::TiaoZhuanFlag = Main::TiaoZhuanPaiHang = Main::TiaoZhuanHuoDong = false;
        Main::DataFlag = false;
        Hall::initgoldnumber = "0";
        Game::GameStatue = 0;
        Game::GameRank = 1;
    }
    void TearDown() override {
        SceneTest::TearDown();
        eng::AudioEngine::instance().stopBackgroundMusic();
    }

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

    // Window pixels of the design point (x, top d) for the current frame size.
    static eng::Vec2 at(float x, float top) {
        const eng::Size& size = eng::Director::instance().getVisibleSize();
        return {x * size.width / 800, size.height - top * size.height / 480};
    }

    // The visible nodes in the running scene that show `what` (a picture path or a text).
    static std::vector<eng::Node*> shown(const std::string& what) { return showing(what); }
    // Any such node, visible or not.
    static eng::Node* node(const std::string& what) {
        const std::vector<eng::Node*> all = showing(what, true);
        return all.empty() ? nullptr : all.front();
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
};

}  // namespace lobbytest
