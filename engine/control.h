#pragma once
// Controls: touch-driven widgets sending control events to their targets.
// A control takes single touches at its own priority (0 unless set) and
// swallows those it claims; a disabled or hidden control takes none.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scale9.h"
#include "engine/scene.h"

namespace eng {

enum class ControlEvent : unsigned {
    TouchDown = 1 << 0,
    DragInside = 1 << 1,
    DragOutside = 1 << 2,
    DragEnter = 1 << 3,
    DragExit = 1 << 4,
    TouchUpInside = 1 << 5,
    TouchUpOutside = 1 << 6,
    TouchCancel = 1 << 7,
    ValueChanged = 1 << 8,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent e) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(e)) != 0;
}

enum class ControlState { Normal, Highlighted, Disabled, Selected };

using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;

class Control : public Layer {
  public:
    bool init() override;
    void registerWithTouchDispatcher() override;

    // Runs `handler` for each of the given events.
    void addTargetWithActionForControlEvents(ControlHandler handler, ControlEvent events);
    template <class T>
    void addTargetWithActionForControlEvents(T* object, void (T::*method)(Ref*, ControlEvent),
                                             ControlEvent events) {
        addTargetWithActionForControlEvents(
            [object, method](Ref* s, ControlEvent e) { (object->*method)(s, e); }, events);
    }
    void sendActionsForControlEvents(ControlEvent events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Highlighted (also while disabled: a locked button can be shown
    // pressed), else disabled, else selected, else normal.
    ControlState getState() const;

    // The touch falls inside the control's bounding box.
    bool isTouchInside(const Touch* touch) const;

  protected:
    // The state's look changed.
    virtual void needsLayout() {}

  private:
    std::vector<std::pair<ControlEvent, ControlHandler>> handlers_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

// A button with a background (scale-9) and an optional title node per state.
// A state without its own background or title uses the normal one.
class ControlButton : public Control {
  public:
    static ControlButton* create(Scale9Sprite* background) { return create(nullptr, background); }
    // nullptr without a background.
    static ControlButton* create(Node* title, Scale9Sprite* background);
    ~ControlButton() override;

    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    void setTitleLabelForState(Node* title, ControlState state);
    Node* getTitleLabelForState(ControlState state) const;

    // Fixed size of the button; zero: the background's own size.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    // When set, the background is fitted around the title with margins.
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return adjustBackground_; }
    // Grows to 1.1 while highlighted (on by default).
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    void setMargins(float horizontal, float vertical);

    void setHighlighted(bool highlighted) override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

    std::string describe() const override;

  protected:
    void needsLayout() override;

  private:
    template <class T>
    T* forState(const std::map<ControlState, T*>& table, ControlState state) const;
    template <class T>
    void setForState(std::map<ControlState, T*>& table, T* node, ControlState state);

    std::map<ControlState, Scale9Sprite*> backgrounds_;  // children
    std::map<ControlState, Node*> titles_;               // children
    Size preferredSize_;
    bool adjustBackground_ = true;
    bool zoomOnTouchDown_ = true;
    float marginH_ = 24;
    float marginV_ = 12;
    bool pushed_ = false;
};

}  // namespace eng
