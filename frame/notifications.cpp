/*
 * Keeps one process-wide list of named handlers and calls those whose name matches a post.
 */
#include "frame/notifications.h"

#include <algorithm>
#include <vector>

namespace frame {
namespace {

struct Observer {
    int id;
    std::string name;
    NotificationHandler handler;
};

std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}

}  // namespace

// Ids count up from 1 and are not reused, so an old id cannot remove a later observer.
int addNotificationObserver(const std::string& name, NotificationHandler handler) {
    static int lastId = 0;
    observers().push_back({++lastId, name, std::move(handler)});
    return lastId;
}

void removeNotificationObserver(int id) {
    std::erase_if(observers(), [id](const Observer& o) { return o.id == id; });
}

void postNotification(const std::string& name) {
    // A copy, so a handler may add or remove observers while we walk.
    const std::vector<Observer> current = observers();
    // An observer removed during this walk is still called, so whatever its handler captures must
    // outlive the post.
    for (const Observer& o : current) {
        if (o.name == name) o.handler();
    }
}

}  // namespace frame
