/*
 * Turns touches into control events and keeps a button's look in step with its state. The touch
 * call-backs update the pushed and highlighted flags, then send events to the registered handlers.
 * Every state setter calls needsLayout(), which in a button picks the background and title for the
 * current state and sizes the button around them. Handlers run after the flags are set, so they
 * see the new state.
 */
#include "engine/control.h"

#include <algorithm>

#include "engine/action_interval.h"

namespace eng {
namespace {

// Marks the zoom so that setHighlighted() can find and stop the one before it.
constexpr int kZoomActionTag = 0xC0B0;

}  // namespace

// --- Control ---

bool Control::init() {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({});
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void Control::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), true);
}

void Control::addTargetWithActionForControlEvents(ControlHandler handler, ControlEvent events) {
    // Empty handlers are dropped here, so sending can call each one unchecked.
    if (handler) handlers_.emplace_back(events, std::move(handler));
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // Keeps the control alive if a handler lets go of it.
    RefPtr<Ref> keep(this);
    // A copy: a handler may add handlers.
    const auto handlers = handlers_;
    // Goes through the events from the lowest bit up, so each handler gets one event per call. For
    // TouchDown | TouchUpInside (33) the handlers for 1 run first, then those for 32. ValueChanged
    // is the upper bound: an event with a higher bit would not be sent unless the bound moved too.
    for (unsigned bit = 1; bit <= static_cast<unsigned>(ControlEvent::ValueChanged); bit <<= 1) {
        const auto event = static_cast<ControlEvent>(bit);
        if (!hasEvent(events, event)) continue;
        for (const auto& [mask, handler] : handlers) {
            if (hasEvent(mask, event)) handler(this, event);
        }
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
}

ControlState Control::getState() const {
    // Tested first, so a control both highlighted and disabled shows the highlighted look.
    if (highlighted_) return ControlState::Highlighted;
    if (!enabled_) return ControlState::Disabled;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

bool Control::isTouchInside(const Touch* touch) const {
    // The bounding box is in the parent's coordinates, so the touch is converted to those and not
    // to the control's own.
    const Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(p);
}

// --- ControlButton ---

ControlButton* ControlButton::create(Node* title, Scale9Sprite* background) {
    if (!background) return nullptr;
    auto* button = new ControlButton();
    button->init();
    button->setBackgroundSpriteForState(background, ControlState::Normal);
    if (title) button->setTitleLabelForState(title, ControlState::Normal);
    return autoreleased(button);
}

ControlButton::~ControlButton() = default;

template <class T>
T* ControlButton::forState(const std::map<ControlState, T*>& table, ControlState state) const {
    auto it = table.find(state);
    // A state with no entry falls back to the normal one; the result is null only if that is
    // missing as well.
    if (it == table.end()) it = table.find(ControlState::Normal);
    return it == table.end() ? nullptr : it->second;
}

template <class T>
void ControlButton::setForState(std::map<ControlState, T*>& table, T* node, ControlState state) {
    auto it = table.find(state);
    if (it != table.end()) {
        // Removing and adding the same node again would needlessly detach it.
        if (it->second == node) return;
        removeChild(it->second, true);
        table.erase(it);
    }
    // A null node just clears the state, which then falls back to the normal entry.
    if (node) {
        node->setAnchorPoint({0.5f, 0.5f});
        addChild(node, 0);
        table[state] = node;
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    // Done before setForState(), whose layout reads the sprite's preferred size.
    if (sprite && preferredSize_.width > 0 && preferredSize_.height > 0)
        sprite->setPreferredSize(preferredSize_);
    setForState(backgrounds_, sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    return forState(backgrounds_, state);
}

void ControlButton::setTitleLabelForState(Node* title, ControlState state) {
    setForState(titles_, title, state);
}

Node* ControlButton::getTitleLabelForState(ControlState state) const {
    return forState(titles_, state);
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // A positive width and height fix the background's size; otherwise it is fitted around the
    // title.
    adjustBackground_ = size.width <= 0 || size.height <= 0;
    if (!adjustBackground_) {
        for (auto& [state, sprite] : backgrounds_) sprite->setPreferredSize(size);
    }
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    adjustBackground_ = adjust;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

// Shows the nodes chosen for the current state, hides the others and centres both in the button.
// With fitting on, a 100 x 20 title and margins of 24 and 12 give a background of 148 x 44, and
// the centre is (74, 22). Without a title the margins alone give 48 x 24.
void ControlButton::needsLayout() {
    Scale9Sprite* background = getBackgroundSpriteForState(getState());
    Node* title = getTitleLabelForState(getState());
    for (auto& [state, sprite] : backgrounds_) sprite->setVisible(sprite == background);
    for (auto& [state, node] : titles_) node->setVisible(node == title);
    const Size titleSize = title ? title->getContentSize() : Size();
    if (background) {
        background->setContentSize(adjustBackground_
                                       ? Size(titleSize.width + marginH_ * 2, titleSize.height + marginV_ * 2)
                                       : background->getPreferredSize());
    }
    const Size bgSize = background ? background->getContentSize() : Size();
    // The larger of the two in each direction, so a title wider than a fixed background still lies
    // within the button's content size.
    const Size size(std::max(titleSize.width, bgSize.width), std::max(titleSize.height, bgSize.height));
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    if (background) background->setPosition(centre);
    if (title) title->setPosition(centre);
}

void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    if (!zoomOnTouchDown_) return;
    // Two zooms at once would pull the scale towards different values, as when a quick tap ends
    // within the 0.05 s.
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.05f, highlighted ? 1.1f : 1.0f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

bool ControlButton::ccTouchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed.
    if (!isEnabled() || !isVisibleInTree() || !isTouchInside(touch)) return false;
    pushed_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::ccTouchMoved(Touch* touch) {
    // A button disabled or selected during the touch loses its highlight and sends no drag events.
    if (!isEnabled() || !pushed_ || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight doubles as the memory of whether the last move was inside. A finger sliding
    // off thus sends DragExit once, then DragOutside for each further move, and DragEnter when it
    // comes back.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::ccTouchEnded(Touch* touch) {
    // The flags are reset before sending, so a handler finds the button already released.
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                     : ControlEvent::TouchUpOutside);
}

void ControlButton::ccTouchCancelled(Touch*) {
    pushed_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void ControlButton::onExit() {
    // Once the button has left the scene, a late move of the old touch sends no drag events.
    pushed_ = false;
    Control::onExit();
}

std::string ControlButton::describe() const {
    // Describes the normal background whatever state is showing.
    const Scale9Sprite* background = getBackgroundSpriteForState(ControlState::Normal);
    return background ? background->describe() : std::string();
}

}  // namespace eng
