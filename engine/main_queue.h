#pragma once
// Work handed to the game thread from any other thread (host in-calls).
// The director drains it at the start of every frame, before input and timers.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
  public:
    static MainThreadQueue& instance();

    // Thread-safe; the task runs on the game thread at the next drain.
    void post(std::function<void()> task);
    // Game thread only: runs every task posted so far, in posting order.
    // Tasks posted while draining run at the next drain.
    void drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace eng
