#pragma once
// Labels of the host's analytics events that several scenes send.
#include <string>

namespace lobby {

// The coin band of a balance: "500less", "500-3000", ... "100W_up".
std::string coinBandLabel(long long coins);

// The level label of a money-tree level: L + 30 up to 7, "38" for 8–14, "39" above.
std::string levelLabel(int level);

}  // namespace lobby
