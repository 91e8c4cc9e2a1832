/*
 * Folds levels into analytics labels: 7 gives "37", 8 gives "38".
 */
#include "frame/analytics_labels.h"

namespace analytics {

std::string levelLabel(int level) {
    if (level <= 7) return std::to_string(level + 30);
    return level <= 14 ? "38" : "39";
}

}  // namespace analytics
