#pragma once
// The lobby's dialogs: a modal popup over the scene with the black backdrop
// and the cream panel, into which each dialog puts its own content.
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

// Adds to `scene` at z 5 a popup holding "slot/public/bg_black.png" at the
// centre (z 0) and "slot/public/bg_popup.png" at (x, top d) scaled by
// (kx, ky) times the frame (z 1). nullptr when the popup cannot be made.
PopupLayer* openDialog(eng::Node* scene, const DesignFrame& f, float x, float top, float kx, float ky);

}  // namespace lobby
