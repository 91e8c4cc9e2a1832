// Touch dispatch through menus, control buttons and a modal layer.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/engine_core/engine_fixture.h"

namespace enginetest {
namespace {

using eng::ControlEvent;
using eng::Vec2;
using ::testing::ElementsAre;

// Claims every touch at the menus' priority, registered when it enters.
class Modal : public eng::Layer {
  public:
    ENG_CREATE_FUNC(Modal)
    bool init() override {
        if (!Layer::init()) return false;
        // Asks for touches during init; registerWithTouchDispatcher() below then decides how the
        // layer is registered.
        setTouchEnabled(true);
        return true;
    }
    // Among delegates of equal priority the one registered last is asked first. So this layer
    // comes before menus that were there earlier, while a menu added to it afterwards still comes
    // before the layer.
    void registerWithTouchDispatcher() override {
        eng::TouchDispatcher::instance().addTargetedDelegate(this, eng::kMenuHandlerPriority, true);
    }
    // Claiming the touch, together with the swallow flag above, keeps it from the delegates asked
    // later.
    bool ccTouchBegan(eng::Touch*) override { return true; }
};

// Puts a menu item with tag 1 at (100, 100) and a control button with tag 3 at (300, 100), both 80
// by 40, so a tap on one is well clear of the other. Item call-backs go to pressed_ and button
// events to events_.
class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        // Must run first, since the code below adds its nodes to layer_.
        EngineTest::SetUp();
        menu_ = eng::Menu::create();
        // With the menu at the origin, item positions are the same as the touch positions used in
        // the tests.
        menu_->setPosition(0, 0);
        item_ = addItem(menu_, 1, {100, 100});
        layer_->addChild(menu_);
        button_ = eng::ControlButton::create(eng::Scale9Sprite::create(picture(80, 40)));
        button_->setAdjustBackgroundImage(false);
        button_->setPosition(300, 100);
        button_->setTag(3);
        // The events are combined as a bit mask, and one call-back stores them in the order in
        // which they arrive.
        button_->addTargetWithActionForControlEvents(
            [this](eng::Ref*, ControlEvent e) { events_.push_back(e); },
            ControlEvent::TouchDown | ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside |
                ControlEvent::DragExit | ControlEvent::DragEnter);
        layer_->addChild(button_);
    }

    eng::MenuItemImage* addItem(eng::Menu* menu, int tag, const Vec2& at) {
        // The pressed picture is one pixel higher, which gives it a file of its own. The call-back
        // stores the tag of the sender, so one list can serve several items.
        auto* item = eng::MenuItemImage::create(picture(80, 40), picture(80, 41), [this](eng::Ref* sender) {
            pressed_.push_back(tagOf(sender));
        });
        item->setTag(tag);
        item->setPosition(at);
        menu->addChild(item);
        return item;
    }
    // The cast is unchecked: the sender must be a node, as the menu items are.
    static int tagOf(eng::Ref* sender) { return static_cast<eng::Node*>(sender)->getTag(); }

    // Plain pointers that own nothing; the nodes belong to the scene tree below layer_.
    eng::Menu* menu_ = nullptr;
    eng::MenuItemImage* item_ = nullptr;
    eng::ControlButton* button_ = nullptr;
    std::vector<int> pressed_;
    std::vector<ControlEvent> events_;
};

