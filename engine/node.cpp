/*
 * Keeps a retained tree of nodes in draw order and carries entering, leaving and cleanup calls
 * down through it. A parent owns one reference to each child, while the link back to the parent is
 * a bare pointer that must be cleared whenever the two part. Placement is worked out on demand by
 * chaining local transforms up to the root. Timers and actions live in shared managers keyed by
 * the node, and running_ decides whether new ones start paused.
 */
#include "engine/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace eng {
namespace {

// Calls fn on each child of a snapshot, keeping every child alive meanwhile:
// a handler may remove siblings (or itself) while the loop runs.
template <class F>
void forEachChildSafely(const std::vector<Node*>& children, F fn) {
    // A child added by a handler is not in the snapshot, so this loop does not reach it.
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (Node* child : snapshot) fn(child);
}

}  // namespace

namespace {
// Nodes live on the game thread only.
std::size_t liveNodes = 0;
// Only ever grows: adding a child, removing it and adding it again counts as 2.
std::uint64_t addedChildren = 0;
}  // namespace

Node::Node() {
    ++liveNodes;
}

std::size_t Node::liveCount() {
    return liveNodes;
}

std::uint64_t Node::childrenAdded() {
    return addedChildren;
}

Node::~Node() {
    --liveNodes;
    // Children held elsewhere outlive this node, so their parent_ must be cleared before the
    // reference is dropped. No exit or cleanup handlers run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

// --- tree ---

void Node::insertChild(Node* child, int zOrder) {
    // After every sibling of the same z: equal z keeps the order of arrival.
    child->zOrder_ = zOrder;
    // With siblings at z 0, 0, 1, a new child of z 0 goes to index 2. The search relies on
    // children_ being sorted already, so a zOrder_ must not change while its node is in the list.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->parent_ || child == this) {
        log("Node::addChild: child is null, already has a parent, or is the parent");
        return;
    }
    // This is the reference that detachChild or the destructor later gives back.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    ++addedChildren;
    // Under a parent that is not running the child stays idle; the parent's own onEnter reaches it
    // later. The child is linked first, so its handlers can already use getParent().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit handlers and cleanup run while the child is still linked, so they can still reach their
    // parent and siblings.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have removed it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Whoever removed the child first also released it; a second release would take a reference
    // that belongs to someone else.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    forEachChildSafely(children_, [&](Node* child) {
        // An earlier child's handler may have removed this one or moved it to another parent, in
        // which case it is no longer ours to detach.
        if (child->parent_ == this) detachChild(child, cleanup);
    });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The reference count is untouched, because the child goes straight back in. It lands behind
    // siblings of equal z, even when its z has not changed.
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int z) {
    // The parent has to move the node within its sorted list; writing zOrder_ alone would break
    // the order that insertChild and visitFrom depend on.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// Looks at direct children only. When tags repeat, the first in draw order wins, and kInvalidTag
// finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

// --- transforms ---

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Point p maps as: p - anchor, skew, scale, rotate (clockwise), + position.
    AffineTransform t;
    t.tx = -anchor.x;
    t.ty = -anchor.y;
    if (skewX_ != 0 || skewY_ != 0) {
        constexpr float kRad = std::numbers::pi_v<float> / 180;
        AffineTransform skew{1, std::tan(skewY_ * kRad), std::tan(skewX_ * kRad), 1, 0, 0};
        t = t.then(skew);
    }
    t = t.then(AffineTransform{scaleX_, 0, 0, scaleY_, 0, 0});
    if (rotation_ != 0) {
        // The matrix turns counterclockwise for positive angles, hence the minus sign: a rotation_
        // of 90 gives r = -pi/2.
        const float r = -rotation_ * std::numbers::pi_v<float> / 180;
        t = t.then(AffineTransform{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0});
    }
    Vec2 origin = position_;
    // Undoes the initial anchor shift for an unscaled, unrotated node. With position (200, 100)
    // and an anchor of (50, 25) points, the corner lands at (200, 100) instead of (150, 75).
    if (ignoreAnchor_) origin += anchor;
    t.tx += origin.x;
    t.ty += origin.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Goes from the innermost parent outwards, since each step takes the result into the next
    // parent's space. Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(Vec2(), size_));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect(Vec2(), size_));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children enter: a child added by one of their handlers then gets its onEnter
    // from addChild, as the snapshot misses it.
    running_ = true;
    forEachChildSafely(children_, [](Node* child) { child->onEnter(); });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    forEachChildSafely(children_, [](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely(children_, [](Node* child) { child->cleanup(); });
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running scene waits until onEnter resumes it.
    ActionManager::instance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    ActionManager::instance().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    ActionManager::instance().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    ActionManager::instance().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return ActionManager::instance().getActionByTag(tag, this);
}
std::size_t Node::numberOfRunningActions() const {
    return ActionManager::instance().numberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::schedule(const std::string& key, TimerFn fn, float interval, unsigned repeat, float delay) {
    Scheduler::instance().schedule(this, key, std::move(fn), secondsToTicks(interval), repeat,
                                   secondsToTicks(delay), !running_);
}

void Node::unschedule(const std::string& key) {
    Scheduler::instance().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Scheduler::instance().unscheduleAll(this);
}

namespace {
const std::string kUpdateKey = "update";
}

void Node::scheduleUpdate() {
    // Shares the key space of schedule(), so scheduling another call-back as "update" replaces
    // this one. Member-function keys start with "sel:" and do not clash.
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    Scheduler::instance().pauseTarget(this);
    ActionManager::instance().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::instance().resumeTarget(this);
    ActionManager::instance().resumeTarget(this);
}

// --- user data, description ---

void Node::setUserObject(Ref* object) {
    if (object == userObject_) return;
    // Retain comes before release because the old object may hold the last reference to the new
    // one.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must go back through free. On failure the
    // mangled name is used; on success "eng::Sprite" ends up as "Sprite".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// --- walking ---

void Node::visit(const Visitor& visitor, bool visibleOnly) {
    // Climbs the ancestors once; below here each node costs one multiplication. Hidden ancestors
    // do not stop the walk, as visibility is tested from this node down.
    const AffineTransform parentWorld =
        parent_ ? parent_->nodeToWorldTransform() : AffineTransform::identity();
    visitFrom(visitor, visibleOnly, parentWorld, 0);
}

void Node::visitFrom(const Visitor& visitor, bool visibleOnly, const AffineTransform& parentWorld,
                     int depth) {
    if (visibleOnly && !visible_) return;
    RefPtr<Node> keep(this);
    // Fixed before the visitor runs, so moving this node inside the visitor does not shift its
    // children during this walk.
    const VisitInfo info{depth, nodeToParentTransform().then(parentWorld)};
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    std::size_t i = 0;
    // Sorting puts negative z first, so one index splits the list: for z -1, 0, 2 the order is -1,
    // the node, 0, 2.
    for (; i < snapshot.size() && snapshot[i]->zOrder_ < 0; ++i) {
        snapshot[i]->visitFrom(visitor, visibleOnly, info.world, depth + 1);
    }
    visitor(*this, info);
    for (; i < snapshot.size(); ++i) snapshot[i]->visitFrom(visitor, visibleOnly, info.world, depth + 1);
}

}  // namespace eng
