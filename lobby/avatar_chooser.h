#pragma once
// The player information's avatar chooser: the eight head pictures as
// buttons (tags 6–13), a marker on the chosen one and the confirm button (tag 14).
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/design.h"
#include "frame/popup_layer.h"

namespace lobby {

class AvatarChooser {
  public:
    static constexpr int kFirstTag = 6;
    static constexpr int kLastTag = 13;
    static constexpr int kConfirmTag = 14;

    // Opens over `scene` at z 5 with the marker on `headnumber` (on the first
    // picture when it is not 1–8); false when it cannot be made.
    bool open(eng::Node* scene, const DesignFrame& f, int headnumber, const eng::MenuCallback& callback);
    void close();
    bool isOpen() const { return popup_ != nullptr; }
    // The marker onto picture `headnumber` (1–8).
    void mark(int headnumber);

  private:
    DesignFrame f_;
    PopupLayer* popup_ = nullptr;
    eng::Sprite* marker_ = nullptr;
};

}  // namespace lobby
