#pragma once
// The scene graph node: a tree ordered by z (same z keeps insertion order),
// with geometry, colour, running state, and the node's timers and actions.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scheduler.h"

namespace eng {

class Action;
class Touch;

constexpr int kInvalidTag = -1;

// What a tree walk hands to its visitor for each node.
struct VisitInfo {
    int depth = 0;          // 0 for the node the walk started from
    AffineTransform world;  // node space to world space
};

class Node : public Ref {
  public:
    using TimerFn = std::function<void(float dt)>;
    using Visitor = std::function<void(Node& node, const VisitInfo& info)>;

    ENG_CREATE_FUNC(Node)
    Node();
    virtual bool init() { return true; }
    ~Node() override;
    // Nodes alive in the process: what a leak check counts.
    static std::size_t liveCount();
    // Children added to any node so far: a drawing back end that looks ahead
    // at a tree's pictures walks it again only once it has grown.
    static std::uint64_t childrenAdded();

    // --- tree ---
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child->getTag()); }
    void addChild(Node* child) { addChild(child, child->getZOrder(), child->getTag()); }
    // Removing stops the child's timers and actions too when `cleanup` is set.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    // Children in draw order (z ascending, then order of arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position places the node's bottom-left corner, whatever its anchor.
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size) { size_ = size; }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale; meaningful as "the" scale only when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Degrees.
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // The camera an orbit action leaves the node with (degrees). The headless
    // back end keeps it as state; a drawing back end may project with it.
    struct Orbit {
        float radius = 0;
        float angleZ = 0;
        float angleX = 0;
        bool operator==(const Orbit&) const = default;
    };
    void setOrbit(const Orbit& orbit) { orbit_ = orbit; }
    const Orbit& getOrbit() const { return orbit_; }

    // --- appearance ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The node and its children show only inside this rectangle of the
    // node's own space (a scrolling line behind its window); an empty
    // rectangle clips nothing.
    void setClipRect(const Rect& rect) { clipRect_ = rect; }
    const Rect& getClipRect() const { return clipRect_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- transforms and hit tests ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    // The content rectangle in world space.
    Rect worldBoundingBox() const;
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;

    // --- life cycle ---
    // Called when the node joins the running scene; resumes its timers and actions.
    virtual void onEnter();
    // Called when the scene's entering transition ends (at once without one).
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene; pauses its timers and actions.
    virtual void onExit();
    // Stops the timers and actions of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- timers ---
    // Interval I seconds without delay: first run I after scheduling, then
    // every I; 0 runs once per frame. A repeat count R means R + 1 runs.
    // With a delay D the first run is D after scheduling. Scheduling a key
    // that is already scheduled replaces its interval and call-back.
    void schedule(const std::string& key, TimerFn fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, TimerFn fn, float delay) {
        schedule(key, std::move(fn), 0, 0, delay);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Member-function forms: schedule(&Game::tick, 0.5f).
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(
            selectorKey(selector), [self, selector](float dt) { (self->*selector)(dt); }, interval, repeat,
            delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        schedule(selector, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isScheduled(selectorKey(selector));
    }
    void unscheduleAllSelectors();
    // update(dt) once per frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- user data ---
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- description ---
    // The dynamic class name without namespace ("Welcome", "Sprite").
    virtual std::string className() const;
    // What the node shows, for tree dumps: a picture path or a text; empty by default.
    virtual std::string describe() const { return {}; }

    // Walks this subtree in draw order: children with z < 0, the node, then
    // the other children. Invisible subtrees are skipped when visibleOnly.
    void visit(const Visitor& visitor, bool visibleOnly = true);

  private:
    template <class F>
    static std::string selectorKey(F selector) {
        std::string key(sizeof selector, '\0');
        std::memcpy(key.data(), &selector, sizeof selector);
        return "sel:" + key;
    }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void visitFrom(const Visitor& visitor, bool visibleOnly, const AffineTransform& parentWorld, int depth);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained, in draw order
    int zOrder_ = 0;
    int tag_ = kInvalidTag;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    Orbit orbit_;

    bool visible_ = true;

    Rect clipRect_;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
};

}  // namespace eng
