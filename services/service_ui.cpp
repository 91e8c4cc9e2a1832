/*
 * Adds the pictures the service screens share at design coordinates and slides the tab highlight
 * sideways.
 */
#include "services/service_ui.h"

#include "engine/action_interval.h"

namespace services {

bool buildScreen(eng::Node* layer, const DesignFrame& f, const std::string& title) {
    return ui::addSprite(layer, f, "slot/public/bg_brown.jpg", DesignFrame::kWidth / 2,
                         DesignFrame::kHeight / 2, 0) &&
           ui::addTopAligned(layer, f, "slot/public/bg_topbar.png", 0) &&
           ui::addSprite(layer, f, title, DesignFrame::kWidth / 2, 36, 1);
}

eng::Sprite* addTabHighlight(eng::Node* layer, const DesignFrame& f, float x, float top) {
    return ui::addSprite(layer, f, "slot/public/btn_bg_press.png", x, top, 1);
}

void slideHighlight(eng::Sprite* highlight, const DesignFrame& f, float x) {
    if (!highlight) return;
    // A tap during a running slide would otherwise leave two moves pulling at the sprite. Only x
    // is scaled, since the sprite's own y is already in screen units.
    highlight->stopAllActions();
    highlight->runAction(eng::MoveTo::create(0.1f, {x * f.sx, highlight->getPositionY()}));
}

}  // namespace services
