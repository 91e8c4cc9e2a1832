#pragma once
// Running actions of all nodes. Each action is stepped in elapsed ticks since
// it started; the scheduler's frame loop asks for the next boundary and steps
// the actions due (see scheduler.h for the frame rule).
#include <cstddef>
#include <vector>

#include "engine/clock.h"

namespace eng {

class Action;
class Node;

class ActionManager {
  public:
    static ActionManager& instance();

    // Starts the action on the target at now(). Action and target are retained
    // while it runs.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Absolute time of the earliest boundary of a running action; kNever if none.
    Ticks nextEvent() const;
    // Steps to `t` every running action whose next boundary is at or before t.
    void stepDue(Ticks t);
    // Steps every running action to `t`.
    void advanceAll(Ticks t);
    void shift(Ticks delta);
    void removeAll();

  private:
    struct Entry {
        Action* action;  // nullptr once removed; swept after stepping
        Node* target;
        Ticks start;  // while paused: elapsed at the pause
        bool paused;
    };

    void step(std::size_t index, Ticks t);
    void release(Entry& entry);
    void sweep();

    std::vector<Entry> entries_;
    int stepping_ = 0;
    bool dirty_ = false;
};

}  // namespace eng
