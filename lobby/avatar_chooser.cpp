/*
 * Shows eight head pictures to choose from, with a marker on the current one and a confirm button.
 * Opening builds the popup and places the marker; presses go to the caller's callback, which can
 * move the marker with mark() and end the dialog with close().
 */
#include "lobby/avatar_chooser.h"

#include <vector>

#include "frame/text_table.h"
#include "lobby/lobby_ui.h"
#include "lobby/player_bar.h"

namespace lobby {
namespace {

constexpr float kCentre = DesignFrame::kWidth / 2;

// Picture n (1–8): female ones on the upper row, male ones below, two a column.
eng::Vec2 placeOf(int headnumber) {
    // Odd numbers land on the upper row and even ones below: 1 is at (264, 184), 2 at (264, 274)
    // and 8 at (534, 274).
    const int i = headnumber - 1;
    return {264.0f + 90.0f * static_cast<float>(i / 2), i % 2 == 0 ? 184.0f : 274.0f};
}

}  // namespace

bool AvatarChooser::open(eng::Node* scene, const DesignFrame& f, int headnumber,
                         const eng::MenuCallback& callback) {
    // Kept because mark() converts positions with it after open() has returned.
    f_ = f;
    std::vector<ImageButton> buttons;
    for (int n = 1; n <= 8; ++n) {
        const eng::Vec2 at = placeOf(n);
        // Tags run on from kFirstTag, so a press on picture n arrives as kFirstTag + n - 1.
        buttons.push_back({headPicture(n), headPicture(n), kFirstTag + n - 1, at.x, at.y});
    }
    buttons.push_back(
        {"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kConfirmTag, kCentre, 352});
    eng::Menu* menu = makeMenu(f, buttons, callback);
    popup_ = menu ? PopupLayer::create("slot/public/transparent.png") : nullptr;
    if (!popup_) return false;
    scene->addChild(popup_, 5);
    addSprite(popup_, f, "slot/public/bg_black.png", kCentre, DesignFrame::kHeight / 2, 0);
    addSprite(popup_, f, "slot/public/bg_popup.png", kCentre, DesignFrame::kHeight / 2, 1, 0.83f, 0.9f);
    addLabel(popup_, f, TextTable::text("Choosehead"), 22, eng::Color3B(128, 78, 18), kCentre, 120, 2);
    popup_->addChild(menu, 2);
    addSprite(popup_, f, "slot/public/words_sure.png", kCentre, 352, 3);
    marker_ = addSprite(popup_, f, "slot/info/select_avatar.png", 0, 0, 3);
    // A number outside 1 to 8 starts on picture 1.
    mark(headnumber >= 1 && headnumber <= 8 ? headnumber : 1);
    return true;
}

void AvatarChooser::mark(int headnumber) {
    if (!marker_ || headnumber < 1 || headnumber > 8) return;
    const eng::Vec2 at = placeOf(headnumber);
    marker_->setPosition(f_.at(at.x, at.y));
}

void AvatarChooser::close() {
    if (popup_) popup_->removeFromParent();
    popup_ = nullptr;
    // The marker is a child of the popup, so its pointer is dropped too; mark() then does nothing
    // until the next open().
    marker_ = nullptr;
}

}  // namespace lobby