TEST_F(TouchTest, ModalLayerBlocksTheSceneButItsOwnMenuStillFires) {
    runner_.tap({100, 100});
    runner_.tap({300, 100});
    EXPECT_THAT(pressed_, ElementsAre(1));
    // One tap on the button gives two events, TouchDown and TouchUpInside.
    EXPECT_EQ(events_.size(), 2u);

    auto* modal = Modal::create();
    layer_->addChild(modal, 5);
    auto* inner = eng::Menu::create();
    inner->setPosition(0, 0);
    addItem(inner, 2, {500, 300});
    modal->addChild(inner);  // registers after the modal layer: asked first

    pressed_.clear();
    events_.clear();
    // The first two taps hit places that worked before but now end at the modal layer. The third
    // reaches the menu inside it.
    runner_.tap({100, 100});
    runner_.tap({300, 100});
    runner_.tap({500, 300});
    EXPECT_THAT(pressed_, ElementsAre(2));
    EXPECT_TRUE(events_.empty());

    // Removing the layer must also take it out of touch dispatch, or the next tap would still be
    // swallowed. The list was not cleared, so it now holds 2 and then 1.
    layer_->removeChild(modal);
    runner_.tap({100, 100});
    EXPECT_THAT(pressed_, ElementsAre(2, 1));
}

TEST_F(TouchTest, ModalOpenedFromAMenuCallBackTakesOverFromTheNextTouch) {
    item_->setCallback([this](eng::Ref*) {
        pressed_.push_back(1);
        // The layer registers while the dispatcher is still handling the release that opened it.
        // The second tap hits the same place and must not reach the item again.
        layer_->addChild(Modal::create(), 5);
    });
    runner_.tap({100, 100});
    runner_.tap({100, 100});
    EXPECT_THAT(pressed_, ElementsAre(1));
}

// A plain function pointer is enough here because the lambdas in the table capture nothing; they
// get the fixture's objects as arguments.
struct DisabledCase {
    const char* name;
    void (*disable)(eng::Menu* menu, eng::MenuItem* item, eng::ControlButton* button, eng::Layer* layer);
};

class DisabledTargets : public TouchTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(DisabledTargets, TapsDoNothing) {
    GetParam().disable(menu_, item_, button_, layer_);
    runner_.tap({100, 100});
    runner_.tap({300, 100});
    EXPECT_TRUE(pressed_.empty());
    EXPECT_TRUE(events_.empty());
}

