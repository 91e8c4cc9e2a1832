#pragma once
// Building blocks the lobby scenes lay out with: pictures, labels and menus
// of image buttons in the design frame, and the lobby's music rule.
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/design.h"

namespace lobby {

// A picture at (x, top d), scaled by the frame times (fx, fy); nullptr (and a
// log line) when the picture is missing.
eng::Sprite* addSprite(eng::Node* parent, const DesignFrame& f, const std::string& path, float x, float top,
                       int z, float fx = 1, float fy = 1);

// Pictures centred across the frame with their top (bottom) edge on the frame's.
eng::Sprite* addTopAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z);
eng::Sprite* addBottomAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z);

// An "Arial" label at (x, top d) with the given anchor, scaled by the frame.
eng::LabelTTF* addLabel(eng::Node* parent, const DesignFrame& f, const std::string& text, float size,
                        const eng::Color3B& color, float x, float top, int z,
                        const eng::Vec2& anchor = {0.5f, 0.5f});
inline const eng::Vec2 kLeftMiddle{0.0f, 0.5f};

// A level bar of `picture` at (x, top d) filling from the left: full at
// first, then moved to `percent` in 0.1 s. false when the picture is missing.
bool addLevelBar(eng::Node* parent, const DesignFrame& f, const std::string& picture, float x, float top,
                 int z, float percent);

// One image button of a menu laid out at the origin.
struct ImageButton {
    const char* normal;
    const char* pressed;
    int tag;
    float x;
    float top;
};

// A menu at the origin holding one button per entry; nullptr when a picture is missing.
eng::Menu* makeMenu(const DesignFrame& f, const std::vector<ImageButton>& buttons,
                    const eng::MenuCallback& callback);

// Scene creation: the lobby music starts unless it plays already or the
// player turned sound off ("isplay", true when never set).
void startLobbyMusic();

// The sound toggle: music off and "isplay" false when it was on (false when
// never set), else music on and "isplay" true; flushed.
void toggleSound();

}  // namespace lobby
