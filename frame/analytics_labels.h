#pragma once
// Labels of the host's analytics events that scenes of several folders send.
#include <string>

namespace analytics {

// The coin band of a balance: "500less", "500-3000", ... "100W_up".
std::string coinBandLabel(long long coins);

// The analytics label of a level (the player's or the money tree's): L + 30 up to 7, "38" for 8–14, "39"
// above.
std::string levelLabel(int level);

}  // namespace analytics
