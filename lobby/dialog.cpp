/*
 * Builds a popup from a centred backdrop and a panel placed and scaled by the caller, adds it to
 * the scene and returns it for its content.
 */
#include "lobby/dialog.h"

#include "lobby/lobby_ui.h"

namespace lobby {

PopupLayer* openDialog(eng::Node* scene, const DesignFrame& f, float x, float top, float kx, float ky) {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    if (!popup) return nullptr;
    addSprite(popup, f, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2, 0);
    addSprite(popup, f, "slot/public/bg_popup.png", x, top, 1, kx, ky);
    scene->addChild(popup, 5);
    return popup;
}

}  // namespace lobby