// Each row has to switch off both targets, since the test taps both. The last row hides their
// common parent instead, which must block touches for the children too.
INSTANTIATE_TEST_SUITE_P(
    Touch, DisabledTargets,
    ::testing::Values(DisabledCase{"DisabledMenuAndButton",
                                   [](eng::Menu* m, eng::MenuItem*, eng::ControlButton* b, eng::Layer*) {
                                       m->setEnabled(false);
                                       b->setEnabled(false);
                                   }},
                      DisabledCase{"DisabledItemAndHiddenButton",
                                   [](eng::Menu*, eng::MenuItem* i, eng::ControlButton* b, eng::Layer*) {
                                       i->setEnabled(false);
                                       b->setVisible(false);
                                   }},
                      DisabledCase{"InvisibleParent", [](eng::Menu*, eng::MenuItem*, eng::ControlButton*,
                                                         eng::Layer* l) { l->setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, MenuItemShowsPressedImageAndFiresOnlyWhenReleasedInside) {
    runner_.touchDown({100, 100});
    runner_.frame();
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(item_->getSelectedImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());
    // Sliding off the item deselects it at once, before the release, and the release outside then
    // fires nothing.
    runner_.touchMove({200, 200});
    runner_.frame();
    EXPECT_FALSE(item_->isSelected());
    runner_.touchUp({200, 200});
    runner_.frame();
    EXPECT_TRUE(pressed_.empty());
    EXPECT_TRUE(item_->getNormalImage()->isVisible());
}

// Both items cover x = 105. They share the same order value, so the one added later lies on top
// and takes the tap alone.
TEST_F(TouchTest, TopmostItemWinsWhereItemsOverlap) {
    addItem(menu_, 9, {110, 100});
    runner_.tap({105, 100});
    EXPECT_THAT(pressed_, ElementsAre(9));
}

TEST_F(TouchTest, ToggleSwitchesBeforeCallingBack) {
    std::vector<unsigned> seen;
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        [&](eng::Ref* sender) {
            seen.push_back(static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex());
        },
        eng::MenuItemImage::create(picture(80, 40), "", nullptr),
        eng::MenuItemImage::create(picture(80, 40), "", nullptr));
    toggle->setPosition(600, 100);
    menu_->addChild(toggle);
    // Starting at the second of two entries makes the first tap wrap round to 0 and the next one
    // go to 1. The recorded values are those after the switch.
    toggle->setSelectedIndex(1);
    runner_.tap({600, 100});
    runner_.tap({600, 100});
    EXPECT_THAT(seen, ElementsAre(0u, 1u));
}

TEST_F(TouchTest, ControlButtonEventsInsideAndOutside) {
    runner_.touchDown({300, 100});
    runner_.frame();
    EXPECT_TRUE(button_->isHighlighted());
    runner_.touchUp({310, 110});
    runner_.frame();
    EXPECT_FALSE(button_->isHighlighted());
    EXPECT_THAT(events_, ElementsAre(ControlEvent::TouchDown, ControlEvent::TouchUpInside));

    events_.clear();
    runner_.touchDown({300, 100});
    runner_.frame();
    // Leaving the button ends the highlight and sends DragExit. The touch still belongs to the
    // button, so the later release is reported as TouchUpOutside.
    runner_.touchMove({500, 100});
    runner_.frame();
    EXPECT_FALSE(button_->isHighlighted());
    runner_.touchUp({500, 100});
    runner_.frame();
    EXPECT_THAT(events_,
                ElementsAre(ControlEvent::TouchDown, ControlEvent::DragExit, ControlEvent::TouchUpOutside));
}

TEST_F(TouchTest, HeldButtonDrivesARepeatingTimerUntilReleased) {
    int bets = 0;
    // This handler is added to the one from SetUp(). The press counts one bet and starts the
    // timer; either kind of release takes the other branch and stops it.
    button_->addTargetWithActionForControlEvents(
        [&](eng::Ref*, ControlEvent e) {
            if (e == ControlEvent::TouchDown) {
                ++bets;
                layer_->schedule(
                    "plus", [&](float) { ++bets; }, 0.1f);
            } else {
                layer_->unschedule("plus");
            }
        },
        ControlEvent::TouchDown | ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside);
    // Holding for 0.55 s leaves room for timer runs at 0.1 to 0.5 s, five in all, after the one
    // counted on the press. The extra second shows that the release stopped the timer.
    ASSERT_TRUE(runner_.hold(3, 0.55));
    runner_.runSeconds(1);
    EXPECT_EQ(bets, 1 + 5);
}

TEST_F(TouchTest, StandardHandlersGetOnlyTouchesNobodySwallowed) {
    struct AllAtOnce : eng::Layer {
        std::vector<Vec2> began;
        // Records where each touch began. This layer keeps the default registration, so it hears
        // of a touch only if no targeted delegate has swallowed it.
        void ccTouchesBegan(const eng::TouchSet& touches) override {
            for (eng::Touch* t : touches) began.push_back(t->getLocation());
        }
    };
    auto* multi = eng::createWithInit<AllAtOnce>();
    multi->setTouchEnabled(true);
    layer_->addChild(multi);
    runner_.tap({100, 100});  // the menu swallows it
    runner_.tap({700, 400});
    EXPECT_THAT(multi->began, ElementsAre(Vec2(700, 400)));
}

TEST_F(TouchTest, PressFindsTheTopmostEnabledButtonByTag) {
    EXPECT_EQ(eng::headless::Runner::findButton(1), item_);
    EXPECT_TRUE(runner_.press(3));
    // A press by tag sends real touch events, down and up inside, just as a tap would.
    EXPECT_EQ(events_.size(), 2u);
    // A disabled item counts as not found, so press() reports failure instead of tapping in vain.
    item_->setEnabled(false);
    EXPECT_EQ(eng::headless::Runner::findButton(1), nullptr);
    EXPECT_FALSE(runner_.press(1));
}

}  // namespace
}  // namespace enginetest
