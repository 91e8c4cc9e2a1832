/*
 * Runs timed actions on a node and combines them in series, side by side or repeated. A run begins
 * with startWithTarget(), goes on with stepTo() and a rising elapsed time, and ends when isDone()
 * turns true or stop() clears target_. Composites pass the elapsed time down, shifted to each
 * part's own start, and pass the parts' next boundaries up through nextEvent(). A part may call
 * back into user code, so they take runId() first and return once that run is over.
 */
#include "engine/action.h"

#include <algorithm>

#include "engine/node.h"

namespace eng {
namespace {

// Reverses of all parts, in the given order; empty when one part has none.
std::vector<FiniteTimeAction*> reverses(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> result;
    for (FiniteTimeAction* a : actions) {
        FiniteTimeAction* r = a->reverse();
        // One missing reverse voids the whole list; callers tell this from an empty input by
        // looking at their own actions_.
        if (!r) return {};
        result.push_back(r);
    }
    return result;
}

}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    // A restart leaves target_ set, so only the new id tells a composite further up the stack that
    // its old loop is out of date.
    ++runId_;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInterval::stepTo(Ticks elapsed) {
    if (!target_ || done_) return;
    // 30 of 120 ticks gives update(0.25); 500 of 120 is cut to 120 and gives exactly 1. A duration
    // of 0 goes straight to 1 and avoids dividing by zero.
    const Ticks e = std::min(elapsed, duration_);
    done_ = e >= duration_;
    update(duration_ == 0 ? 1.0f
                          : static_cast<float>(static_cast<double>(e) / static_cast<double>(duration_)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::stepTo(Ticks) {
    if (!target_ || done_) return;
    // Marked first: a nested step cannot run execute() twice, and a restart from the call-back
    // keeps its fresh done_.
    done_ = true;
    execute();
}

// --- Sequence ---

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionGroup(actions) {
    offsets_.reserve(actions_.size());
    for (FiniteTimeAction* a : actions_) {
        offsets_.push_back(duration_);
        duration_ += a->durationTicks();
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (actions_.empty()) return;
    actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // Only the current part is in progress: earlier ones were stopped by stepTo(), later ones have
    // not started.
    if (target_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::stop();
}

// Goes through as many parts as elapsed covers. With parts of 100 and 50 ticks, stepTo(120) gives
// the first 100, stops it, starts the second and gives it 20. A part is left only when done, so
// elapsed has reached the next offset and the difference is not negative.
void Sequence::stepTo(Ticks elapsed) {
    if (!target_ || done_) return;
    const unsigned id = runId();
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_];
        part->stepTo(std::min(elapsed - offsets_[current_], part->durationTicks()));
        if (!stillRunning(id)) return;
        if (!part->isDone()) return;
        part->stop();
        ++current_;
        if (current_ < actions_.size()) {
            actions_[current_]->startWithTarget(target_);
            if (!stillRunning(id)) return;
        }
    }
    done_ = true;
}

Ticks Sequence::nextEvent() const {
    if (done_) return kNever;
    if (current_ >= actions_.size()) return 0;  // empty: ends at once
    const Ticks next = actions_[current_]->nextEvent();
    return next == kNever ? kNever : offsets_[current_] + next;
}

FiniteTimeAction* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> parts(actions_.rbegin(), actions_.rend());
    parts = reverses(parts);
    if (parts.empty() && !actions_.empty()) return nullptr;
    return create(parts);
}

// --- Spawn ---

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionGroup(actions) {
    for (FiniteTimeAction* a : actions_) duration_ = std::max(duration_, a->durationTicks());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned id = runId();
    for (FiniteTimeAction* a : actions_) {
        a->startWithTarget(target);
        if (!stillRunning(id)) return;
    }
}

void Spawn::stop() {
    if (target_) {
        for (FiniteTimeAction* a : actions_) {
            // Finished parts were already stopped in stepTo().
            if (!a->isDone()) a->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::stepTo(Ticks elapsed) {
    if (!target_ || done_) return;
    const unsigned id = runId();
    bool all = true;
    for (FiniteTimeAction* a : actions_) {
        if (a->isDone()) continue;
        a->stepTo(std::min(elapsed, a->durationTicks()));
        if (!stillRunning(id)) return;
        if (a->isDone()) {
            a->stop();
        } else {
            all = false;
        }
    }
    done_ = all;
}

Ticks Spawn::nextEvent() const {
    if (done_) return kNever;
    // Parts share the group's start, so no offset is added: 50 and 80 ticks give 50 first, then
    // 80.
    Ticks best = actions_.empty() ? 0 : kNever;
    for (const FiniteTimeAction* a : actions_) {
        if (!a->isDone()) best = std::min(best, a->nextEvent());
    }
    return best;
}

FiniteTimeAction* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> parts = reverses(actions_);
    if (parts.empty() && !actions_.empty()) return nullptr;
    return create(parts);
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->durationTicks() * times), inner_(action), times_(times) {
    inner_->retain();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads the action's duration, so nullptr must be turned away here.
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (target_ && count_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::stepTo(Ticks elapsed) {
    if (!target_ || done_) return;
    const unsigned id = runId();
    const Ticks d = inner_->durationTicks();
    while (count_ < times_) {
        // With 100 ticks, three times, and elapsed 250, runs 0 and 1 get 100 each and run 2 gets
        // 50.
        inner_->stepTo(std::min(elapsed - d * count_, d));
        if (!stillRunning(id)) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        if (++count_ == times_) break;
        inner_->startWithTarget(target_);
        if (!stillRunning(id)) return;
    }
    done_ = true;
}

Ticks Repeat::nextEvent() const {
    if (done_) return kNever;
    // Zero times: asks for a step at once, which sets done_.
    if (count_ >= times_) return 0;
    const Ticks next = inner_->nextEvent();
    return next == kNever ? kNever : inner_->durationTicks() * count_ + next;
}

FiniteTimeAction* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever ---

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    cycleStart_ = 0;
    lastInstant_ = -1;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::stepTo(Ticks elapsed) {
    if (!target_) return;
    const unsigned id = runId();
    const Ticks d = inner_->durationTicks();
    if (d == 0) {
        // Only the frame's final step reaches it (it asks for no event): once a frame.
        if (elapsed == lastInstant_) return;
        // -1 means startWithTarget() has just started the inner action; later frames must restart
        // it first.
        if (lastInstant_ >= 0) {
            inner_->startWithTarget(target_);
            if (!stillRunning(id)) return;
        }
        // Written before the step, since a call-back that restarts this action resets it to -1.
        lastInstant_ = elapsed;
        inner_->stepTo(0);
        return;
    }
    // cycleStart_ moves on by d in each pass, which is why d == 0 is handled above: the loop would
    // not end. With d 100 and elapsed 250 it runs two full cycles and gives the third 50 ticks.
    while (true) {
        inner_->stepTo(std::min(elapsed - cycleStart_, d));
        if (!stillRunning(id) || !inner_->isDone()) return;
        inner_->stop();
        cycleStart_ += d;
        inner_->startWithTarget(target_);
        if (!stillRunning(id)) return;
    }
}

Ticks RepeatForever::nextEvent() const {
    if (inner_->durationTicks() == 0) return kNever;
    const Ticks next = inner_->nextEvent();
    return next == kNever ? kNever : cycleStart_ + next;
}

}  // namespace eng
