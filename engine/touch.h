#pragma once
// Touches and their dispatch. Targeted handlers (one touch at a time) are
// asked in priority order, lower numbers first; among equal priorities the
// handler registered last is asked first. A targeted handler that claims a
// touch (ccTouchBegan returns true) receives its later phases; a swallowing
// one hides the touch from every handler after it. Standard handlers receive
// the touches no targeted handler swallowed, all at once.
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace eng {

class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getID() const { return id_; }
    // Pixels from the bottom-left corner of the window.
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

using TouchSet = std::vector<Touch*>;

// Implemented by Ref-derived objects (layers, menus, controls); the dispatcher
// keeps them alive while registered.
class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;

    virtual bool ccTouchBegan(Touch*) { return false; }
    virtual void ccTouchMoved(Touch*) {}
    virtual void ccTouchEnded(Touch*) {}
    virtual void ccTouchCancelled(Touch*) {}

    virtual void ccTouchesBegan(const TouchSet&) {}
    virtual void ccTouchesMoved(const TouchSet&) {}
    virtual void ccTouchesEnded(const TouchSet&) {}
    virtual void ccTouchesCancelled(const TouchSet&) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
  public:
    static TouchDispatcher& instance();

    // Registering a delegate twice keeps the first registration. Changes made
    // while a touch is dispatched take effect when that dispatch ends; a
    // delegate removed meanwhile is not called again.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    void dispatch(TouchPhase phase, const TouchSet& touches);

    // Off while a scene transition runs.
    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }

  private:
    struct Handler {
        TouchDelegate* delegate;
        Ref* owner;  // the delegate as a Ref, retained
        int priority;
        bool swallows;
        bool removed = false;
        std::vector<Touch*> claimed;  // targeted only
    };
    using HandlerPtr = std::shared_ptr<Handler>;
    struct Pending {
        bool add;
        bool targeted;
        HandlerPtr handler;       // add
        TouchDelegate* delegate;  // remove
    };

    void add(std::vector<HandlerPtr>& list, HandlerPtr handler);
    void remove(TouchDelegate* delegate);
    void dispatchTargeted(TouchPhase phase, Touch* touch, TouchSet& unswallowed);
    void dispatchStandard(TouchPhase phase, const TouchSet& touches);
    HandlerPtr makeHandler(TouchDelegate* delegate, int priority, bool swallows) const;

    std::vector<HandlerPtr> targeted_;
    std::vector<HandlerPtr> standard_;
    std::vector<Pending> pending_;
    int locked_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
