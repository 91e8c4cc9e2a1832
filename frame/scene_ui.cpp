/*
 * Builds the pieces of a scene from positions in the design frame, which DesignFrame turns into
 * screen positions and scales. The sprite and label helpers attach what they make to the parent at
 * once, while makeButton and makeMenu hand back an item the caller still has to add. A missing
 * picture is logged and gives nullptr with nothing attached, so callers must check before using
 * the result.
 */
#include "frame/scene_ui.h"

#include "engine/log.h"

namespace ui {

namespace {

// Female and male alternate for each photo, and number n sits at index n - 1: 4 gives index 3,
// "photo1_male".
constexpr const char* kHeads[] = {
    "slot/info/photo0_female.png", "slot/info/photo0_male.png",   "slot/info/photo1_female.png",
    "slot/info/photo1_male.png",   "slot/info/photo2_female.png", "slot/info/photo2_male.png",
    "slot/info/photo3_female.png", "slot/info/photo3_male.png",
};

}  // namespace

bool isHeadNumber(int headnumber) {
    return headnumber >= 1 && headnumber <= 8;
}

const char* headPicture(int headnumber) {
    return isHeadNumber(headnumber) ? kHeads[headnumber - 1] : kHeads[0];
}

eng::Sprite* addSprite(eng::Node* parent, const DesignFrame& f, const std::string& path, float x, float top,
                       int z, float fx, float fy) {
    eng::Sprite* sprite = eng::Sprite::create(path);
    if (!sprite) {
        eng::warn("scene: missing picture %s", path.c_str());
        return nullptr;
    }
    sprite->setPosition(f.at(x, top));
    f.fit(sprite, fx, fy);
    parent->addChild(sprite, z);
    return sprite;
}

namespace {

// The first placement settles only x; the height is known once the picture is loaded, so y is set
// afterwards.
eng::Sprite* addAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z, bool top) {
    eng::Sprite* sprite = addSprite(parent, f, path, DesignFrame::kWidth / 2, 0, z);
    if (!sprite) return nullptr;
    // Half the height as drawn: a picture 100 high at sy 1.5 gives 75, so its centre goes 75 below
    // the frame's top or above its bottom.
    const float half = sprite->getContentSize().height / 2 * f.sy;
    sprite->setPositionY(top ? f.H - half : half);
    return sprite;
}

}  // namespace

eng::Sprite* addTopAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z) {
    return addAligned(parent, f, path, z, true);
}

eng::Sprite* addBottomAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z) {
    return addAligned(parent, f, path, z, false);
}

eng::LabelTTF* addLabel(eng::Node* parent, const DesignFrame& f, const std::string& text, float size,
                        const eng::Color3B& color, float x, float top, int z, const eng::Vec2& anchor) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    f.place(label, x, top);
    parent->addChild(label, z);
    return label;
}

eng::MenuItemImage* makeButton(const DesignFrame& f, const ImageButton& button,
                               const eng::MenuCallback& callback) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(button.normal, button.pressed, callback);
    if (!item) {
        eng::warn("scene: missing button picture %s", button.normal);
        return nullptr;
    }
    item->setTag(button.tag);
    item->setPosition(f.at(button.x, button.top));
    f.fit(item);
    return item;
}

// All or nothing: one missing button gives up the whole menu, so no scene shows it with a choice
// lacking.
eng::Menu* makeMenu(const DesignFrame& f, const std::vector<ImageButton>& buttons,
                    const eng::MenuCallback& callback) {
    std::vector<eng::MenuItem*> items;
    for (const ImageButton& button : buttons) {
        eng::MenuItemImage* item = makeButton(f, button, callback);
        if (!item) return nullptr;
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::create(items);
    // The buttons already carry frame positions, so the menu must add no offset of its own.
    menu->setPosition(0, 0);
    return menu;
}

// Only the popup itself is required. If the backdrop or the panel picture is missing, the dialog
// still opens without it.
PopupLayer* openDialog(eng::Node* scene, const DesignFrame& f, float x, float top, float kx, float ky) {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    if (!popup) return nullptr;
    addSprite(popup, f, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2, 0);
    addSprite(popup, f, "slot/public/bg_popup.png", x, top, 1, kx, ky);
    scene->addChild(popup, 5);
    return popup;
}

}  // namespace ui
