// What actions do to nodes, and call-backs that tear down what runs them.
#include <gmock/gmock.h>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

// Runs actions on nodes in virtual time and checks the state they leave behind. A test puts a node
// under the fixture's layer or uses the layer itself, starts an action with runAction, advances
// the runner and reads the node back. Where call-backs remove their node or stop running actions,
// locals captured by reference show which steps were still reached.
class ActionTest : public EngineTest {};

// Counts its destruction, to see that a removed node really goes.
struct Tracked : eng::Node {
    // Points at a local of the test, which must outlive the node because the destructor writes
    // through it.
    bool* destroyed;
    explicit Tracked(bool* flag) : destroyed(flag) {}
    ~Tracked() override { *destroyed = true; }
};

TEST_F(ActionTest, NodeRemovedWithCleanupFromItsOwnCallBackIsFreedSafely) {
    bool destroyed = false;
    bool after = false;
    auto* node = eng::autoreleased(new Tracked(&destroyed));
    layer_->addChild(node);
    node->schedule(
        "t", [](float) {}, 0.05f);
    // At 0.1 s the call-back removes the very node whose sequence is being stepped, with one step
    // still to come. CallFuncN hands the node in, so the lambda captures nothing.
    node->runAction(Sequence::create(DelayTime::create(0.1f), eng::CallFuncN::create([](eng::Node* n) {
                                         n->removeFromParentAndCleanup(true);
                                     }),
                                     CallFunc::create([&] { after = true; })));
    runner_.runSeconds(0.5);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
}

