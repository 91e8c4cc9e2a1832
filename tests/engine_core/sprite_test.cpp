// Sprites from pictures on disk, frames and frame animations.
#include "engine/sprite.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/action_interval.h"
#include "engine/control.h"
#include "engine/menu.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

using eng::Rect;
using eng::Size;

// No overview of set-up is needed here because the sprite tests use the shared fixture unchanged,
// including its layer_ and runner_.
class SpriteTest : public EngineTest {};

// One row per create function. The wrapper turns the returned pointer into a bool, so a single
// test body can check classes that share no common create signature.
struct MissingCase {
    const char* name;
    std::function<bool(const std::string&)> creates;
};

class MissingPicture : public SpriteTest, public ::testing::WithParamInterface<MissingCase> {};

// Two different failures must both give a null pointer: a path with no file behind it, and a file
// that exists but whose bytes are not an image.
TEST_P(MissingPicture, GivesNothing) {
    EXPECT_FALSE(GetParam().creates("pic/none.png"));
    EXPECT_FALSE(GetParam().creates(notAPicture()));
}

// The name of each row becomes the suffix of its test name, so names must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sprite, MissingPicture,
    ::testing::Values(
        MissingCase{"Sprite", [](const std::string& f) { return eng::Sprite::create(f) != nullptr; }},
        MissingCase{"SpriteRect",
                    [](const std::string& f) { return eng::Sprite::create(f, Rect(0, 0, 2, 2)) != nullptr; }},
        MissingCase{"SpriteFrame",
                    [](const std::string& f) { return eng::SpriteFrame::create(f, Rect()) != nullptr; }},
        MissingCase{"Scale9", [](const std::string& f) { return eng::Scale9Sprite::create(f) != nullptr; }},
        MissingCase{
            "MenuItemImage",
            [](const std::string& f) { return eng::MenuItemImage::create(f, "", nullptr) != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The odd size 31 by 5 makes a swapped or default size show up at once. The size is followed
// through a rectangle, a new frame and a plain texture.
TEST_F(SpriteTest, SizeComesFromThePictureOrTheRectangle) {
    const std::string file = picture(31, 5);
    eng::Sprite* whole = eng::Sprite::create(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(31, 5));
    EXPECT_EQ(whole->describe(), file);
    EXPECT_EQ(whole->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    eng::Sprite* part = eng::Sprite::create(file, Rect(0, 0, 10, 4));
    EXPECT_EQ(part->getContentSize(), Size(10, 4));
    whole->setDisplayFrame(eng::SpriteFrame::create(picture(12, 12), Rect(2, 2, 8, 8)));
    EXPECT_EQ(whole->getContentSize(), Size(8, 8));
    EXPECT_EQ(whole->describe(), picture(12, 12));
    // The texture comes from a sprite that shows 10 by 4 of it, yet the result is 31 by 5:
    // setTexture drops the old frame's rectangle and shows the whole picture.
    whole->setTexture(part->getTexture());
    EXPECT_EQ(whole->getContentSize(), Size(31, 5));
}

TEST_F(SpriteTest, ScaleNineKeepsItsPictureAndStretchedSize) {
    eng::Scale9Sprite* nine = eng::Scale9Sprite::create(picture(30, 30));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(30, 30));
    // The preferred size changes the content size alone; the original size stays that of the
    // picture.
    nine->setPreferredSize({300, 90});
    EXPECT_EQ(nine->getContentSize(), Size(300, 90));
    EXPECT_EQ(nine->getOriginalSize(), Size(30, 30));
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayAndCanRestore) {
    eng::RefPtr<eng::Animation> animation(eng::Animation::create());  // reused below
    // Each frame has its own width, 10 to 40, so the width of the sprite tells which frame is
    // showing.
    for (int k = 1; k <= 4; ++k)
        animation->addSpriteFrame(eng::SpriteFrame::create(picture(10 * k, 5), Rect(0, 0, 10.0f * k, 5)));
    animation->setDelayPerUnit(0.2f);
    eng::Sprite* dots = eng::Sprite::create(picture(9, 9));
    // The sprite must be in the scene before time passes, since actions of a node outside it wait.
    layer_->addChild(dots);
    dots->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    // Time adds up over the calls, so each check looks at a later point of the same run. One round
    // lasts 4 * 0.2 = 0.8 s.
    auto widthAfter = [&](double seconds) {
        runner_.runSeconds(seconds);
        return dots->getContentSize().width;
    };
    EXPECT_EQ(widthAfter(0.1), 10);
    EXPECT_EQ(widthAfter(0.2), 20);  // 0.3 s
    EXPECT_EQ(widthAfter(0.4), 40);  // 0.7 s
    EXPECT_EQ(widthAfter(0.2), 10);  // 0.9 s: second round
    dots->stopAllActions();

    animation->setRestoreOriginalFrame(true);
    // Puts back the 9 wide picture before the action starts, because that is the look the
    // animation has to restore.
    dots->setTexture(eng::TextureCache::instance().addImage(picture(9, 9)));
    dots->runAction(eng::Animate::create(animation));
    // 0.5 / 0.2 is 2.5, so two frames are over and the third, 30 wide, is showing.
    EXPECT_EQ(widthAfter(0.5), 30);
    EXPECT_EQ(widthAfter(0.5), 9);  // ended after 0.8 s: back to the original
}

// The backgrounds differ by one pixel in height, so the size check proves that the button took the
// normal one.
TEST_F(SpriteTest, ControlButtonTakesItsBackgroundsSizeAndShowsTheStatesPicture) {
    auto* normal = eng::Scale9Sprite::create(picture(60, 30));
    auto* pressed = eng::Scale9Sprite::create(picture(60, 31));
    auto* button = eng::ControlButton::create(normal);
    button->setBackgroundSpriteForState(pressed, eng::ControlState::Highlighted);
    button->setAdjustBackgroundImage(false);
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    button->setEnabled(false);
    button->setHighlighted(true);  // a locked button shown pressed
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

}  // namespace
}  // namespace enginetest
