#pragma once
// The modal layer under every dialog, guide and full-screen effect: it claims
// every touch at the menus' priority, so the scene below receives nothing
// while the menus inside it still work.
#include <string>

#include "engine/scene.h"

namespace eng {
class Menu;
class Sprite;
class Scale9Sprite;
class Touch;
}  // namespace eng

class PopupLayer : public eng::Layer {
  public:
    static constexpr int kTouchPriority = -128;

    // A popup with `image` as its background; nullptr when initialisation fails.
    static PopupLayer* create(const std::string& image);
    bool init() override;
    ~PopupLayer() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    // Retain the new value, release the old one; the same object again does nothing.
    void setMenuButton(eng::Menu* menu);
    void setSpriteBackGround(eng::Sprite* sprite);
    void setSprite9BackGround(eng::Scale9Sprite* sprite);
    eng::Menu* getMenuButton() const { return menuButton_; }
    eng::Sprite* getSpriteBackGround() const { return spriteBackGround_; }
    eng::Scale9Sprite* getSprite9BackGround() const { return sprite9BackGround_; }

  protected:
    PopupLayer() = default;

  private:
    eng::Menu* menuButton_ = nullptr;
    eng::Sprite* spriteBackGround_ = nullptr;
    eng::Scale9Sprite* sprite9BackGround_ = nullptr;
};
