#pragma once
// Menus of buttons: a menu takes single touches at priority -128 and
// swallows them; a press on an item selects it, and releasing it still inside
// activates it.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace eng {

constexpr int kMenuHandlerPriority = -128;

using MenuCallback = std::function<void(Ref* sender)>;

// Binds a member function as a menu call-back: menuSelector(this, &Game::menuCallback).
template <class T>
MenuCallback menuSelector(T* object, void (T::*method)(Ref*)) {
    return [object, method](Ref* sender) { (object->*method)(sender); };
}

class MenuItem : public Node {
  public:
    ~MenuItem() override;

    // Runs the call-back with this item as sender (when enabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // The item's rectangle in its parent's space.
    Rect rect() const { return boundingBox(); }

  protected:
    bool initWithCallback(MenuCallback callback);

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Shows one of three nodes: normal, selected (while pressed) and disabled.
// A missing selected or disabled node leaves the normal one shown.
class MenuItemSprite : public MenuItem {
  public:
    // nullptr without a normal node.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    // The normal image's description.
    std::string describe() const override;

  protected:
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

  private:
    void updateImages();

    Node* normal_ = nullptr;  // children
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// A MenuItemSprite of picture files.
class MenuItemImage : public MenuItemSprite {
  public:
    // nullptr when the normal picture is missing; a missing selected or
    // disabled picture is left out.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, MenuCallback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 MenuCallback callback) {
        return create(normal, selected, std::string(), std::move(callback));
    }
};

// Cycles through its sub-items on each activation, then calls back.
class MenuItemToggle : public MenuItem {
  public:
    // nullptr without sub-items; nullptr entries are skipped.
    static MenuItemToggle* create(MenuCallback callback, const std::vector<MenuItem*>& items);
    template <class... I>
    static MenuItemToggle* createWithCallback(MenuCallback callback, MenuItem* first, I... rest) {
        return create(std::move(callback), std::vector<MenuItem*>{first, rest...});
    }
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }
    MenuItem* getSelectedItem() const { return items_[index_]; }
    unsigned getSelectedIndex() const { return index_; }
    // Shows that sub-item (ignored when out of range); no call-back.
    void setSelectedIndex(unsigned index);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    std::string describe() const override { return getSelectedItem()->describe(); }

  private:
    static constexpr int kCurrentItemTag = 0x70661e;

    std::vector<MenuItem*> items_;  // retained; the selected one is also the child
    unsigned index_ = 0;
};

class Menu : public Layer {
  public:
    static Menu* create(const std::vector<MenuItem*>& items);
    template <class... I>
    static Menu* create(MenuItem* first, I... rest) {
        return create(std::vector<MenuItem*>{first, rest...});
    }
    static Menu* create() { return create(std::vector<MenuItem*>{}); }

    bool init() override;
    void registerWithTouchDispatcher() override;
    void onExit() override;

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    // The topmost visible, enabled item under a window point; nullptr if none.
    MenuItem* itemAt(const Vec2& worldPoint) const;

  private:
    void track(MenuItem* item);

    bool enabled_ = true;
    MenuItem* tracked_ = nullptr;  // the pressed item under the finger; retained
    bool tracking_ = false;
};

}  // namespace eng
