#pragma once
// The headless tour: a table of steps replayed through a session with the
// simulated host, one screenshot per screen. A step whose screen is not built
// yet (its scene never comes up, or a button it presses is missing) is
// reported and skipped, so the tour grows with the game.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace slotplay {

struct TourStep {
    std::string file;    // the PNG written into the output folder
    std::string scene;   // the layer class the step must end on
    std::string script;  // replay-script lines, run after the steps before it
    // The host's payment sheet decides this step's payments and is in its
    // picture; afterwards the step's payment is paid and the sheet leaves.
    bool paymentSheet = false;
};

const std::vector<TourStep>& tourSteps();

struct TourOptions {
    std::string assets;  // empty: the build's asset root
    std::string outDir;  // empty: screenshotDir()
    std::vector<TourStep> steps = tourSteps();
    // Starts the application; empty: the app shell (tests put their own scene here).
    std::function<void()> launch;
};

// Runs the steps and tells `report` what was written where and what was
// skipped. Non-zero when the asset folder is not there (the last tour's
// pictures are kept then) or no screen could be drawn at all.
int runTour(const TourOptions& options, std::ostream& report);

// "screenshots" beside the running executable: build/screenshots for build/slotplay.
std::string screenshotDir();

// The director's frame as it is now, drawn offscreen at the frame size, as PNG.
bool saveScreenshot(const std::string& path, std::string* error);

}  // namespace slotplay
