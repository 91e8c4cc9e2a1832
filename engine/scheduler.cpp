/*
 * Keeps the list of timers and runs them, interleaved with actions, in order of time. runFrame()
 * repeatedly asks the action manager and earliest() for the next due time, moves the clock there
 * and runs that one event, then asks again because call-backs may change either side. Running
 * timers store absolute times and paused ones store durations, so code that touches due or last
 * must first know which state the timer is in.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action_manager.h"
#include "engine/ref.h"

namespace eng {

Scheduler& Scheduler::instance() {
    static Scheduler scheduler;
    return scheduler;
}

// Once-a-frame timers fall due at a frame's end: this frame's while its
// events run, else (between frames, now() is a frame's end) the next one's.
Ticks Scheduler::nextFrameDue() const {
    return inFrame_ ? frameEnd_ : now() + kTicksPerFrame;
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key) const {
    for (const auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerFn fn, Ticks interval, unsigned repeat,
                         Ticks delay, bool paused) {
    if (!target || !fn) return;
    const Ticks start = now();
    const bool perFrame = interval == 0 && delay == 0;
    // At now 100 with interval 30 the first run is due at 130; with delay 10 it is due at 110 and
    // the next at 140.
    const Ticks due = perFrame ? nextFrameDue() : start + (delay > 0 ? delay : interval);
    // Counts the first run as well: repeat 3 gives 4 runs. The comparison also catches UINT_MAX,
    // where adding 1 would wrap to 0.
    const unsigned runs = repeat >= kRepeatForever ? kRepeatForever + 1 : repeat + 1;
    if (Timer* existing = find(target, key)) {
        // Rescheduling keeps the timer's place among equal due times.
        existing->fn = std::move(fn);
        existing->interval = interval;
        existing->runsLeft = runs;
        existing->perFrame = perFrame;
        existing->due = existing->paused ? due - start : due;
        existing->last = existing->paused ? 0 : start;
        return;
    }
    // One reference per timer, given back in remove().
    target->retain();
    auto timer = std::make_shared<Timer>(
        Timer{target, key, std::move(fn), interval, runs, due, start, perFrame, paused, false, nextSeq_++});
    if (paused) {
        timer->due = due - start;
        timer->last = 0;
    }
    timers_.push_back(std::move(timer));
}

// The timer must be in timers_, as the search result is used without a check.
void Scheduler::remove(Timer* timer) {
    timer->dead = true;
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.get() == timer; });
    // The shared pointer a firing loop holds keeps the timer (and its
    // call-back) alive until the call-back returns.
    std::shared_ptr<Timer> keep = std::move(*it);
    timers_.erase(it);
    // Done last because it may destroy the target, whose destructor may come back to the
    // scheduler; the list is already consistent by then.
    keep->target->release();
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    if (Timer* t = find(target, key)) remove(t);
}

void Scheduler::unscheduleAll(Ref* target) {
    // Each removal invalidates iterators and may run a destructor that changes the list, so the
    // search starts over.
    while (true) {
        auto it =
            std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t->target == target; });
        if (it == timers_.end()) return;
        remove(it->get());
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return find(target, key);
}

void Scheduler::pauseTarget(Ref* target) {
    const Ticks t = now();
    for (const auto& timer : timers_) {
        if (timer->target != target || timer->paused) continue;
        timer->paused = true;
        // With now 100, due 130 and last 90, the timer stores 30 left and 10 elapsed. Resumed at
        // 500 it gets due 530 and last 490, so its dt is 40 and leaves out the pause. An overdue
        // timer stores 0 and is due at once on resuming.
        timer->due = std::max<Ticks>(timer->due - t, 0);
        timer->last = t - timer->last;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    const Ticks t = now();
    for (const auto& timer : timers_) {
        if (timer->target != target || !timer->paused) continue;
        timer->paused = false;
        timer->due = timer->perFrame ? nextFrameDue() : t + timer->due;
        timer->last = t - timer->last;
    }
}

Scheduler::Timer* Scheduler::earliest(Ticks limit) const {
    Timer* best = nullptr;
    for (const auto& t : timers_) {
        if (t->paused || t->due > limit) continue;
        if (!best || t->due < best->due || (t->due == best->due && t->seq < best->seq)) best = t.get();
    }
    return best;
}

void Scheduler::fire(std::shared_ptr<Timer> timer, Ticks at) {
    const float dt = static_cast<float>(ticksToSeconds(at - timer->last));
    timer->last = at;
    // Unlimited timers hold kRepeatForever + 1, fail this test and so are never counted down.
    if (timer->runsLeft <= kRepeatForever) --timer->runsLeft;
    const bool lastRun = timer->runsLeft == 0;
    if (!lastRun) {
        // After a delayed first run, an interval-0 timer runs once a frame.
        timer->perFrame = timer->interval == 0;
        // Set before the call-back, so that a reschedule made inside it is not overwritten.
        // Waiting for the next frame's end keeps a once-a-frame timer from firing twice in one
        // frame.
        timer->due = timer->perFrame ? frameEnd_ + kTicksPerFrame : at + timer->interval;
    }
    // remove() may drop the last other reference to the target, which the call-back may still use.
    RefPtr<Ref> keepTarget(timer->target);
    TimerFn fn = timer->fn;  // the call-back may reschedule or unschedule itself
    // Removed before the call-back, so that scheduling the same key inside it makes a new timer.
    if (lastRun) remove(timer.get());
    fn(dt);
}

void Scheduler::runFrame(Ticks frameEnd) {
    frameEnd_ = frameEnd;
    inFrame_ = true;
    ActionManager& actions = ActionManager::instance();
    bool advanced = false;
    while (true) {
        const Ticks actionDue = actions.nextEvent();
        Timer* timer = earliest(frameEnd);
        const Ticks timerDue = timer ? timer->due : kNever;
        const Ticks t = std::min(actionDue, timerDue);
        // With nothing pending both times are kNever, which also ends the loop.
        if (t > frameEnd) break;
        // Never backwards: something resumed late may be overdue.
        setNow(std::max(now(), t));
        if (actionDue <= timerDue) {
            if (t == frameEnd) {
                actions.advanceAll(frameEnd);
                advanced = true;
            } else {
                actions.stepDue(t);
            }
            continue;
        }
        if (t == frameEnd && !advanced) {
            // Once-a-frame timers see this frame's action state.
            actions.advanceAll(frameEnd);
            advanced = true;
            // Advancing actions may have added or removed timers, so the timer pointer is dropped
            // and the choice made again.
            continue;
        }
        auto it =
            std::find_if(timers_.begin(), timers_.end(), [&](const auto& p) { return p.get() == timer; });
        fire(*it, now());
    }
    setNow(frameEnd);
    if (!advanced) actions.advanceAll(frameEnd);
    inFrame_ = false;
}

void Scheduler::shift(Ticks delta) {
    for (const auto& t : timers_) {
        // Paused timers hold durations, which a moved clock does not affect.
        if (t->paused) continue;
        t->due += delta;
        // Moved along with due, so that the next dt does not include the shift.
        t->last += delta;
    }
    ActionManager::instance().shift(delta);
}

void Scheduler::reset() {
    while (!timers_.empty()) remove(timers_.back().get());
    ActionManager::instance().removeAll();
}

}  // namespace eng
