#pragma once
// The daily sign-in in the main menu: the check that decides the day of the
// run, the reward popup with its day frames, and the credit on receive.
#include "engine/menu.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

inline constexpr int kReceiveTag = 1;

// Decides and stores the day of the run from the host's report, with its
// reward as owed ("signInReward"), in one flush; marks the report handled.
// True when a reward is due, also one owed from before a restart.
bool checkSignIn();

// The reward popup for the stored day at z 5 of `scene`; its receive button
// reports to `onReceive`. nullptr when it cannot be made.
PopupLayer* openSignInReward(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& onReceive);

// The owed reward onto the balance, in one flush with its record; returns
// the coins (0 when none is owed).
int creditSignInReward();

}  // namespace lobby
