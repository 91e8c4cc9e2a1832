#pragma once
// The settings panel of the main menu and the room hall: a hidden child layer
// with the personal, sound, help and feedback buttons, opened and closed by
// the settings button. Its buttons report to the scene's button handler.
#include "engine/menu.h"
#include "engine/scene.h"
#include "frame/design.h"

namespace lobby {

class SettingsPanel : public eng::Layer {
  public:
    static constexpr int kPersonalTag = 16;
    static constexpr int kSoundTag = 6;
    static constexpr int kHelpTag = 5;
    static constexpr int kFeedbackTag = 15;

    // Hidden, with "isopen" stored false; nullptr when a picture is missing.
    static SettingsPanel* create(const DesignFrame& f, const eng::MenuCallback& callback);

    // The settings button: shows the panel when "isopen" is false, hides it
    // otherwise, and stores the new state.
    void toggle();

  private:
    bool build(const DesignFrame& f, const eng::MenuCallback& callback);

    eng::MenuItemToggle* sound_ = nullptr;
};

}  // namespace lobby
