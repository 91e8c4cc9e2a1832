#pragma once
// Shared set-up of the engine tests: a fresh director (time 0, 800 x 480, no
// scene), a running scene with one layer, and tiny pictures on disk.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/scene.h"

namespace enginetest {

// A temporary asset root holding "pic/w<W>h<H>.png" pictures; made once per
// run and set as the asset root. picture(w, h) writes one on first use and
// returns its path relative to the root.
std::string picture(int width, int height);
// A file named like a picture that holds text.
std::string notAPicture();
void useTestAssetRoot();

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::instance().reset();
        useTestAssetRoot();
        scene_ = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene_->addChild(layer_);
        eng::Director::instance().runWithScene(scene_);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // Virtual time in ticks of 1/60000 s.
    static eng::Ticks ticks() { return eng::now(); }

    eng::headless::Runner runner_;
    eng::Scene* scene_ = nullptr;  // owned by the director
    eng::Layer* layer_ = nullptr;
};

}  // namespace enginetest
