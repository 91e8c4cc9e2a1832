#pragma once
// Labels of the host's analytics events that scenes of several folders send.
#include <string>

namespace analytics {

// The level label of a level L: L + 30 up to 7, "38" up to 14, "39" above.
std::string levelLabel(int level);

}  // namespace analytics
