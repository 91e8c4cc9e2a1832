#pragma once
// The lobby's music rule, beside the scenes' layout building blocks.
#include "frame/scene_ui.h"

namespace lobby {

// The design-frame building blocks every scene uses.
using ui::addBottomAligned;
using ui::addLabel;
using ui::addSprite;
using ui::addTopAligned;
using ui::ImageButton;
using ui::kLeftMiddle;
using ui::makeMenu;

// A level bar of `picture` at (x, top d) filling from the left: full at
// first, then moved to `percent` in 0.1 s. false when the picture is missing.
bool addLevelBar(eng::Node* parent, const DesignFrame& f, const std::string& picture, float x, float top,
                 int z, float percent);

// Scene creation: the lobby music starts unless it plays already or the
// player turned sound off ("isplay", true when never set).
void startLobbyMusic();

// The sound toggle: music off and "isplay" false when it was on (false when
// never set), else music on and "isplay" true; flushed.
void toggleSound();

}  // namespace lobby
