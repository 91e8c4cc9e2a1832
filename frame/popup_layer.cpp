/*
 * Builds a window-centred modal layer that holds a menu and two versions of one background
 * picture. create() and init() only retain these parts; onEnter() attaches the menu and the
 * background that suits the content size. A caller that wants the stretched version, or another
 * menu or background, must therefore set it before the popup enters the scene.
 */
#include "frame/popup_layer.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scale9.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace {

template <class T>
void assignRetained(T*& member, T* value) {
    if (member == value) return;
    // Retaining first keeps the new object alive even if only the old one was holding it. Either
    // side may be null.
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

}  // namespace

PopupLayer* PopupLayer::create(const std::string& image) {
    PopupLayer* popup = eng::createWith(new PopupLayer(), [](PopupLayer& layer) { return layer.init(); });
    if (!popup) return nullptr;
    const eng::Size& win = eng::Director::instance().getWinSize();
    if (eng::Sprite* sprite = eng::Sprite::create(image)) {
        // The picture is drawn for 800 x 480: a 1600 x 960 window gives a scale of 2 both ways.
        sprite->setScaleX(win.width / 800.0f);
        sprite->setScaleY(win.height / 480.0f);
        popup->setSpriteBackGround(sprite);
    }
    popup->setSprite9BackGround(eng::Scale9Sprite::create(image));
    return popup;
}

bool PopupLayer::init() {
    if (!eng::Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& win = eng::Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    setMenuButton(menu);
    setTouchEnabled(true);
    return true;
}

PopupLayer::~PopupLayer() {
    // Setting null releases the reference each setter took.
    setMenuButton(nullptr);
    setSpriteBackGround(nullptr);
    setSprite9BackGround(nullptr);
}

void PopupLayer::registerWithTouchDispatcher() {
    eng::TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, true);
}

bool PopupLayer::ccTouchBegan(eng::Touch*) {
    return true;
}

void PopupLayer::onEnter() {
    eng::Layer::onEnter();
    const eng::Size& win = eng::Director::instance().getWinSize();
    eng::Vec2 centre(win.width / 2, win.height / 2);
    const eng::Size& size = getContentSize();
    // Without a content size the plain sprite is used, otherwise the scale-9 sprite at that size.
    // The parent tests here and below keep a second onEnter() from adding a child twice.
    if (size.width == 0 && size.height == 0) {
        if (spriteBackGround_ && !spriteBackGround_->getParent()) {
            spriteBackGround_->setPosition(centre);
            addChild(spriteBackGround_, 0);
        }
    } else if (sprite9BackGround_ && !sprite9BackGround_->getParent()) {
        sprite9BackGround_->setContentSize(size);
        sprite9BackGround_->setPosition(centre);
        addChild(sprite9BackGround_, 0);
    }
    if (menuButton_ && !menuButton_->getParent()) addChild(menuButton_);
}

void PopupLayer::onExit() {
    eng::log("popup closed");
    eng::Layer::onExit();
}

void PopupLayer::setMenuButton(eng::Menu* menu) {
    assignRetained(menuButton_, menu);
}
void PopupLayer::setSpriteBackGround(eng::Sprite* sprite) {
    assignRetained(spriteBackGround_, sprite);
}
void PopupLayer::setSprite9BackGround(eng::Scale9Sprite* sprite) {
    assignRetained(sprite9BackGround_, sprite);
}
