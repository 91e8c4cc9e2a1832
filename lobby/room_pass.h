#pragma once
// The room pass: a paid pass that opens the two upper rooms of the hall for good.
#include "engine/menu.h"
#include "frame/design.h"
#include "frame/payment_poll.h"
#include "frame/popup_layer.h"

namespace lobby {

constexpr int kRoomPassBuyTag = 13;
constexpr int kRoomPassCloseTag = 14;

// The offer, its buy (tag 13) and close (tag 14) buttons reporting to
// `callback`; nullptr when it cannot be made.
PopupLayer* openRoomPass(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& callback);

// Buying the pass ("4000", kind "3") through the shared poll. A confirmed
// payment of `result` credits half of it as coins and stores the pass for
// good, with the purchase counters and the host's analytics, flushed; the
// endings that credit nothing report nothing.
payment::Purchase roomPassPurchase();

}  // namespace lobby
