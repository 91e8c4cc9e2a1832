#include "app/slotplay/desktop_toasts.h"

#include <algorithm>

namespace slotplay {

void Toasts::show(std::string text, Clock::time_point now) {
    if (std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
    if (queue_.empty()) frontSince_ = now;
    queue_.push_back(std::move(text));
}

const std::string* Toasts::current(Clock::time_point now) {
    // The next one shows for its full time from when the one before it went.
    while (!queue_.empty() && now - frontSince_ >= kShown) {
        queue_.pop_front();
        frontSince_ += kShown;
    }
    return queue_.empty() ? nullptr : &queue_.front();
}

}  // namespace slotplay
