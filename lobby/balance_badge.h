#pragma once
// The player's coins in the main menu's corner. The wallet is read twice a
// second, so the badge follows whatever pays (the sign-in, the tree); coins
// that come in show beside it as "+N" for a moment.
#include <cstdint>

#include "engine/label.h"
#include "frame/design.h"

namespace lobby {

class BalanceBadge {
  public:
    // Onto `scene` at z; false when a picture is missing. The scene runs the
    // badge's timer, so the badge lives as long as the scene's layer.
    bool build(eng::Node* scene, const DesignFrame& f, int z);

  private:
    void refresh();

    eng::Node* scene_ = nullptr;
    DesignFrame f_;
    int z_ = 0;
    eng::LabelTTF* label_ = nullptr;
    std::int64_t shown_ = 0;
};

}  // namespace lobby
