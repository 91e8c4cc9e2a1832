/*
 * Plays the tour's scripts in a session with the simulated host and lets a test look in through
 * hooks, after each command and at each finished screen. The walk stops at the first script that
 * fails or screen that is not the expected one. The helpers tell which scene is in view, what to
 * call it and where a label's lines lie, so that hooks can inspect a screen and name it in their
 * messages.
 */
#include "tests/sdl/tour_walk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/slotplay/session.h"
#include "engine/director.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "tests/support/startup_state.h"

namespace tourwalk {

eng::Scene* shownScene() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    // During a transition the running scene is the transition itself. Below half way the old scene
    // counts as shown, from 0.5 on the new one.
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(running))
        return fade->getProgress() < 0.5f ? fade->getOutScene() : fade->getInScene();
    return running;
}

// The first child that is a Layer gives the name, as a plain Scene often just carries the layer
// that makes the screen.
std::string sceneName(eng::Scene* scene) {
    if (!scene) return "none";
    for (eng::Node* child : scene->getChildren()) {
        if (dynamic_cast<eng::Layer*>(child)) return child->className();
    }
    return scene->className();
}

std::vector<Line> layOut(const eng::LabelTTF& label) {
    eng::Font& font = eng::Font::instance();
    const float size = label.getFontSize();
    const float lineHeight = font.lineHeight(size);
    const eng::Size& content = label.getContentSize();
    const float block = lineHeight * static_cast<float>(label.lines().size());
    float top = 0;
    if (label.getVerticalAlignment() == eng::TextVAlignment::Center) top = (content.height - block) / 2;
    if (label.getVerticalAlignment() == eng::TextVAlignment::Bottom) top = content.height - block;
    std::vector<Line> lines;
    for (const std::string& text : label.lines()) {
        const float width = font.lineWidth(text, size);
        float x = 0;
        if (label.getHorizontalAlignment() == eng::TextHAlignment::Center) x = (content.width - width) / 2;
        if (label.getHorizontalAlignment() == eng::TextHAlignment::Right) x = content.width - width;
        const float y = content.height - top - lineHeight * static_cast<float>(lines.size() + 1);
        lines.push_back({text, eng::Rect(x, y, width, lineHeight)});
    }
    return lines;
}

std::string quoted(const std::string& text) {
    std::string shown = text.substr(0, 60);
    for (char& c : shown) {
        if (c == '\n') c = ' ';
    }
    return '"' + shown + (text.size() > 60 ? "...\"" : "\"");
}

// A failed ASSERT returns from this function alone: the caller goes on with whatever its hooks
// gathered so far.
void play(const std::vector<slotplay::TourStep>& steps, const Hooks& hooks) {
    test::resetStartUpState();
    std::ostringstream transcript;
    slotplay::Options options;
    options.simHost = true;
    // The game's pictures, whatever root a test before this one set.
    const char* assets = std::getenv("SLOT_ASSETS");
    options.assets = assets ? assets : SLOT_BUILD_ASSET_ROOT;
    slotplay::Session session(options, transcript);
    bool started = false;
    for (const slotplay::TourStep& step : steps) {
        std::vector<slotplay::Command> commands;
        slotplay::ParseError error;
        ASSERT_TRUE(slotplay::parseScript(step.script, commands, error))
            << step.file << ": " << error.message;
        for (const slotplay::Command& command : commands) {
            // One command per run call, so that the hooks can look between commands.
            ASSERT_TRUE(session.run({command}, error))
                << step.file << ": line " << error.line << ": " << error.message;
            if (!started && hooks.started) hooks.started();
            started = true;
            if (hooks.afterCommand) hooks.afterCommand(step, command);
        }
        // Checked ahead of atScreen, so that hook sees just the scene its step names.
        ASSERT_EQ(sceneName(shownScene()), step.scene) << step.file << ": the tour went astray";
        if (hooks.atScreen) hooks.atScreen(step);
    }
}

}  // namespace tourwalk
