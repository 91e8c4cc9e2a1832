#pragma once
// Walks the tour the way the player meets it, for the checks that look at
// every screen: the tour's steps are played one command at a time through a
// headless session with the simulated host, and the checks are called after
// each command and at each step's screenshot.
#include <functional>
#include <string>
#include <vector>

#include "app/slotplay/script.h"
#include "app/slotplay/tour.h"
#include "engine/geometry.h"

namespace eng {
class LabelTTF;
class Scene;
}  // namespace eng

namespace tourwalk {

// The scene the player sees: a fade shows the outgoing scene, then the incoming one.
eng::Scene* shownScene();
// The class of the scene's layer ("Main", "Game").
std::string sceneName(eng::Scene* scene);

struct Line {
    std::string text;
    eng::Rect rect;  // in the label's space
};
// The label's lines where the raster sets them inside its content.
std::vector<Line> layOut(const eng::LabelTTF& label);

// A text to show in a fault: one line, at most 60 characters.
std::string quoted(const std::string& text);

struct Hooks {
    // After each command of a step.
    std::function<void(const slotplay::TourStep&, const slotplay::Command&)> afterCommand;
    // At the end of each step, where the tour takes its screenshot.
    std::function<void(const slotplay::TourStep&)> atScreen;
    // Once, when the session has started.
    std::function<void()> started;
};

// Plays the steps (the game's pictures as assets); a failed command or a step
// that ends on another scene fails the test.
void play(const std::vector<slotplay::TourStep>& steps, const Hooks& hooks);

}  // namespace tourwalk
