#pragma once
// Labels of the host's analytics events that scenes of several folders send.
#include <string>

namespace analytics {

// The coin band of a balance: "500less", "500-3000", ... "100W_up".
std::string coinBandLabel(long long coins);

}  // namespace analytics
