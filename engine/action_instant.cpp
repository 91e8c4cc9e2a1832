/*
 * Carries out the effects of the instant actions; execute() may use target_ unchecked because
 * ActionInstant::stepTo() returns early without one.
 */
#include "engine/action_instant.h"

#include "engine/node.h"

namespace eng {

void CallFunc::execute() {
    if (fn_) fn_();
}

void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

void Show::execute() {
    target_->setVisible(true);
}

FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

void Hide::execute() {
    target_->setVisible(false);
}

void RemoveSelf::execute() {
    target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
