#pragma once
// The host's toasts as a phone shows them: one at a time, for a short while
// each, in the order they came. A text already on screen or waiting is not
// queued again, so a button held until the coins run out says so once.
#include <chrono>
#include <deque>
#include <string>

namespace slotplay {

class Toasts {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShown{2500};

    void show(std::string text, Clock::time_point now);
    // The toast on screen at `now`; nullptr when none is.
    const std::string* current(Clock::time_point now);

  private:
    std::deque<std::string> queue_;  // the front one is on screen
    Clock::time_point frontSince_;
};

}  // namespace slotplay
