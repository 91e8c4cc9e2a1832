#pragma once
// The desktop parts of slotplay (window, tour, screenshots) as the module
// libslotplay_desktop.so hands them to the program, which loads it only when
// one of them is asked for: a headless run never maps SDL.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/slotplay/tour.h"
#include "app/slotplay/window.h"

namespace slotplay {

struct DesktopParts {
    std::optional<int> (*runWindow)(const WindowOptions&);
    const std::vector<TourStep>& (*tourSteps)();
    int (*runTour)(const TourOptions&, std::ostream&);
    bool (*saveScreenshot)(const std::string&, std::string*);
};

}  // namespace slotplay

// The module's one entry point, found by name.
extern "C" const slotplay::DesktopParts* slotplay_desktop_parts();
