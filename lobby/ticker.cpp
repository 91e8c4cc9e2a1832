#include "lobby/ticker.h"

#include <cmath>

#include "engine/action.h"
#include "engine/action_interval.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

// The window of the broadcast bar, in design pixels.
constexpr float kWindow = 464;

}  // namespace

void Ticker::build(eng::Node* parent, const DesignFrame& f, const std::string& text) {
    f_ = f;
    // The line shows only through the bar's window.
    eng::Node* window = eng::Node::create();
    window->setClipRect(eng::Rect(f.W / 2 - 214 * f.sx, f.H - 128 * f.sy, kWindow * f.sx, 30 * f.sy));
    parent->addChild(window, 2);
    label_ = addLabel(window, f, text, 18, eng::Color3B(225, 213, 14), 0, 113, 2, kLeftMiddle);
    label_->setPositionX(startX());
    eng::TintBy* pulse = eng::TintBy::create(3, 0, 0, 255);
    label_->runAction(eng::RepeatForever::create(eng::Sequence::create(pulse, pulse->reverse())));
}

float Ticker::startX() const {
    return f_.W / 2 - 200 * f_.sx;
}

void Ticker::step() {
    const float width = label_->getContentSize().width * f_.sx;
    if (width <= kWindow * f_.sx) return;
    const float x = std::trunc(label_->getPositionX()) - 1;
    // Back to the start once the line's right end reaches W/2 + 250·sx.
    if (x <= f_.W / 2 - 214 * f_.sx - (width - kWindow * f_.sx)) {
        label_->setPositionX(std::trunc(startX()));
    } else {
        label_->setPositionX(x);
    }
}

void Ticker::show(const std::string& text) {
    label_->setString(text);
    label_->setPositionX(startX());
}

}  // namespace lobby
