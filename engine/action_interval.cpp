/*
 * Changes a node's properties along with an action's progress. startWithTarget() calls its base
 * first, which sets target_, and then records the node's value at that moment. update(t) computes
 * the new value from that start and t, not from the last frame, so t = 1 gives the full change
 * whatever steps came before. MoveTo, JumpTo and SkewTo derive their delta from the recorded
 * start, so a restart adapts to where the node is then.
 */
#include "engine/action_interval.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to nearest and limits to 0..255 before narrowing, so 260.4 becomes 255 rather than
// wrapping.
std::uint8_t clampByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    target_->setPosition(start_ + delta_ * t);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which has just set start_.
    delta_ = end_ - start_;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    // Whole arcs end on the straight line, so the last frame lands exactly.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // A parabola: 0 at phase 0 and 1, height_ at 0.5. With 2 jumps, t = 0.25 gives phase 0.5, the
    // top of the first arc.
    const float arc = t >= 1 ? 0 : height_ * 4 * phase * (1 - phase);
    target_->setPosition(start_ + delta_ * t + Vec2(0, arc));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Worked out anew on each start: from scale 3, factor 2 ends at 6.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

FiniteTimeAction* ScaleBy::reverse() const {
    // A factor of 0 has no inverse.
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, turned into +20 below, so the node ends at 370, the
    // same direction as 10.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
}

void SkewBy::update(float t) {
    target_->setSkewX(startX_ + deltaX_ * t);
    target_->setSkewY(startY_ + deltaY_ * t);
}

void SkewTo::startWithTarget(Node* target) {
    SkewBy::startWithTarget(target);
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Must come before the base call clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    // Zero times would divide by zero below; at the end stop() sets the final visibility.
    if (times_ == 0 || t >= 1) return;
    // Each cycle: hidden for its first half, shown for the second.
    const float slice = 1.0f / static_cast<float>(times_);
    // 2 times gives slices of 0.5: t = 0.1 is hidden, 0.3 shown, 0.6 hidden again.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(Color3B(clampByte(lerp(from_.r, to_.r, t)), clampByte(lerp(from_.g, to_.g, t)),
                              clampByte(lerp(from_.b, to_.b, t))));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t) {
    auto channel = [t](std::uint8_t from, int delta) {
        // From 200 with delta 100, t = 0.5 gives 250 and t = 0.75 gives 275, held at 255.
        return clampByte(from + static_cast<float>(delta) * t);
    };
    target_->setColor(Color3B(channel(from_.r, dr_), channel(from_.g, dg_), channel(from_.b, db_)));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(clampByte(lerp(from_, to_, t)));
}

FiniteTimeAction* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

void OrbitCamera::update(float t) {
    target_->setOrbit({from_.radius + delta_.radius * t, from_.angleZ + delta_.angleZ * t,
                       from_.angleX + delta_.angleX * t});
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null when the node is no ProgressTarget; update() then does nothing.
    progress_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t) {
    if (progress_) progress_->setPercentage(lerp(from_, to_, t));
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Needs progress_ from the base call; replaces the 0 given to the constructor.
    if (progress_) from_ = progress_->getPercentage();
}

}  // namespace eng
