/*
 * Builds two popups on a shared panel: the news with a close button, and the update offer with a
 * close and an accept button. Both make their menu first and then the panel, and return nullptr if
 * either fails. Presses go to the caller's callback, which tells the buttons apart by tag; nothing
 * here closes a popup.
 */
#include "lobby/announcement.h"

#include "frame/text_table.h"
#include "lobby/dialog.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

constexpr eng::Color3B kBrown{88, 44, 0};
constexpr float kCentre = DesignFrame::kWidth / 2;
// The news wraps inside the panel (x 146 to 654) with the same margin each side.
constexpr float kNewsLeft = 160;
// The text ends at 160 + 480 = 640, which leaves 14 units to the panel's edge at 654, as between
// 146 and 160.
constexpr float kNewsWidth = 480;

// The popup of both dialogs: the big panel and a title picture.
PopupLayer* openNotice(eng::Node* scene, const DesignFrame& f, const char* title) {
    PopupLayer* popup = openDialog(scene, f, kCentre, DesignFrame::kHeight / 2, 0.94f, 0.83f);
    if (popup) addSprite(popup, f, title, kCentre, 136, 2);
    return popup;
}

}  // namespace

PopupLayer* openAnnouncement(eng::Node* scene, const DesignFrame& f, const std::string& text,
                             const eng::MenuCallback& onClose) {
    eng::Menu* menu = makeMenu(
        f, {{"slot/public/btn_close.png", "slot/public/btn_close.png", kAnnouncementCloseTag, 639, 133}},
        onClose);
    // Checked before the panel is opened, so a failed menu leaves the scene without a popup that
    // can't be closed.
    if (!menu) return nullptr;
    PopupLayer* popup = openNotice(scene, f, "slot/main/words_latestnews.png");
    if (!popup) return nullptr;
    popup->addChild(menu, 2);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 20, eng::Size(kNewsWidth, 200),
                                                 eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setShrinkToFit(ui::kSmallestText);
    label->setColor(kBrown);
    label->setAnchorPoint(kLeftMiddle);
    // With the anchor at the left middle, x is where the lines begin and y is the centre of the
    // text box.
    label->setPosition(kNewsLeft * f.sx, f.H / 2);
    f.fit(label);
    popup->addChild(label, 2);
    return popup;
}

PopupLayer* openUpdatePrompt(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& callback) {
    eng::Menu* menu = makeMenu(
        f,
        {{"slot/public/btn_close.png", "slot/public/btn_close.png", kUpdateCloseTag, 639, 133},
         {"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kUpdateNowTag, kCentre, 310}},
        callback);
    if (!menu) return nullptr;
    PopupLayer* popup = openNotice(scene, f, "slot/main/words_upgrade.png");
    if (!popup) return nullptr;
    addLabel(popup, f, TextTable::text("Updatetitle"), 20, kBrown, kCentre, 206, 2);
    popup->addChild(menu, 2);
    // The caption is a separate picture at the button's own position, one layer above the menu so
    // the button doesn't cover it.
    addSprite(popup, f, "slot/main/words_upgradenow.png", kCentre, 310, 3);
    return popup;
}

}  // namespace lobby
