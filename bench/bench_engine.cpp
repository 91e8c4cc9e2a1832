// Cost of one director frame: the fixed overhead, and a scene busy with actions.
#include <benchmark/benchmark.h>

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

// A fresh director running a scene with one empty layer.
eng::Layer* startScene() {
    eng::Director& director = eng::Director::instance();
    director.reset();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    director.runWithScene(scene);
    return layer;
}

void BM_EmptyFrame(benchmark::State& state) {
    startScene();
    for (auto _ : state) eng::Director::instance().mainLoop();
    eng::Director::instance().reset();
}
BENCHMARK(BM_EmptyFrame);

// Sprites (without pictures: no files needed) each moving back and forth
// forever; the periods differ so that boundaries fall in many different frames.
void BM_FrameWithMovingSprites(benchmark::State& state) {
    eng::Layer* layer = startScene();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Sprite* node = eng::Sprite::create();
        node->setTextureRect({0, 0, 32, 32});
        node->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        layer->addChild(node, i % 3);
        const float seconds = 0.5f + 0.01f * static_cast<float>(i % 50);
        auto* there = eng::MoveBy::create(seconds, {40, 10});
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(there, there->reverse())));
    }
    for (auto _ : state) eng::Director::instance().mainLoop();
    state.SetItemsProcessed(state.iterations() * count);
    eng::Director::instance().reset();
}
BENCHMARK(BM_FrameWithMovingSprites)->Arg(500);

}  // namespace
