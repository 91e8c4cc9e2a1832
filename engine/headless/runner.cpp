/*
 * Steps the shared Director frame by frame and feeds it touches and keys, so that code can play
 * the application. A Runner has no fields: the state lives in the Director, so two Runners would
 * drive the same game. Input calls only queue an event, and a frame has to run before it takes
 * effect. press() and hold() look a button up in the running scene, turn it into a point and send
 * touches there.
 */
#include "engine/headless/runner.h"

#include <cmath>

#include "engine/control.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/scene.h"

namespace eng::headless {
namespace {

bool isPressable(Node& node) {
    if (auto* item = dynamic_cast<MenuItem*>(&node)) {
        // The direct parent must be a Menu, so an item shown inside a MenuItemToggle does not
        // count, while the toggle itself can.
        auto* menu = dynamic_cast<Menu*>(item->getParent());
        return item->isEnabled() && menu && menu->isEnabled();
    }
    if (auto* button = dynamic_cast<ControlButton*>(&node)) return button->isEnabled();
    return false;
}

}  // namespace

Runner::Runner(float width, float height) {
    Director::instance().setFrameSize(width, height);
}

bool Runner::frame() {
    return Director::instance().mainLoop();
}

// The frame that reports the end is not counted: if the third of 10 returns false, the result is
// 2.
std::uint64_t Runner::runFrames(std::uint64_t frames) {
    std::uint64_t run = 0;
    while (run < frames && frame()) ++run;
    return run;
}

std::uint64_t Runner::runSeconds(double seconds) {
    // 0.99 s is 59.4 frames and runs 59; a negative time runs none.
    return runFrames(static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * 60)));
}

bool Runner::ended() const {
    return Director::instance().hasEnded();
}

void Runner::touchDown(const Vec2& p, int id) {
    Director::instance().queueTouch(TouchPhase::Began, id, p);
}
void Runner::touchMove(const Vec2& p, int id) {
    Director::instance().queueTouch(TouchPhase::Moved, id, p);
}
void Runner::touchUp(const Vec2& p, int id) {
    Director::instance().queueTouch(TouchPhase::Ended, id, p);
}

void Runner::tap(const Vec2& p, int id) {
    touchDown(p, id);
    frame();
    touchUp(p, id);
    frame();
}

void Runner::key(Key k) {
    Director::instance().queueKey(k);
}

Node* Runner::findButton(int tag) {
    Node* scene = Director::instance().getRunningScene();
    if (!scene) return nullptr;
    Node* found = nullptr;
    // Draw order: the last match is the topmost.
    scene->visit([&](Node& node, const VisitInfo&) {
        if (node.getTag() == tag && isPressable(node)) found = &node;
    });
    return found;
}

std::vector<Node*> Runner::buttons() {
    std::vector<Node*> found;
    if (Node* scene = Director::instance().getRunningScene()) {
        scene->visit([&](Node& node, const VisitInfo&) {
            if (isPressable(node)) found.push_back(&node);
        });
    }
    return found;
}

Vec2 Runner::centreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool Runner::press(int tag) {
    Node* button = findButton(tag);
    if (!button) return false;
    tap(centreOf(button));
    return true;
}

bool Runner::hold(int tag, double seconds) {
    Node* button = findButton(tag);
    if (!button) return false;
    // Taken before any frame runs, since the game may move or free the button during the hold.
    const Vec2 p = centreOf(button);
    touchDown(p);
    runSeconds(seconds);
    touchUp(p);
    frame();
    return true;
}

}  // namespace eng::headless
