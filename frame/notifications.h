#pragma once
// Named application events, such as the renderer's "event_come_to_foreground"
// after the GL context was re-created. Game thread only.
#include <functional>
#include <string>

namespace frame {

using NotificationHandler = std::function<void()>;

// Returns an id for removeNotificationObserver.
int addNotificationObserver(const std::string& name, NotificationHandler handler);
void removeNotificationObserver(int id);
// Calls every observer of that name, in the order they were added. Observers
// added or removed by a handler take effect from the next post.
void postNotification(const std::string& name);

}  // namespace frame
