/*
 * Works out which rectangle of a sprite is visible at a given percentage. The setters clamp their
 * input, so barRect() can rely on a percentage in [0, 100] and on midpoint and rates in [0, 1]; it
 * turns these into one span per axis and scales the spans by the content size taken from the
 * sprite.
 */
#include "engine/progress.h"

#include <algorithm>
#include <utility>

#include "engine/sprite.h"

namespace eng {
namespace {

Vec2 clamp01(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// The shown span on one axis: `extent` wide around `mid`, pushed back inside [0, 1].
std::pair<float, float> span(float mid, float extent) {
    float low = mid - extent / 2;
    float high = mid + extent / 2;
    // The overshoot moves to the other edge, so the width stays: mid 0 and extent 0.4 give -0.2 to
    // 0.2, then 0 to 0.4.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    return {std::max(low, 0.0f), high};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith(new ProgressTimer(),
                      [&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init() || !sprite) return false;
    sprite->retain();
    sprite_ = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

ProgressTimer::~ProgressTimer() {
    // Null when initWithSprite() failed, as createWith() then deletes the timer.
    if (sprite_) sprite_->release();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = clamp01(rate);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// With midpoint (0, 0.5), rate (1, 0) and 25 percent, a 200 by 50 sprite shows x 0 to 50 at full
// height.
Rect ProgressTimer::barRect() const {
    const float alpha = percentage_ / 100;
    // An axis that does not change shows its full extent.
    auto [x0, x1] = span(midpoint_.x, 1 - barChangeRate_.x + alpha * barChangeRate_.x);
    auto [y0, y1] = span(midpoint_.y, 1 - barChangeRate_.y + alpha * barChangeRate_.y);
    const Size& size = getContentSize();
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

std::string ProgressTimer::describe() const {
    return sprite_->describe();
}

}  // namespace eng
