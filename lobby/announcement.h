#pragma once
// The main menu's announcement popup and its update prompt.
#include <string>

#include "engine/menu.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

constexpr int kAnnouncementCloseTag = 20;
constexpr int kUpdateCloseTag = 21;
constexpr int kUpdateNowTag = 22;

// The latest news with `text`, its close button (tag 20) reporting to `onClose`.
// nullptr when the dialog or its close button cannot be made: a popup
// without a way out would lock the scene.
PopupLayer* openAnnouncement(eng::Node* scene, const DesignFrame& f, const std::string& text,
                             const eng::MenuCallback& onClose);

// The update offer: close (tag 21) and update now (tag 22) report to `callback`.
PopupLayer* openUpdatePrompt(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& callback);

}  // namespace lobby
