// The entry point of libslotplay_desktop.so. The module is linked with
// -Bsymbolic-functions, so these are its own functions, not the program's
// forwarders of the same names (desktop_loader.cpp).
#include "app/slotplay/desktop_module.h"

extern "C" const slotplay::DesktopParts* slotplay_desktop_parts() {
    static const slotplay::DesktopParts parts{&slotplay::runWindow, &slotplay::tourSteps, &slotplay::runTour,
                                              &slotplay::saveScreenshot};
    return &parts;
}
