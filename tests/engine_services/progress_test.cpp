/*
 * A ProgressTimer around a 200 x 20 sprite is set up as a bar, and the part it shows is compared
 * with rectangles worked out by hand. Further tests cover clamping, the size taken over from the
 * sprite, and the actions that move the percentage over time.
 */
#include "engine/progress.h"

#include <gtest/gtest.h>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::ProgressTimer;
using eng::Rect;
using eng::RefPtr;
using eng::Vec2;

// A 200 x 20 bar picture, like the level bars.
class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::writePng(dir.file("ex.png"), 200, 20));
        timer = ProgressTimer::create(eng::Sprite::create(dir.file("ex.png")));
        ASSERT_TRUE(timer);
        timer->setType(eng::ProgressTimerType::Bar);
    }
    void TearDown() override { eng::TextureCache::instance().removeAll(); }
    test::TempDir dir;
    RefPtr<ProgressTimer> timer;
};

TEST_F(ProgressTest, BarShowsTheFilledPart) {
    // The rate picks the axis that changes and the midpoint the place the bar grows from. From the
    // right at 25 percent the width is 200 * 0.25 = 50 and the left edge (200 - 50) * 1 = 150;
    // with the midpoint at 0.5 and 50 percent it is (200 - 100) * 0.5 = 50. An axis with rate 0
    // stays full.
    struct Case {
        const char* name;
        Vec2 midpoint;
        Vec2 rate;
        float percentage;
        Rect shown;
    } cases[] = {
        {"fills from the left", {0, 0.5f}, {1, 0}, 25, {0, 0, 50, 20}},
        {"fills from the right", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 20}},
        {"grows from the middle", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
        {"fills from the bottom", {0.5f, 0}, {0, 1}, 60, {0, 0, 200, 12}},
        {"fills from the top", {0.5f, 1}, {0, 1}, 34, {0, 13.2f, 200, 6.8f}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 20}},
        {"full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const Rect r = timer->barRect();
        // Compared with a tolerance, since values such as 20 * 0.34 = 6.8 have no exact float.
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.shown.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-3);
    }
}

TEST_F(ProgressTest, PercentageIsClampedAndSizeIsTheSprites) {
    // Values outside 0 to 100 are pulled to the nearer end instead of being refused.
    timer->setPercentage(130);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getContentSize(), eng::Size(200, 20));
    EXPECT_EQ(timer->describe(), dir.file("ex.png"));
}

TEST_F(ProgressTest, ProgressActionsDriveIt) {
    timer->setPercentage(100);
    auto* to = eng::ProgressTo::create(0.1f, 40);
    to->startWithTarget(timer);
    // The argument is the share of the action that is done, not seconds: halfway from 100 to 40 is
    // 70.
    to->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 70);
    to->update(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);

    // Starts from its own first value, not from the 40 the timer is at now.
    auto* fromTo = eng::ProgressFromTo::create(0.1f, 0, 34);
    fromTo->startWithTarget(timer);
    fromTo->update(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 34);
}

TEST(ProgressTimerTest, NoSpriteNoTimer) {
    // There is nothing to show without a sprite, so create gives null and no empty timer.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
