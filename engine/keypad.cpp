/*
 * Delivers a key to the registered delegates and keeps their list steady meanwhile. Outside a
 * delivery, adding and removing act at once; while locked_ is set they are queued in pending_, and
 * dispatch() applies them in order at its end. A delegate that is a Ref is retained once for its
 * entry and once more for each queued change.
 */
#include "engine/keypad.h"

#include <algorithm>

#include "engine/ref.h"

namespace eng {
namespace {

Ref* owner(KeypadDelegate* delegate) {
    return dynamic_cast<Ref*>(delegate);
}

}  // namespace

KeypadDispatcher& KeypadDispatcher::instance() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::add(KeypadDelegate* delegate) {
    // A second registration is ignored, so one retain matches the one release in remove().
    if (std::any_of(delegates_.begin(), delegates_.end(),
                    [&](const Entry& e) { return e.delegate == delegate; }))
        return;
    if (Ref* r = owner(delegate)) r->retain();
    delegates_.push_back({delegate});
}

void KeypadDispatcher::remove(KeypadDelegate* delegate) {
    auto it = std::find_if(delegates_.begin(), delegates_.end(),
                           [&](const Entry& e) { return e.delegate == delegate; });
    if (it == delegates_.end()) return;
    // The entry goes before the release, which may destroy the delegate.
    delegates_.erase(it);
    if (Ref* r = owner(delegate)) r->release();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (!locked_) return add(delegate);
    if (Ref* r = owner(delegate)) r->retain();  // alive until applied
    pending_.emplace_back(true, delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (!locked_) return remove(delegate);
    for (Entry& e : delegates_) {
        // Marked, not erased: erasing would shift the indices that dispatch() is walking.
        if (e.delegate == delegate) e.removed = true;
    }
    if (Ref* r = owner(delegate)) r->retain();
    pending_.emplace_back(false, delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    while (!delegates_.empty()) remove(delegates_.back().delegate);
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    bool registered = std::any_of(delegates_.begin(), delegates_.end(),
                                  [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
    // The last queued change wins: removed and then added again counts as registered.
    for (const auto& [isAdd, d] : pending_) {
        if (d == delegate) registered = isAdd;
    }
    return registered;
}

void KeypadDispatcher::dispatch(Key key) {
    locked_ = true;
    const std::size_t count = delegates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (delegates_[i].removed) continue;
        KeypadDelegate* d = delegates_[i].delegate;
        RefPtr<Ref> keep(owner(d));
        if (key == Key::Back) {
            d->keyBackClicked();
        } else {
            d->keyMenuClicked();
        }
    }
    locked_ = false;
    std::vector<std::pair<bool, KeypadDelegate*>> pending;
    // Emptied before the loop, as release() may run code that queues anew.
    pending.swap(pending_);
    for (const auto& [isAdd, d] : pending) {
        if (isAdd) {
            add(d);
        } else {
            remove(d);
        }
        // Balances the retain made when the change was queued.
        if (Ref* r = owner(d)) r->release();
    }
}

}  // namespace eng
