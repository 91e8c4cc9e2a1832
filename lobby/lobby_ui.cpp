#include "lobby/lobby_ui.h"

#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/progress.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace lobby {
namespace {

constexpr const char* kMusic = "slot/bgmusic.mp3";

}  // namespace

eng::Sprite* addSprite(eng::Node* parent, const DesignFrame& f, const std::string& path, float x, float top,
                       int z, float fx, float fy) {
    eng::Sprite* sprite = eng::Sprite::create(path);
    if (!sprite) {
        eng::log("lobby: missing picture %s", path.c_str());
        return nullptr;
    }
    sprite->setPosition(f.at(x, top));
    f.fit(sprite, fx, fy);
    parent->addChild(sprite, z);
    return sprite;
}

namespace {

eng::Sprite* addAligned(eng::Node* parent, const DesignFrame& f, const std::string& path, int z, bool top) {
    eng::Sprite* sprite = addSprite(parent, f, path, DesignFrame::kWidth / 2, 0, z);
    if (!sprite) return nullptr;
    const float half = sprite->getContentSize().height / 2 * f.sy;
    sprite->setPositionY(top ? f.H - half : half);
    return sprite;
}

// An image button at its place; nullptr when its normal picture is missing.
eng::MenuItemImage* makeButton(const DesignFrame& f, const ImageButton& button,
                               const eng::MenuCallback& callback) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(button.normal, button.pressed, callback);
    if (!item) {
        eng::log("lobby: missing button picture %s", button.normal);
        return nullptr;
    }
    item->setTag(button.tag);
    item->setPosition(f.at(button.x, button.top));
    f.fit(item);
    return item;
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
    label->setPosition(f.at(x, top));
    f.fit(label);
    parent->addChild(label, z);
    return label;
}

bool addLevelBar(eng::Node* parent, const DesignFrame& f, const std::string& picture, float x, float top,
                 int z, float percent) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(picture));
    if (!bar) return false;
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint(eng::Vec2(0, 0.5f));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setPosition(f.at(x, top));
    f.fit(bar);
    parent->addChild(bar, z);
    bar->setPercentage(100);
    bar->runAction(eng::ProgressTo::create(0.1f, percent));
    return true;
}

eng::Menu* makeMenu(const DesignFrame& f, const std::vector<ImageButton>& buttons,
                    const eng::MenuCallback& callback) {
    std::vector<eng::MenuItem*> items;
    for (const ImageButton& button : buttons) {
        eng::MenuItemImage* item = makeButton(f, button, callback);
        if (!item) return nullptr;
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::create(items);
    menu->setPosition(0, 0);
    return menu;
}

void startLobbyMusic() {
    auto& audio = eng::AudioEngine::instance();
    auto& store = eng::UserDefault::instance();
    if (audio.isBackgroundMusicPlaying() || !store.getBoolForKey(keys::isplay, true)) return;
    audio.playBackgroundMusic(kMusic, true);
    store.setBoolForKey(keys::isplay, true);
}

void toggleSound() {
    auto& audio = eng::AudioEngine::instance();
    auto& store = eng::UserDefault::instance();
    if (store.getBoolForKey(keys::isplay, false)) {
        audio.stopBackgroundMusic();
        store.setBoolForKey(keys::isplay, false);
    } else {
        audio.playBackgroundMusic(kMusic, true);
        store.setBoolForKey(keys::isplay, true);
    }
    store.flush();
}

}  // namespace lobby
