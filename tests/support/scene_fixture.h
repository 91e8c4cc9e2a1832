#pragma once
// What the frame, game and lobby scene tests set up alike: a fresh profile in
// its own folder, the host's out-calls recorded, and a fresh director on the
// build's asset pack that notes every scene asked for by its layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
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
#include "frame/payment_poll.h"
#include "tests/support/temp_dir.h"

namespace test {

// Every out-call as "Method arg arg…", or with the arguments parted by another separator.
class HostRecorder : public bridge::HostLink {
  public:
    explicit HostRecorder(std::string separator = " ") : separator_(std::move(separator)) {}

    void call(const char* method, const std::vector<std::string>& args) override {
        std::string line = method;
        for (size_t i = 0; i < args.size(); ++i) line += (i ? separator_ : " ") + args[i];
        calls.push_back(line);
    }
    std::vector<std::string> calls;

  private:
    std::string separator_;
};

// The class of the scene's layer, as the scene graph names scenes.
inline std::string layerName(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<eng::Layer*>(child)) return child->className();
    }
    return "no layer";
}

// A fresh profile store in its own folder.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty()) << "no temporary folder";
        eng::FileUtils::instance().setWritablePath(dir_.path());
        reloadFromDisk();
    }

    static eng::UserDefault& store() { return eng::UserDefault::instance(); }
    // The store as the next process would find it on disk.
    static void reloadFromDisk() { store().load(eng::FileUtils::instance().getWritablePath()); }

    TempDir dir_;  // the profile's folder
};

// The profile, plus a fresh director at virtual time 0 on the build's asset
// pack, the host bridge reset and its out-calls recorded by a Recorder.
template <class Recorder = HostRecorder>
class SceneTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        if (HasFatalFailure()) return;
        auto& director = eng::Director::instance();
        director.reset();
        eng::setNow(0);
        const char* assets = std::getenv("SLOT_ASSETS");
        eng::FileUtils::instance().setAssetRoot(assets ? assets : SLOT_BUILD_ASSET_ROOT);
        jnihost::reset();
        payment::reset();
        // A table of cases may tear down and set up again within one test.
        host_.calls.clear();
        scenes_.clear();
        bridge::setHostLink(&host_);
        director.addSceneObserver([this](eng::Scene* scene) { scenes_.push_back(layerName(scene)); });
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::MainThreadQueue::instance().drain();
        bridge::setHostLink(nullptr);
    }

    // Nodes of the running scene showing this picture or text (visible ones only, unless `all`).
    template <class T = eng::Node>
    static std::vector<T*> showing(const std::string& shown, bool all = false) {
        std::vector<T*> found;
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return found;
        scene->visit(
            [&](eng::Node& node, const eng::VisitInfo&) {
                auto* typed = dynamic_cast<T*>(&node);
                if (typed && node.describe() == shown) found.push_back(typed);
            },
            !all);
        return found;
    }

    eng::headless::Runner runner_;
    Recorder host_;
    std::vector<std::string> scenes_;  // every scene asked for, by its layer
};

}  // namespace test
