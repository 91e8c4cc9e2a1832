/*
 * Places pictures, digits, text, bars and buttons under a caller's node, with coordinates that go
 * through the design frame. A picture that cannot be made is replaced by an empty object, so the
 * set-up code can chain calls without null tests. The methods are const yet write failed_, because
 * it is a reference to the caller's flag. They set it to true and never back, so the caller reads
 * it once, after the last call.
 */
#include "frame/machine_layout.h"

#include "bridge/jnihost.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "frame/scene_ui.h"

namespace {

constexpr const char* kNumberFont = "slot/fight/number_red.png";
constexpr const char* kNumberStrip = "slot/fight/number_screen.png";

}  // namespace

// A null sprite is swapped before it is positioned and added, so the lines below work on an object
// either way. `path` serves only the log line.
eng::Sprite* MachineLayout::place(eng::Node* parent, eng::Sprite* sprite, const std::string& path, float x,
                                  float top, int z, float fx, float fy) const {
    if (!sprite) {
        eng::warn("%s: no picture %s", who_, path.c_str());
        failed_ = true;
        sprite = eng::Sprite::create();
    }
    frame_.place(sprite, x, top, fx, fy);
    parent->addChild(sprite, z);
    return sprite;
}

eng::Sprite* MachineLayout::sprite(eng::Node* parent, const std::string& path, float x, float top, int z,
                                   float fx, float fy) const {
    return place(parent, eng::Sprite::create(path), path, x, top, z, fx, fy);
}

eng::Sprite* MachineLayout::strip(eng::Node* parent, float x, float top, float width, float fx,
                                  float fy) const {
    // The cut starts at the strip's left edge; its height of 54 matches the digit cells number()
    // uses.
    return place(parent, eng::Sprite::create(kNumberStrip, eng::Rect(0, 0, width, 54)), kNumberStrip, x, top,
                 1, fx, fy);
}

eng::LabelAtlas* MachineLayout::number(eng::Node* parent, const std::string& value, float x, float top, int z,
                                       float fx, float fy) const {
    // Cells are 36 wide and 54 high, counted from '0', so '3' is the fourth cell.
    eng::LabelAtlas* label = eng::LabelAtlas::create(value, kNumberFont, 36, 54, '0');
    if (!label) {
        failed_ = true;
        label = eng::autoreleased(new eng::LabelAtlas());
    }
    // With the right edge as anchor, a longer value grows to the left and its last digit stays at
    // x.
    label->setAnchorPoint({1.0f, 0.5f});
    frame_.place(label, x, top, fx, fy);
    parent->addChild(label, z);
    return label;
}

eng::LabelTTF* MachineLayout::text(eng::Node* parent, const std::string& value, float size,
                                   const eng::Color3B& color, float x, float top, int z,
                                   const eng::Vec2& anchor, const eng::Size& box) const {
    // A box 100 wide gives left-aligned text; the default box, without a width, gives centred
    // text.
    const auto align = box.width > 0 ? eng::TextHAlignment::Left : eng::TextHAlignment::Center;
    eng::LabelTTF* label = eng::LabelTTF::create(value, "Arial", size, box, align);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    frame_.place(label, x, top);
    parent->addChild(label, z);
    return label;
}

void MachineLayout::playerTag(eng::Node* parent, float top) const {
    // Only the exact text "0" selects the male mark; other values, an empty one included, select
    // the female mark.
    const bool female = jnihost::MyUserSex != "0";
    const char* mark = female ? "slot/info/radio_female.png" : "slot/info/radio_male.png";
    place(parent, eng::Sprite::create(mark, eng::Rect(female ? 25 : 29, 6, 30, 30)), mark, 82, top, 2);
    eng::LabelTTF* name = eng::LabelTTF::create(jnihost::UserNameOnly, "Arial", 16, eng::Size(100, 30),
                                                eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    // A long name is made smaller to stay within its 100 x 30 box, but not below
    // ui::kSmallestText.
    name->setShrinkToFit(ui::kSmallestText);
    name->setColor({246, 227, 11});
    name->setAnchorPoint({0.0f, 0.5f});
    frame_.place(name, 98, top);
    parent->addChild(name, 2);
}

eng::ProgressTimer* MachineLayout::bar(eng::Node* parent, const std::string& path, float x, float top, int z,
                                       const eng::Vec2& midpoint, const eng::Vec2& rate) const {
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create(path));
    // A missing picture shows up here as a null timer, so this one test covers both create calls.
    if (!timer) {
        failed_ = true;
        timer = eng::ProgressTimer::create(eng::Sprite::create());
    }
    timer->setType(eng::ProgressTimerType::Bar);
    timer->setMidpoint(midpoint);
    timer->setBarChangeRate(rate);
    frame_.place(timer, x, top);
    parent->addChild(timer, z);
    return timer;
}

eng::ProgressTimer* MachineLayout::levelBar(eng::Node* parent, float top) const {
    sprite(parent, "slot/hall/bg_ex.png", 165, top, 2);
    sprite(parent, "slot/hall/bg_ex.png", 165, top, 2);
    // Midpoint x 0 with rate (1, 0) makes the bar grow from its left edge to the right at full
    // height.
    return bar(parent, "slot/hall/ex.png", 165, top, 3, {0.0f, 0.5f}, {1.0f, 0.0f});
}

eng::MenuItem* MachineLayout::button(eng::Menu* menu, const eng::MenuCallback& callback, const char* normal,
                                     const char* pressed, int tag, float x, float top, float factor) const {
    eng::MenuItem* item = eng::MenuItemImage::create(normal, pressed, callback);
    if (!item) {
        eng::warn("%s: no picture %s", who_, normal);
        failed_ = true;
        item = eng::MenuItemSprite::create(eng::Sprite::create(), nullptr, nullptr);
    }
    item->setTag(tag);
    frame_.place(item, x, top, factor);
    menu->addChild(item);
    return item;
}
