/*
 * Checks a popup that lies over a scene: it keeps touches from the menus beneath, lets its own
 * menu fire, and lays out its backgrounds. The tests create a PopupLayer, add it to the fixture's
 * layer with a z order, and run a frame so that the tree is in place before a touch is queued.
 * Presses are counted in ints local to the test, which the buttons hold by reference.
 */
#include "frame/popup_layer.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/menu.h"
#include "engine/scale9.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/engine_core/engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::picture;

class PopupLayerTest : public EngineTest {
  protected:
    // A 100 x 100 button centred on (x, y), counting its presses.
    eng::Menu* button(float x, float y, int& presses) {
        // The callback keeps a reference to presses, so the counter must outlive the button.
        auto* item = eng::MenuItemImage::create(picture(100, 100), picture(100, 100),
                                                [&presses](eng::Ref*) { ++presses; });
        item->setPosition(x, y);
        auto* menu = eng::Menu::create(item);
        // With the menu at the origin, the item's position is also its place in the parent, so
        // taps can use the same numbers.
        menu->setPosition(0, 0);
        return menu;
    }
    // Began and Ended go into separate frames, so the press is complete when this returns.
    void tap(float x, float y) {
        eng::Director::instance().queueTouch(eng::TouchPhase::Began, 0, eng::Vec2(x, y));
        runner_.runFrames(1);
        eng::Director::instance().queueTouch(eng::TouchPhase::Ended, 0, eng::Vec2(x, y));
        runner_.runFrames(1);
    }
};

TEST_F(PopupLayerTest, BlocksTheSceneBelowWhileItsOwnMenuStillFires) {
    int below = 0, inside = 0, belowOverlapped = 0;
    layer_->addChild(button(100, 100, below));
    // It shares its centre with the popup's button, so a tap there could reach either menu.
    layer_->addChild(button(400, 240, belowOverlapped));
    runner_.runFrames(1);

    PopupLayer* popup = PopupLayer::create(picture(800, 480));
    ASSERT_NE(popup, nullptr);
    popup->addChild(button(400, 240, inside));
    layer_->addChild(popup, 5);
    runner_.runFrames(1);

    tap(100, 100);  // only the scene's button is there
    tap(400, 240);  // both buttons are there; the popup's is on top
    EXPECT_EQ(below, 0);
    EXPECT_EQ(belowOverlapped, 0);
    EXPECT_EQ(inside, 1);

    // The same tap counts once the popup is gone, which shows that the earlier zero was the
    // popup's doing and not a misplaced button.
    layer_->removeChild(popup);
    runner_.runFrames(1);
    tap(100, 100);
    EXPECT_EQ(below, 1);
}

TEST_F(PopupLayerTest, WithoutItsPictureItStillBlocks) {
    int below = 0;
    layer_->addChild(button(100, 100, below));
    PopupLayer* popup = PopupLayer::create("missing/none.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSpriteBackGround(), nullptr);
    layer_->addChild(popup, 4);
    runner_.runFrames(1);
    tap(100, 100);
    EXPECT_EQ(below, 0);
}

TEST_F(PopupLayerTest, LaysOutItsBackgroundAndMenuOnEntering) {
    // The size is set before create, because scale and position are checked before the popup
    // enters the scene: 1600 / 800 and 960 / 480 give 2, and the centre is (800, 480).
    eng::Director::instance().setFrameSize(1600, 960);
    PopupLayer* popup = PopupLayer::create(picture(800, 480));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getSpriteBackGround(), nullptr);
    EXPECT_FLOAT_EQ(popup->getSpriteBackGround()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(popup->getSpriteBackGround()->getScaleY(), 2.0f);
    EXPECT_EQ(popup->getPosition(), eng::Vec2(800, 480));

    layer_->addChild(popup, 6);
    // The layer has the window's size, so the stretchable background covers it.
    eng::Scale9Sprite* background = popup->getSprite9BackGround();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), popup);
    EXPECT_EQ(background->getContentSize(), popup->getContentSize());
    EXPECT_EQ(popup->getMenuButton()->getParent(), popup);
}

TEST_F(PopupLayerTest, SettersRetainTheNewAndReleaseTheOld) {
    PopupLayer* popup = PopupLayer::create(picture(10, 10));
    ASSERT_NE(popup, nullptr);
    eng::Sprite* first = popup->getSpriteBackGround();
    // The extra reference keeps the sprite alive after the popup lets go of it, so its count can
    // still be read.
    first->retain();
    unsigned before = first->retainCount();
    // Setting the sprite already held must leave the count as it was.
    popup->setSpriteBackGround(first);
    EXPECT_EQ(first->retainCount(), before);
    eng::Sprite* second = eng::Sprite::create(picture(10, 10));
    popup->setSpriteBackGround(second);
    EXPECT_EQ(first->retainCount(), before - 1);
    first->release();
}

}  // namespace
