#pragma once
// Work handed to the game thread from any other thread (host in-calls, touches).
// The director drains it at the start of every frame, before input and timers.
//
// Bounded, so that a flood from another thread (or one that goes on while the
// game is in the background and nothing drains) cannot grow memory without
// limit: a keyed task replaces the task of its key still waiting, and at most
// kCapacity tasks without a key wait at once; past that a post is refused.
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

namespace eng {

class MainThreadQueue {
  public:
    static constexpr std::size_t kCapacity = 4096;

    // Lives until the process is gone, exit handlers included: a post from
    // another thread during exit lands in it and is never run.
    static MainThreadQueue& instance();

    // Thread-safe; the task runs on the game thread at the next drain. False,
    // with the task dropped, when kCapacity tasks without a key are waiting.
    bool post(std::function<void()> task);
    // Thread-safe. For work whose later instance makes an earlier one pointless:
    // a task with the same key still waiting is dropped and this one runs in
    // its place at the end of the queue.
    void post(const void* key, std::function<void()> task);
    // Game thread only: runs every task posted so far, in posting order.
    // Tasks posted while draining run at the next drain.
    void drain();
    bool empty() const;
    std::size_t size() const;  // tasks waiting

  private:
    struct Task {
        const void* key;  // nullptr: none
        std::function<void()> run;
    };

    mutable std::mutex mutex_;
    std::list<Task> tasks_;
    std::unordered_map<const void*, std::list<Task>::iterator> keyed_;
    std::size_t unkeyed_ = 0;
    std::size_t refused_ = 0;  // since the last drain, logged there
};

}  // namespace eng
