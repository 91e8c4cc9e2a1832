#pragma once
// The room pass: a paid pass that opens the two upper rooms of the hall for good.
#include "engine/menu.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

constexpr int kRoomPassBuyTag = 13;
constexpr int kRoomPassCloseTag = 14;

// The offer, its buy (tag 13) and close (tag 14) buttons reporting to
// `callback`; nullptr when it cannot be made.
PopupLayer* openRoomPass(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& callback);

// A completed payment of `result` (above 1): half of it as coins, the pass
// stored for good, the purchase counters and the host's analytics. Flushed.
void creditRoomPass(int result);

}  // namespace lobby
