#pragma once
// What the four service screens share: the brown screen with its top bar and
// title, the back button, and the tab highlight that slides under a tab.
#include <string>

#include "engine/sprite.h"
#include "frame/design.h"
#include "frame/scene_ui.h"

namespace services {

inline constexpr int kBackTag = 1;
// The back button at its place (tag 1) for a screen's menu.
inline constexpr ui::ImageButton kBackButton{"slot/public/btn_back.png", "slot/public/btn_back_press.png",
                                             kBackTag, 73, 34};

// The background, the top bar and the title picture 36 below the top; false
// when a picture is missing.
bool buildScreen(eng::Node* layer, const DesignFrame& f, const std::string& title);

// The tab highlight "slot/public/btn_bg_press.png" at (x, top d), and its
// 0.1 s slide to another tab.
eng::Sprite* addTabHighlight(eng::Node* layer, const DesignFrame& f, float x, float top);
void slideHighlight(eng::Sprite* highlight, const DesignFrame& f, float x);

}  // namespace services
