// The desktop parts of slotplay for a build without SDL (the arm64 cross build
// of scripts/arm64): replays run as usual; a window, the tour and screenshots
// are not there and say so.
#include <cstdio>

#include "app/slotplay/tour.h"
#include "app/slotplay/window.h"

namespace slotplay {

std::optional<int> runWindow(const WindowOptions&) {
    return std::nullopt;
}

const std::vector<TourStep>& tourSteps() {
    static const std::vector<TourStep> none;
    return none;
}

int runTour(const TourOptions&, std::ostream& report) {
    report << "slotplay: built without SDL; only --headless --script\n";
    return 1;
}

bool saveScreenshot(const std::string&, std::string* error) {
    if (error) *error = "built without SDL";
    return false;
}

}  // namespace slotplay
