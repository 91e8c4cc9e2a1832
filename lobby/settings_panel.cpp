/*
 * Builds the settings panel as a hidden layer and flips it between shown and hidden. The open
 * state lives in the profile under isopen, not in the layer, so build and toggle must keep
 * visibility and that flag in step.
 */
#include "lobby/settings_panel.h"

#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/welcome.h"
#include "lobby/lobby_ui.h"

namespace lobby {

SettingsPanel* SettingsPanel::create(const DesignFrame& f, const eng::MenuCallback& callback) {
    auto* panel = eng::createWithInit<SettingsPanel>();
    if (!panel || !panel->build(f, callback)) return nullptr;
    return panel;
}

bool SettingsPanel::build(const DesignFrame& f, const eng::MenuCallback& callback) {
    // Without the tree button the bar is shorter and the panel sits further left.
    const float dx = Welcome::YaoQianShuOpen ? 0 : -47;
    if (!addSprite(this, f, "slot/public/bg_setting_popup.png", 630 + dx, 382, 1)) return false;

    // The two pictures carry no callback of their own; the toggle that holds them reports the
    // touch under kSoundTag.
    eng::MenuItemImage* on =
        eng::MenuItemImage::create("slot/public/btn_sound.png", "slot/public/btn_sound_press.png", nullptr);
    eng::MenuItemImage* off = eng::MenuItemImage::create("slot/public/btn_sound_closed.png",
                                                         "slot/public/btn_sound_closed_press.png", nullptr);
    if (!on || !off) return false;
    sound_ = eng::MenuItemToggle::createWithCallback(callback, on, off);
    sound_->setTag(kSoundTag);
    sound_->setPosition(f.at(592 + dx, 378));
    f.fit(sound_);
    // Index 0 is the first picture, sound on. A profile without isplay shows sound off.
    sound_->setSelectedIndex(eng::UserDefault::instance().getBoolForKey(keys::isplay, false) ? 0 : 1);

    eng::Menu* menu = makeMenu(
        f,
        {{"slot/public/btn_personal.png", "slot/public/btn_personal_press.png", kPersonalTag, 512 + dx, 378},
         {"slot/public/btn_helpnew.png", "slot/public/btn_helpnew_press.png", kHelpTag, 672 + dx, 378},
         {"slot/public/btn_feedback.png", "slot/public/btn_feedback_press.png", kFeedbackTag, 752 + dx, 378}},
        callback);
    if (!menu) return false;
    menu->addChild(sound_);
    addChild(menu, 2);

    // The stored flag is reset together with the visibility: a true left from an earlier scene
    // would make the first toggle hide a panel that is already hidden.
    setVisible(false);
    auto& store = eng::UserDefault::instance();
    store.setBoolForKey(keys::isopen, false);
    store.flush();
    return true;
}

void SettingsPanel::toggle() {
    auto& store = eng::UserDefault::instance();
    // The new state is the opposite of the stored one, and a missing key counts as closed, so the
    // first press opens.
    const bool open = !store.getBoolForKey(keys::isopen, false);
    setVisible(open);
    store.setBoolForKey(keys::isopen, open);
    store.flush();
}

}  // namespace lobby
