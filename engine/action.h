#pragma once
// Actions: timed changes of a node. An action is stepped with the time
// elapsed since it started, in ticks, never backwards; a step lands exactly on
// each of its boundaries (its end, the ends of the parts of a sequence), so
// call-backs run at their exact time. See scheduler.h for the frame rule.
#include "engine/clock.h"
#include "engine/ref.h"
#include "engine/scheduler.h"  // kNever

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    // Called at now() when the action starts on `target`.
    virtual void startWithTarget(Node* target) {
        target_ = target;
        originalTarget_ = target;
    }
    // Stops the action (and its running parts); it does nothing further.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances to `elapsed` ticks since the start.
    virtual void stepTo(Ticks elapsed) = 0;
    // Elapsed ticks of the next boundary; kNever when there is none.
    virtual Ticks nextEvent() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // nullptr once stopped
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kActionTagInvalid;
};

}  // namespace eng
