/*
 * Keeps one flat list of actions with their targets, each entry holding a reference to both, and
 * steps them by the time elapsed since their start. Removing an action only clears the entry's
 * action pointer; sweep() erases such entries later, so a loop higher up the stack can go on using
 * its indices. stepping_ counts the loops under way, and release() sweeps at once only when it is
 * zero. Call-backs may add entries and so move the vector, which makes references into it
 * short-lived.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace eng {

ActionManager& ActionManager::instance() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    // A paused entry stores elapsed time instead of a start time, so it begins at 0.
    entries_.push_back(Entry{action, target, paused ? 0 : now(), paused});
    action->startWithTarget(target);
}

// Copies both pointers and clears the entry before stop(), so a nested removal cannot find the
// action again. The entry is not touched after that, since stop() may change the list.
void ActionManager::release(Entry& entry) {
    Action* action = entry.action;
    Node* target = entry.target;
    entry.action = nullptr;
    dirty_ = true;
    action->stop();
    action->release();
    target->release();
    if (stepping_ == 0) sweep();
}

void ActionManager::sweep() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.action == nullptr; });
    dirty_ = false;
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action) return release(entries_[i]);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ++stepping_;  // stop() of one action must not sweep under this loop
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action && entries_[i].target == target) release(entries_[i]);
    }
    --stepping_;
    if (stepping_ == 0) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Returns at once because release() may sweep and leave e dangling.
        if (e.action && e.target == target && e.action->getTag() == tag) return release(e);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_) {
        if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    // Paused actions count too; removed ones awaiting the sweep do not.
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.action && e.target == target; });
}

void ActionManager::pauseTarget(Node* target) {
    const Ticks t = now();
    for (Entry& e : entries_) {
        if (!e.action || e.target != target || e.paused) continue;
        e.paused = true;
        // Turns the start time into elapsed time: started at 1000 and paused at 4000 gives 3000.
        // Resuming at 9000 gives a start of 6000, so 3000 ticks still count as elapsed.
        e.start = t - e.start;
    }
}

void ActionManager::resumeTarget(Node* target) {
    const Ticks t = now();
    for (Entry& e : entries_) {
        if (!e.action || e.target != target || !e.paused) continue;
        e.paused = false;
        e.start = t - e.start;
    }
}

Ticks ActionManager::nextEvent() const {
    Ticks best = kNever;
    for (const Entry& e : entries_) {
        if (!e.action || e.paused) continue;
        const Ticks next = e.action->nextEvent();
        // The action's boundary is relative to its start; kNever is kept out of the sum.
        if (next != kNever) best = std::min(best, e.start + next);
    }
    return best;
}

void ActionManager::step(std::size_t index, Ticks t) {
    // The action and its target stay alive through call-backs that stop the
    // action or remove the node.
    RefPtr<Action> action(entries_[index].action);
    RefPtr<Node> target(entries_[index].target);
    action->stepTo(t - entries_[index].start);
    // Call-backs may have added entries (index stays valid: removal only marks).
    Entry& e = entries_[index];
    // A call-back may have removed this action already, which leaves a null pointer here and
    // nothing to release.
    if (e.action == action.get() && action->isDone()) release(e);
}

void ActionManager::stepDue(Ticks t) {
    ++stepping_;
    // Entries added meanwhile start at t and are due no earlier; the frame
    // loop picks them up next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.action || e.paused) continue;
        const Ticks next = e.action->nextEvent();
        if (next != kNever && e.start + next <= t) step(i, t);
    }
    --stepping_;
    sweep();
}

void ActionManager::advanceAll(Ticks t) {
    ++stepping_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].action && !entries_[i].paused) step(i, t);
    }
    --stepping_;
    sweep();
}

void ActionManager::shift(Ticks delta) {
    for (Entry& e : entries_) {
        // Moving the start along with the clock keeps the elapsed time unchanged. Paused entries
        // hold elapsed time already and must not move.
        if (e.action && !e.paused) e.start += delta;
    }
}

void ActionManager::removeAll() {
    ++stepping_;
    for (Entry& e : entries_) {
        if (e.action) release(e);
    }
    --stepping_;
    sweep();
}

}  // namespace eng
