// The Lucky Goddess prop on the machine: its area, the charge shown by the
// mask, charging from coins bet, and spending a charge on a run.
#include "engine/action_interval.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/game.h"

namespace {

constexpr int kFullCharge = 3;

// The mask covers the missing part of the charge.
float maskFor(int charge) {
    if (charge >= kFullCharge) return 0;
    return charge == 2 ? 34.0f : charge == 1 ? 67.0f : 100.0f;
}

}  // namespace

void Game::buildPropArea() {
    addSprite(this, "slot/props/bg_props.png", 110, 345, 0, 1.046f, 1);
    addSprite(this, "slot/props/words_props.png", 40, 344, 0);
    for (float x : {72.0f, 120.0f, 168.0f}) addSprite(this, "slot/props/bg_props_notch.png", x, 342, 0);
    addButton(rechargeMenu_, "slot/props/icon_props_nvshen.png", "", kPropTag, 72, 342, 0.5f);

    propMask_ = layout().bar(this, "slot/props/mask_props.png", 72, 342, 3, {0.5f, 1.0f}, {0.0f, 1.0f});
    propFlash_ = addSprite(this, "slot/props/flash_props.png", 72, 342, 4);

    apply(machine_->chargePropAtStart());
}

void Game::showPropCharge(int charge, bool animate) {
    if (!propMask_) return;
    if (animate) {
        propMask_->runAction(eng::ProgressTo::create(0.1f, maskFor(charge)));
    } else {
        propMask_->setPercentage(maskFor(charge));
    }
    propFlash_->setVisible(charge >= kFullCharge);
}
