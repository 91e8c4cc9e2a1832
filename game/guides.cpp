// First-time guides: the prop, the diamonds and the double-up, each once.
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/popup_layer.h"
#include "game/game.h"

void Game::GuideTips(int kind) {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    if (!popup) return;
    setKeypadEnabled(false);
    popup->setContentSize(eng::Size(800 * frame_.sx, 480 * frame_.sy));
    addChild(popup, 5);

    const char* picture = kind == 0   ? "slot/game/bg_guide3.png"
                          : kind == 1 ? "slot/game/bg_guide2.png"
                                      : "slot/game/bg_guide1.png";
    eng::Menu* menu = popup->getMenuButton();
    const eng::MenuCallback close = eng::menuSelector(this, &Game::GuideTipsCallback);
    // The whole picture is a button: a tap anywhere closes the guide.
    if (eng::MenuItem* item = eng::MenuItemImage::create(picture, "", close)) {
        item->setTag(kGuidePictureTag);
        item->setPosition(frame_.at(400, 240));
        frame_.fit(item);
        menu->addChild(item);
    }
    if (kind == 2) {
        // The streak lamps as they look when lit.
        for (int k = 0; k < 5; ++k) {
            eng::Sprite* lamp = eng::Sprite::create(
                k < 2 ? "slot/public/light_on.png" : "slot/public/diamond_on.png", eng::Rect(0, 0, 38, 32));
            if (!lamp) continue;
            lamp->setPosition(frame_.at(50.0f + 29.0f * static_cast<float>(k), 266));
            frame_.fit(lamp);
            popup->addChild(lamp, 1);
        }
    }
    if (eng::MenuItem* known = eng::MenuItemImage::create("slot/game/btn_knowed.png", "", close)) {
        known->setTag(kGuideCloseTag);
        known->setPosition(frame_.at(400, 374));
        frame_.fit(known);
        menu->addChild(known);
    }
}

void Game::GuideTipsCallback(eng::Ref* sender) {
    // The sender's menu sits in the guide's popup.
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    if (eng::Node* popup = menu ? menu->getParent() : nullptr) popup->removeFromParent();
    setKeypadEnabled(true);
}
