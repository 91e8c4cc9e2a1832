#pragma once
// Shared set-up of the start-up tests: a fresh profile store in its own
// directory, the host's out-calls recorded, and a fresh director running on
// the build's asset pack with the process-wide start-up state at its load values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/host_link.h"
#include "bridge/jnihost.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless/runner.h"
#include "engine/main_queue.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "frame/welcome.h"
#include "game/game.h"
#include "lobby/hall.h"
#include "lobby/main.h"

namespace frametest {

// Every out-call as "Method arg arg…".
class HostRecorder : public bridge::HostLink {
  public:
    void call(const char* method, const std::vector<std::string>& args) override {
        std::string line = method;
        for (const std::string& a : args) line += " " + a;
        calls.push_back(line);
    }
    std::vector<std::string> calls;

    // The calls of start-up and the app shell only: once the main menu opens
    // it talks to the host too, and that is not what these tests are about.
    std::vector<std::string> startupCalls() const {
        static const char* const kStartup[] = {"UMengPoint 1 ",  "UMengPoint 2 ", "getInternetData ",
                                               "getActNomoney ", "UMengGamePay ", "BackChange ",
                                               "SendLog ",       "BackData "};
        std::vector<std::string> kept;
        for (const std::string& c : calls) {
            for (const char* prefix : kStartup) {
                if (c.rfind(prefix, 0) == 0) {
                    kept.push_back(c);
                    break;
                }
            }
        }
        return kept;
    }
};

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "slot-frame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        eng::FileUtils::instance().setWritablePath(dir_);
        store().load(eng::FileUtils::instance().getWritablePath());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    // The store as the next process would find it on disk.
    void reloadFromDisk() { store().load(eng::FileUtils::instance().getWritablePath()); }

    std::string dir_;
};

class StartTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        auto& director = eng::Director::instance();
        director.reset();
        eng::setNow(0);
        eng::setWallClockBase(1767225600);
        const char* assets = std::getenv("SLOT_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : SLOT_DEFAULT_ASSET_ROOT);
        jnihost::reset();
        scheduleTimes = 0;
        FLAG = false;
        Main::DataFlag = false;
        Hall::initgoldnumber = "0";
        Game::GameRank = 1;
        bridge::setHostLink(&host_);
        director.addSceneObserver([this](eng::Scene* scene) { scenes_.push_back(layerName(scene)); });
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::MainThreadQueue::instance().drain();
        bridge::setHostLink(nullptr);
        ProfileTest::TearDown();
    }

    // The class of the scene's layer, as the scene graph names scenes.
    static std::string layerName(eng::Scene* scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (dynamic_cast<eng::Layer*>(child)) return child->className();
        }
        return "no layer";
    }

    // A profile that has been through a first start and a server sync.
    void presetLaterStart(int coins, int diamonds, const std::string& vip) {
        Welcome::isHaveSaveFile();
        store().setStringForKey("userName", "p1042");
        store().setStringForKey("UserVip", vip);
        store().flush();
        Game::setCoinAndDiamonds("InternetMoney", coins);
        Game::setCoinAndDiamonds("internetDiamonds", diamonds);
    }

    // The server's account and one activity, as the host's in-calls leave them.
    static void serverAnswers(int coins, int diamonds = 0) {
        jnihost::Usermoney = coins;
        jnihost::UserDiamonds = diamonds;
        jnihost::ActLength = 1;
    }

    eng::headless::Runner runner_;
    HostRecorder host_;
    std::vector<std::string> scenes_;  // every scene asked for, by its layer
};

}  // namespace frametest
