/*
 * Turns single touches into button presses. A Menu follows one touch at a time: ccTouchBegan()
 * claims it if an item lies under it, moves shift the selection to the item now under the finger,
 * and the end activates that item. Tracked items change only in track(), which keeps selected()
 * paired with unselected() and retain() with release(). Items answer those calls by switching what
 * they show, and activate() leads to the call-back.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/sprite.h"

namespace eng {

// --- MenuItem ---

MenuItem::~MenuItem() = default;

bool MenuItem::initWithCallback(MenuCallback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Holds the item until the call-back returns, even if that call removes it from its menu.
    RefPtr<Ref> keep(this);
    // A copy: the call-back may replace itself or free this item's menu.
    MenuCallback callback = callback_;
    callback(this);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return createWith(new MenuItemSprite(), [&](MenuItemSprite& item) {
        return item.initWithNodes(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    normal_ = normal;
    selected_ = selected;
    disabled_ = disabled;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (!image) continue;
        // The images share the item's lower left corner, so switching between them does not shift
        // the picture.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    // The normal image alone sets the size, so the touch area is the same whichever image shows.
    setContentSize(normal_->getContentSize());
    updateImages();
    return true;
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    // Disabled outranks pressed: an item disabled during a press shows its disabled image, or the
    // normal one if it has none.
    if (!isEnabled() && disabled_) {
        shown = disabled_;
    } else if (isEnabled() && isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

std::string MenuItemSprite::describe() const {
    return normal_->describe();
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback) {
    Sprite* normalSprite = Sprite::create(normal);
    if (!normalSprite) return nullptr;
    auto* item = new MenuItemImage();
    item->initWithNodes(normalSprite, selected.empty() ? nullptr : Sprite::create(selected),
                        disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
    return autoreleased(item);
}

// --- MenuItemToggle ---

MenuItemToggle* MenuItemToggle::create(MenuCallback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    toggle->initWithCallback(std::move(callback));
    for (MenuItem* item : items) toggle->addSubItem(item);
    if (toggle->items_.empty()) {
        // Deleted directly, as it has not been autoreleased yet.
        delete toggle;
        return nullptr;
    }
    toggle->setSelectedIndex(0);
    return autoreleased(toggle);
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Only the current sub-item is a child, so the others stay alive through this reference alone.
    item->retain();
    items_.push_back(item);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) return;
    if (Node* old = getChildByTag(kCurrentItemTag)) removeChild(old, false);
    index_ = index;
    MenuItem* item = items_[index_];
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    addChild(item, 0, kCurrentItemTag);
    // The touch area follows the sub-item shown, so it can change with each step.
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Steps on before the call-back, which therefore sees the new index. With three sub-items,
    // index 2 goes to (2 + 1) % 3 = 0. This happens even when no call-back is set.
    setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Reaches the hidden sub-items too, so that one shown later has the right state.
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

// --- Menu ---

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* menu = createWithInit<Menu>();
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    // Centred in the window, like a full-window layer seen from its middle.
    const Size& win = Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuHandlerPriority);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    TouchDispatcher::instance().addTargetedDelegate(this, getTouchPriority(), true);
}

void Menu::onExit() {
    // Leaving in mid-press must drop the tracked item and clear tracking_; otherwise its reference
    // would stay and ccTouchBegan() would refuse the next touch.
    if (tracking_) ccTouchCancelled(nullptr);
    Layer::onExit();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Goes from the last child to the first, so the item on top wins. Hidden and disabled items
    // are passed over, and an enabled one beneath them can take the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // In the item's own space its rectangle starts at (0, 0), whatever its anchor point.
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        if (Rect(Vec2(), item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::track(MenuItem* item) {
    // A finger moving within one item does not select it again.
    if (item == tracked_) return;
    if (tracked_) {
        tracked_->unselected();
        tracked_->release();
    }
    tracked_ = item;
    if (tracked_) {
        tracked_->retain();
        tracked_->selected();
    }
}

bool Menu::ccTouchBegan(Touch* touch) {
    // While one touch is tracked, a second finger is turned down.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    track(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    // Off every item this tracks nullptr, but tracking_ stays set, so sliding back selects an item
    // again.
    if (tracking_) track(itemAt(touch->getLocation()));
}

void Menu::ccTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // Still over the pressed item (or another one it moved onto).
    track(itemAt(touch->getLocation()));
    tracking_ = false;
    // Needed because track(nullptr) gives up the menu's reference. The state is cleared before
    // activate(), since the call-back may close or free the menu, and no member is touched after
    // it.
    RefPtr<MenuItem> item(tracked_);
    track(nullptr);
    if (item) item->activate();
}

void Menu::ccTouchCancelled(Touch*) {
    tracking_ = false;
    track(nullptr);
}

}  // namespace eng
