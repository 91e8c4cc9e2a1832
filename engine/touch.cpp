/*
 * Delivers touches to registered delegates: first to targeted ones, touch by touch, then to
 * standard ones, which get the set of touches that were not swallowed. A targeted delegate hears
 * the rest of a touch only if it claimed it by returning true from ccTouchBegan. While a dispatch
 * runs, locked_ is above zero, and single additions and removals are queued in pending_ and
 * replayed in order when the outermost dispatch ends. Handlers are shared pointers, so the lists,
 * the queue and the snapshots being walked see the same removed flag.
 */
#include "engine/touch.h"

#include <algorithm>

namespace eng {

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::HandlerPtr TouchDispatcher::makeHandler(TouchDelegate* delegate, int priority,
                                                         bool swallows) const {
    // A delegate that is also a Ref is kept alive by its handler; any other has to be removed
    // before it is destroyed.
    Ref* owner = dynamic_cast<Ref*>(delegate);
    if (owner) owner->retain();
    return std::make_shared<Handler>(Handler{delegate, owner, priority, swallows, false, {}});
}

// Takes over the handler's reference to its owner.
void TouchDispatcher::add(std::vector<HandlerPtr>& list, HandlerPtr handler) {
    // Both lists are searched, so a delegate is registered at most once. A duplicate, or a handler
    // cancelled while pending, is dropped and its reference given back.
    const bool known = std::any_of(targeted_.begin(), targeted_.end(),
                                   [&](const HandlerPtr& h) { return h->delegate == handler->delegate; }) ||
                       std::any_of(standard_.begin(), standard_.end(),
                                   [&](const HandlerPtr& h) { return h->delegate == handler->delegate; });
    if (known || handler->removed) {
        if (handler->owner) handler->owner->release();
        return;
    }
    // Before every handler of the same priority: the newest is asked first.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const HandlerPtr& h) { return h->priority >= handler->priority; });
    // Lower numbers come first: with priorities -1, 0, 0 in the list, a new 0 goes in at position
    // 1.
    list.insert(pos, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    HandlerPtr handler = makeHandler(delegate, priority, swallowsTouches);
    if (locked_) {
        pending_.push_back({true, true, std::move(handler), delegate});
    } else {
        add(targeted_, std::move(handler));
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    HandlerPtr handler = makeHandler(delegate, priority, false);
    if (locked_) {
        pending_.push_back({true, false, std::move(handler), delegate});
    } else {
        add(standard_, std::move(handler));
    }
}

void TouchDispatcher::remove(TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const HandlerPtr& h) { return h->delegate == delegate; });
        if (it == list->end()) continue;
        // This copy keeps the handler usable after the erase. The release comes last because it
        // may destroy the delegate, whose destructor then finds no entry here.
        HandlerPtr handler = *it;
        list->erase(it);
        handler->removed = true;
        if (handler->owner) handler->owner->release();
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (!locked_) return remove(delegate);
    // Not called again during this dispatch, though still listed until it ends.
    for (auto* list : {&targeted_, &standard_}) {
        for (const HandlerPtr& h : *list) {
            if (h->delegate == delegate) h->removed = true;
        }
    }
    // An addition queued earlier in this dispatch is cancelled through its flag. One queued after
    // this call has its own handler and survives the replay.
    for (Pending& p : pending_) {
        if (p.add && p.handler->delegate == delegate) p.handler->removed = true;
    }
    pending_.push_back({false, false, nullptr, delegate});
}

void TouchDispatcher::removeAllDelegates() {
    while (!targeted_.empty()) remove(targeted_.front()->delegate);
    while (!standard_.empty()) remove(standard_.front()->delegate);
    for (Pending& p : pending_) {
        if (p.add && p.handler->owner) p.handler->owner->release();
    }
    pending_.clear();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_}) {
        for (const HandlerPtr& h : *list) {
            if (h->delegate == delegate && !h->removed) return true;
        }
    }
    // Queued additions count at once, though they hear no touches until replayed.
    for (const Pending& p : pending_) {
        if (p.add && p.handler->delegate == delegate && !p.handler->removed) return true;
    }
    return false;
}

void TouchDispatcher::dispatchTargeted(TouchPhase phase, Touch* touch, TouchSet& unswallowed) {
    // A snapshot: handlers added meanwhile wait for the next touch.
    const std::vector<HandlerPtr> handlers = targeted_;
    for (const HandlerPtr& h : handlers) {
        if (h->removed) continue;
        // The callback may cause the delegate's other references to be dropped; this one lasts
        // until the handler's turn is over.
        RefPtr<Ref> keep(h->owner);
        bool claimedHere = false;
        if (phase == TouchPhase::Began) {
            claimedHere = h->delegate->ccTouchBegan(touch);
            if (claimedHere && !h->removed) h->claimed.push_back(touch);
        } else {
            auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
            if (it == h->claimed.end()) continue;
            claimedHere = true;
            // Erased before the callback, because a nested dispatch in there could add to claimed
            // and invalidate the iterator.
            if (phase != TouchPhase::Moved) h->claimed.erase(it);
            switch (phase) {
                case TouchPhase::Moved:
                    h->delegate->ccTouchMoved(touch);
                    break;
                case TouchPhase::Ended:
                    h->delegate->ccTouchEnded(touch);
                    break;
                default:
                    h->delegate->ccTouchCancelled(touch);
                    break;
            }
        }
        // Swallowing stops this touch here: later targeted handlers and the standard ones miss it.
        // Other touches of the same set still go their own way.
        if (claimedHere && h->swallows) {
            std::erase(unswallowed, touch);
            return;
        }
    }
}

void TouchDispatcher::dispatchStandard(TouchPhase phase, const TouchSet& touches) {
    // Walks a copy because removeAllDelegates edits the list at once, even during a dispatch.
    const std::vector<HandlerPtr> handlers = standard_;
    for (const HandlerPtr& h : handlers) {
        if (h->removed) continue;
        RefPtr<Ref> keep(h->owner);
        switch (phase) {
            case TouchPhase::Began:
                h->delegate->ccTouchesBegan(touches);
                break;
            case TouchPhase::Moved:
                h->delegate->ccTouchesMoved(touches);
                break;
            case TouchPhase::Ended:
                h->delegate->ccTouchesEnded(touches);
                break;
            case TouchPhase::Cancelled:
                h->delegate->ccTouchesCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, const TouchSet& touches) {
    if (!enabled_ || touches.empty()) return;
    // Callbacks may release the touches; these references hold them until the dispatch returns.
    std::vector<RefPtr<Touch>> keepTouches(touches.begin(), touches.end());
    ++locked_;
    TouchSet unswallowed = touches;
    for (Touch* touch : touches) dispatchTargeted(phase, touch, unswallowed);
    if (!unswallowed.empty()) dispatchStandard(phase, unswallowed);
    if (--locked_ > 0) return;
    std::vector<Pending> pending;
    // Swapped out first, so a destructor run by remove() that calls back into the dispatcher
    // cannot alter the vector being walked.
    pending.swap(pending_);
    for (Pending& p : pending) {
        if (p.add) {
            add(p.targeted ? targeted_ : standard_, p.handler);
        } else {
            remove(p.delegate);
        }
    }
}

}  // namespace eng
