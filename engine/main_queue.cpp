/*
 * Posts append to one list under the mutex; drain swaps the whole list out and runs it after
 * unlocking, so a running task can post again without deadlock. Each waiting keyed task is found
 * through an iterator to its list node, which stays valid while other nodes come and go.
 */
#include "engine/main_queue.h"

#include "engine/log.h"

namespace eng {

MainThreadQueue& MainThreadQueue::instance() {
    // Never destroyed: host threads may still post while the process runs its
    // exit handlers, and must find the queue there.
    static auto* queue = new MainThreadQueue;
    return *queue;
}

bool MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (unkeyed_ >= kCapacity) {
        ++refused_;
        return false;
    }
    tasks_.push_back({nullptr, std::move(task)});
    ++unkeyed_;
    return true;
}

void MainThreadQueue::post(const void* key, std::function<void()> task) {
    std::list<Task> replaced;  // destroyed outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    auto [slot, fresh] = keyed_.try_emplace(key);
    // Moves the old node out without destroying it; a captured object whose destructor posts would
    // otherwise lock mutex_ twice.
    if (!fresh) replaced.splice(replaced.end(), tasks_, slot->second);
    slot->second = tasks_.insert(tasks_.end(), {key, std::move(task)});
}

void MainThreadQueue::drain() {
    std::list<Task> batch;
    std::size_t refused = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
        // These iterators now point into batch, so a later post must not find them.
        keyed_.clear();
        unkeyed_ = 0;
        refused = refused_;
        refused_ = 0;
    }
    if (refused) warn("MainThreadQueue: %zu tasks refused while %zu were waiting", refused, kCapacity);
    for (Task& task : batch) task.run();
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.empty();
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace eng
