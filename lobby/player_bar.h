#pragma once
// The room hall's top bar: head picture, name, level with its progress bar,
// coins and diamonds. A touch along it opens the player information.
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "frame/design.h"
#include "frame/scene_ui.h"

namespace lobby {

using ui::headPicture;

struct PlayerInfo {
    int level = 0;
    float percent = 0;  // of the level bar
    std::string name;
    std::string coins;
    std::string diamonds;
    int head = 0;
};

class PlayerBar {
  public:
    // The bar in `parent`; false when a picture is missing.
    bool build(eng::Node* parent, const DesignFrame& f, const PlayerInfo& player);
    // A touch ending at p (window pixels) is on the bar: right of the head
    // picture's left edge, left of 600, and within the head's height.
    bool hits(const eng::Vec2& p) const;
    void showCoins(const std::string& coins) { coins_->setString(coins); }

  private:
    DesignFrame f_;
    eng::Sprite* head_ = nullptr;
    eng::LabelTTF* coins_ = nullptr;
};

}  // namespace lobby
