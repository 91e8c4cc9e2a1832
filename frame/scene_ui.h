#pragma once
// Building blocks the scenes lay out with: pictures, labels and menus of
// image buttons in the design frame.
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace ui {

// The head picture stored as "headnumber" 1–8; any other number shows the first.
const char* headPicture(int headnumber);
bool isHeadNumber(int headnumber);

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
// The smallest size a box of the host's or the player's words shrinks them to
// (names, activities, chat, news): their length is theirs to choose.
inline constexpr float kSmallestText = 11;

// One image button of a menu laid out at the origin.
struct ImageButton {
    const char* normal;
    const char* pressed;
    int tag;
    float x;
    float top;
};

// An image button at its place; nullptr (and a log line) when its normal picture is missing.
eng::MenuItemImage* makeButton(const DesignFrame& f, const ImageButton& button,
                               const eng::MenuCallback& callback);

// A menu at the origin holding one button per entry; nullptr when a picture is missing.
eng::Menu* makeMenu(const DesignFrame& f, const std::vector<ImageButton>& buttons,
                    const eng::MenuCallback& callback);

// Adds to `scene` at z 5 a popup holding "slot/public/bg_black.png" at the
// centre (z 0) and "slot/public/bg_popup.png" at (x, top d) scaled by
// (kx, ky) times the frame (z 1). nullptr when the popup cannot be made.
PopupLayer* openDialog(eng::Node* scene, const DesignFrame& f, float x, float top, float kx, float ky);

}  // namespace ui
