// The widgets inside a running scene, driven frame by frame by the headless runner.
#include "engine/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/headless/runner.h"
#include "engine/particle.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::Director;
using eng::Vec2;

// Starts each test with a freshly reset director running an empty scene. Tests add nodes to the
// scene and let the runner advance the frames, so actions, timers and touches take the same way as
// in a running program.
class RunningSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        scene = eng::Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        Director::instance().reset();
        // The director is reset first, which ends the scene; after that the shared texture cache
        // is emptied for the next test.
        eng::TextureCache::instance().removeAll();
    }
    eng::headless::Runner runner;
    eng::Scene* scene = nullptr;
};

TEST_F(RunningSceneTest, ShowerRemovesItselfWhenDone) {
    auto* shower = eng::ParticleFallingStars::create();
    shower->setDuration(3);
    shower->setSpeed(200);
    shower->setAutoRemoveOnFinish(true);
    shower->setPosition(400, 480);
    scene->addChild(shower, 5);
    // Still within the 3 seconds of emission, so particles must be alive.
    runner.runSeconds(1);
    EXPECT_GT(shower->getParticleCount(), 0);
    // At 11 seconds the emission is long over and the last particles have died, so the shower has
    // taken itself out of the scene. Its pointer is not used after this.
    runner.runSeconds(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RunningSceneTest, ProgressToRunsOnTheTimer) {
    test::TempDir dir;
    ASSERT_TRUE(test::writePng(dir.file("ex.png"), 120, 16));
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create(dir.file("ex.png")));
    ASSERT_TRUE(bar);
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setPercentage(100);
    scene->addChild(bar);
    bar->runAction(eng::ProgressTo::create(0.1f, 55));
    // As long as the action itself, so the bar must have arrived at exactly 55 and not just near
    // it.
    runner.runSeconds(0.1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 55);
}

// Serves as data source and delegate in one. Its 10 rows of 42 make 420, more than the 182 the
// table shows, so there is something to scroll; the index of every touched cell is recorded in
// order.
class Chat : public eng::TableViewDataSource, public eng::TableViewDelegate {
  public:
    unsigned numberOfCellsInTableView(eng::TableView*) override { return 10; }
    eng::Size cellSizeForTable(eng::TableView*) override { return {460, 42}; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned) override {
        // A cell no longer in use is taken again if there is one; a new one is made only when the
        // table has none to give.
        eng::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : eng::TableViewCell::create();
    }
    void tableCellTouched(eng::TableView*, eng::TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    std::vector<unsigned> touched;
};

TEST_F(RunningSceneTest, TapAndSwipeOnATable) {
    Chat chat;
    auto* table = eng::TableView::create(&chat, eng::Size(460, 182));
    // The table covers y 163 to 163 + 182 = 345. Filled from the top, row 0 lies between 303 and
    // 345, with its middle at 324.
    table->setPosition(170, 163);
    table->setDelegate(&chat);
    table->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    scene->addChild(table, 1);
    table->reloadData();
    runner.frame();

    runner.tap(Vec2(300, 163 + 182 - 21));  // the middle of the top row
    runner.tap(Vec2(300, 163 + 182 - 42 - 21));
    EXPECT_THAT(chat.touched, ::testing::ElementsAre(0, 1));

    // A swipe up by two rows scrolls and touches nothing.
    Vec2 from(300, 200), to(300, 284);
    runner.touchDown(from);
    runner.frame();
    // The 84 points, two rows of 42, are moved in six steps of 14 with a frame after each, so the
    // table sees a drag and not a single jump.
    for (int i = 1; i <= 6; ++i) {
        runner.touchMove(from + (to - from) * (i / 6.0f));
        runner.frame();
    }
    runner.touchUp(to);
    runner.frame();
    EXPECT_THAT(chat.touched, ::testing::ElementsAre(0, 1));
    // The same spot as the first tap, but after scrolling by two rows row 2 lies under it.
    runner.tap(Vec2(300, 163 + 182 - 21));
    EXPECT_THAT(chat.touched, ::testing::ElementsAre(0, 1, 2));
}

}  // namespace
