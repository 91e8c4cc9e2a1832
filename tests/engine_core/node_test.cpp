// The node tree: order, geometry, life cycle, description and walks.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/action_interval.h"
#include "tests/engine_core/engine_fixture.h"

namespace game {
// A game-side class name, as the tree dump and the transcript print it.
class Welcome : public eng::Layer {};
}  // namespace game

namespace enginetest {
namespace {

using eng::Node;
using eng::Vec2;
using ::testing::ElementsAre;

// Builds small node trees under the running layer and checks child order, coordinates, life cycle
// and ownership. Nodes are mostly told apart by tag, and this helper turns a parent's child list
// into tags so that an expected order can be written as plain numbers. Many checks need no frame,
// because tree changes take effect at once; the clock is advanced just where timers and actions
// are involved.
std::vector<int> tags(const Node* parent) {
    std::vector<int> result;
    for (const Node* child : parent->getChildren()) result.push_back(child->getTag());
    return result;
}

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenSortByZAndKeepArrivalOrderWithinAZ) {
    const int zs[] = {1, 0, 1, -1, 0};
    // The tag is the arrival index, so z -1 holds tag 3, z 0 holds 1 and 4, and z 1 holds 0 and 2.
    // Read in that order, this is the first expected list.
    for (int i = 0; i < 5; ++i) layer_->addChild(Node::create(), zs[i], i);
    EXPECT_THAT(tags(layer_), ElementsAre(3, 1, 4, 0, 2));
    layer_->reorderChild(layer_->getChildByTag(1), 0);  // last among z 0 now
    EXPECT_THAT(tags(layer_), ElementsAre(3, 4, 1, 0, 2));
    layer_->getChildByTag(3)->setZOrder(2);
    EXPECT_THAT(tags(layer_), ElementsAre(4, 1, 0, 2, 3));
    layer_->removeChildByTag(0);
    EXPECT_THAT(tags(layer_), ElementsAre(4, 1, 2, 3));
    EXPECT_EQ(layer_->getChildByTag(0), nullptr);
}

TEST_F(NodeTest, GeometryAndHitTestTransforms) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    layer_->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setScale(2);
    parent->addChild(child);

    // Scaled by 2, the node is 80 x 40 with its middle at (10, 10), so its corner is at (10 - 40,
    // 10 - 20) = (-30, -10). The parent's (100, 50) moves that to (70, 40).
    EXPECT_EQ(child->boundingBox(), eng::Rect(-30, -10, 80, 40));
    EXPECT_EQ(child->worldBoundingBox(), eng::Rect(70, 40, 80, 40));
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(70, 40));
    EXPECT_EQ(child->convertToNodeSpace({150, 80}), Vec2(40, 20));

    child->setScale(1);
    child->ignoreAnchorPointForPosition(true);  // position is the corner now
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(110, 60));

    child->ignoreAnchorPointForPosition(false);
    child->setRotation(90);  // clockwise: +x of the node points down
    // The anchor is at (20, 10) in the node and (110, 60) in the world. This point lies 10 to its
    // right, which the quarter turn makes 10 below: (110, 50). The sine and cosine are rounded, so
    // the checks allow a small error.
    const Vec2 p = child->convertToWorldSpace({30, 10});
    EXPECT_NEAR(p.x, 110, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
    const Vec2 back = child->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 30, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    layer_->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    eng::RefPtr<Node> keep(parent);
    parent->removeFromParentAndCleanup(true);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, CleanupStopsTimersAndActionsOfTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    layer_->addChild(parent);
    int fired = 0;
    child->schedule(
        "t", [&](float) { ++fired; }, 0.1f);
    child->runAction(eng::MoveBy::create(1.0f, {10, 0}));
    eng::RefPtr<Node> keep(parent);
    parent->removeFromParentAndCleanup(true);
    // Back in the running scene, timers and actions that had merely been paused would resume and
    // show up in the second that follows. Nothing moves or fires, so cleanup reached the child
    // through its parent.
    layer_->addChild(parent);
    runner_.runSeconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(child->getPositionX(), 0);
    EXPECT_FALSE(child->isScheduled("t"));
}

TEST_F(NodeTest, ClassNameIsTheDynamicTypeWithoutNamespace) {
    auto* welcome = eng::createWithInit<game::Welcome>();
    EXPECT_EQ(welcome->className(), "Welcome");
    EXPECT_EQ(Node::create()->className(), "Node");
    EXPECT_EQ(scene_->className(), "Scene");
}

TEST_F(NodeTest, VisitWalksInDrawOrderAndSkipsHiddenSubtrees) {
    Node* behind = Node::create();
    Node* front = Node::create();
    Node* hidden = Node::create();
    Node* underHidden = Node::create();
    layer_->addChild(front, 1, 1);
    layer_->addChild(behind, -1, 2);
    layer_->addChild(hidden, 0, 3);
    hidden->addChild(underHidden, 0, 4);
    hidden->setVisible(false);
    front->setPosition(5, 6);
    std::vector<std::pair<int, int>> seen;  // (tag, depth)
    Vec2 frontWorld;
    layer_->visit([&](Node& n, const eng::VisitInfo& info) {
        seen.emplace_back(n.getTag(), info.depth);
        if (&n == front) frontWorld = info.world.apply(Vec2());
    });
    // A child with negative z comes before its parent and the others after it, so the layer
    // itself, which has no tag, stands second. The hidden node takes tag 4 with it.
    EXPECT_THAT(seen, ElementsAre(std::pair(2, 1), std::pair(eng::kInvalidTag, 0), std::pair(1, 1)));
    EXPECT_EQ(frontWorld, Vec2(5, 6));
    seen.clear();
    // Passing false visits hidden nodes as well: the layer, its three children and the one below
    // the hidden node make 5.
    layer_->visit([&](Node& n, const eng::VisitInfo& info) { seen.emplace_back(n.getTag(), info.depth); },
                  false);
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
    eng::Node* owner = Node::create();
    eng::Node* object = Node::create();
    owner->setUserObject(object);
    // One reference dates from creation and is still pending, as no frame has run to release it;
    // the owner adds the second.
    EXPECT_EQ(object->retainCount(), 2u);
    owner->setUserObject(nullptr);
    EXPECT_EQ(object->retainCount(), 1u);
}

TEST_F(NodeTest, AddingANodeThatAlreadyHasAParentIsRefused) {
    Node* child = Node::create();
    Node* other = Node::create();
    layer_->addChild(child);
    // The node is not moved: it stays with its first parent and the second one gains no child.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), layer_);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace enginetest