TEST_F(ActionTest, RemoveSelfEndsTheNode) {
    bool destroyed = false;
    auto* node = eng::autoreleased(new Tracked(&destroyed));
    layer_->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), eng::RemoveSelf::create()));
    runner_.runSeconds(0.2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(ActionTest, StoppingActionsFromACallBackStopsTheRestAtOnce) {
    int calls = 0;
    eng::Node* other = eng::Node::create();
    layer_->addChild(other);
    other->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    // Runs in the first frame, before the 0.1 s delay on the other node is over. It stops its own
    // sequence from within as well as the other one, so neither counting step is reached.
    layer_->runAction(Sequence::create(CallFunc::create([&] {
                                           layer_->stopAllActions();
                                           other->stopAllActions();
                                       }),
                                       CallFunc::create([&] { ++calls; })));
    runner_.runSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(layer_->numberOfRunningActions() + other->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopActionByTagAndGetActionByTag) {
    eng::Action* move = eng::MoveBy::create(1.0f, {60, 0});
    // The tag singles out the move: x halts at 30 of 60 when it is stopped, while the untagged
    // scale runs on to 2.
    move->setTag(7);
    layer_->runAction(move);
    layer_->runAction(eng::ScaleTo::create(1.0f, 2.0f));
    EXPECT_EQ(layer_->getActionByTag(7), move);
    runner_.runSeconds(0.5);
    layer_->stopActionByTag(7);
    runner_.runSeconds(0.5);
    EXPECT_EQ(layer_->getPositionX(), 30);
    EXPECT_EQ(layer_->getScale(), 2.0f);
    EXPECT_EQ(layer_->getActionByTag(7), nullptr);
}

TEST_F(ActionTest, IntervalActionsReachTheirEndStates) {
    // ProgressTo works through the ProgressTarget interface, so a node with a stored value is
    // enough. From 10 to 60 it passes 10 + 50 * 0.5 = 35 at half time.
    struct Percent : eng::Node, eng::ProgressTarget {
        float value = 10;
        void setPercentage(float p) override { value = p; }
        float getPercentage() const override { return value; }
    };
    auto* n = eng::Node::create();
    auto* bar = eng::autoreleased(new Percent());
    layer_->addChild(n);
    layer_->addChild(bar);
    n->setColor({100, 100, 0});
    // The turn to 10 is +20 degrees, so half time gives 350 + 10 = 360, which is not wrapped to 0.
    n->setRotation(350);
    n->runAction(
        eng::Spawn::create({eng::JumpBy::create(1.0f, {90, 0}, 50, 3), eng::ScaleBy::create(1.0f, 2, 3),
                            eng::RotateTo::create(1.0f, 10), eng::SkewTo::create(1.0f, 15, -5),
                            eng::TintTo::create(1.0f, 0, 50, 255), eng::FadeTo::create(1.0f, 51),
                            eng::OrbitCamera::create(1.0f, 5, 0, 0, 180, 0, 0)}));
    bar->runAction(eng::ProgressTo::create(1.0f, 60));
    runner_.runSeconds(0.5);
    EXPECT_EQ(n->getRotation(), 360);  // the short way: 350 -> 10 through 0
    EXPECT_EQ(bar->value, 35);
    runner_.runSeconds(0.5);
    EXPECT_EQ(n->getPosition(), eng::Vec2(90, 0));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(n->getSkewX(), 15);
    EXPECT_EQ(n->getSkewY(), -5);
    EXPECT_EQ(n->getColor(), eng::Color3B(0, 50, 255));
    EXPECT_EQ(n->getOpacity(), 51);
    EXPECT_EQ(n->getOrbit(), (eng::Node::Orbit{5, 180, 0}));
    EXPECT_EQ(bar->value, 60);
}

TEST_F(ActionTest, JumpArcsRiseBetweenLandings) {
    // Two jumps share 1 s, so an arc takes 0.5 s and peaks at 0.25 s.
    layer_->runAction(eng::JumpBy::create(1.0f, {0, 0}, 40, 2));
    runner_.runSeconds(0.25);  // top of the first arc
    EXPECT_FLOAT_EQ(layer_->getPositionY(), 40);
    runner_.runSeconds(0.25);  // first landing
    EXPECT_NEAR(layer_->getPositionY(), 0, 1e-3);
}

TEST_F(ActionTest, TintByFollowedByItsReverseComesBack) {
    layer_->setColor({225, 213, 14});
    auto* tint = eng::TintBy::create(3.0f, 0, 0, 255);
    // Blue would reach 14 + 255 = 269 but is held at 255. The reverse takes 255 off that clamped
    // value, so it ends at 0 and not at the initial 14.
    layer_->runAction(Sequence::create(tint, tint->reverse()));
    runner_.runSeconds(3);
    EXPECT_EQ(layer_->getColor(), eng::Color3B(225, 213, 255));  // clamped at 255
    runner_.runSeconds(3);
    EXPECT_EQ(layer_->getColor(), eng::Color3B(225, 213, 0));
}

TEST_F(ActionTest, BlinkHidesThenShowsEachCycleAndRestoresVisibility) {
    layer_->runAction(eng::Blink::create(0.4f, 1));
    runner_.runSeconds(0.1);
    EXPECT_FALSE(layer_->isVisible());
    runner_.runSeconds(0.2);
    EXPECT_TRUE(layer_->isVisible());
    layer_->setVisible(false);
    // The first blink has 0.1 s left here and ends inside this one. This one starts on a hidden
    // layer and finishes last, so its restore decides the final state.
    layer_->runAction(eng::Blink::create(0.4f, 2));
    runner_.runSeconds(0.4);
    EXPECT_FALSE(layer_->isVisible());  // hidden before, hidden after
}

TEST_F(ActionTest, ShowAndHide) {
    layer_->runAction(Sequence::create(eng::Hide::create(), DelayTime::create(0.1f), eng::Show::create()));
    runner_.frame();
    EXPECT_FALSE(layer_->isVisible());
    runner_.runSeconds(0.1);
    EXPECT_TRUE(layer_->isVisible());
}

TEST_F(ActionTest, CompositesWithoutAReversiblePartHaveNoReverse) {
    EXPECT_EQ(Sequence::create(eng::MoveBy::create(1, {1, 0}), eng::MoveTo::create(1, {0, 0}))->reverse(),
              nullptr);
    // Reversing also turns the order round: the 1 s delay comes first, then the move by -10, so x
    // needs the full 2 s.
    auto* back = Sequence::create(eng::MoveBy::create(1, {10, 0}), DelayTime::create(1))->reverse();
    ASSERT_NE(back, nullptr);
    layer_->runAction(back);
    runner_.runSeconds(2);
    EXPECT_EQ(layer_->getPositionX(), -10);
}

}  // namespace
}  // namespace enginetest
