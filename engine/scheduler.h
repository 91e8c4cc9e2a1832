#pragma once
// Timers of targets, and the frame's event loop that runs timers and actions
// in exact time order.
//
// The frame rule. A frame covers the virtual time (T, T + 1 frame]. Until no
// event is due within the frame: take the earliest due event (an action
// reaching a boundary — its end, or the end of a part of a sequence — or a
// timer firing), set now() to its time, run it; actions go before timers at
// the same time, timers in the order they were scheduled. Whatever a call-back
// starts starts at that exact now(), so it completes in this same frame when
// it falls due before the frame's end. At the frame's end every running action
// is advanced to that time (its visual state), then the once-a-frame timers
// (interval 0, update()) run.
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace eng {

class Ref;

constexpr Ticks kNever = std::numeric_limits<Ticks>::max();
// Repeat count of a timer that runs until unscheduled.
constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Scheduler {
  public:
    using TimerFn = std::function<void(float dt)>;

    static Scheduler& instance();

    // interval 0: once per frame (after `delay` when one is given). `repeat`
    // extra runs after the first; kRepeatForever for no end. The
    // target is retained while it has timers.
    void schedule(Ref* target, const std::string& key, TimerFn fn, Ticks interval, unsigned repeat,
                  Ticks delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    void unscheduleAll(Ref* target);
    bool isScheduled(const Ref* target, const std::string& key) const;
    // A paused target's timers keep their remaining time until resumed.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);

    // Runs one frame's events and actions up to `frameEnd` (see the rule above).
    void runFrame(Ticks frameEnd);
    // Moves every timer and running action later by `delta` (director pause).
    void shift(Ticks delta);
    // Drops every timer and action (tests, shutdown).
    void reset();

  private:
    struct Timer {
        Ref* target;
        std::string key;
        TimerFn fn;
        Ticks interval;
        unsigned runsLeft;  // kRepeatForever + 1 keeps it unlimited
        Ticks due;          // while paused: time left until due
        Ticks last;         // while paused: time since the last run
        bool perFrame;
        bool paused;
        bool dead = false;
        std::uint64_t seq;
    };

    Timer* find(const Ref* target, const std::string& key) const;
    Timer* earliest(Ticks limit) const;
    void fire(std::shared_ptr<Timer> timer, Ticks at);
    void remove(Timer* timer);
    Ticks nextFrameDue() const;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::uint64_t nextSeq_ = 0;
    Ticks frameEnd_ = 0;
    bool inFrame_ = false;
};

}  // namespace eng
