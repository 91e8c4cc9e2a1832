// The purchase dialog as banker mode uses it: its own place label, flags and
// counter, no close event, a hook on every button; and the dialog's rules
// that do not depend on the scene: no second dialog, tabs, the idle close.
#include "frame/purchase_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "frame/payment_poll.h"
#include "frame/shared_state.h"
#include "tests/support/scene_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the dialog over an empty layer. The flags, tick counter and label live in the fixture and
// are handed over by address, so a test reads directly what the dialog writes.
class BankerPurchaseTest : public test::SceneTest<> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        eng::Scene* scene = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene->addChild(layer_);
        eng::Director::instance().runWithScene(scene);
        runner_.runFrames(1);
        PurchaseDialog::Variant variant;
        variant.place = "47";
        variant.reportClose = false;
        variant.onButton = [this] { ++buttons_; };
        variant.onClosed = [this] { ++closed_; };
        variant.onCredited = [this](int amount) { credited_ += amount; };
        dialog_.configure({&open_, &polling_, &ticks_, &label_}, variant);
    }
    void press(int tag) {
        // A failed assertion leaves only this helper; the test goes on, and the tag in the message
        // tells which button was not found.
        ASSERT_TRUE(runner_.press(tag)) << tag;
        runner_.runFrames(1);
    }

    eng::Layer* layer_ = nullptr;
    PurchaseDialog dialog_;
    bool open_ = false;
    bool polling_ = false;
    int ticks_ = 0;
    std::string label_ = "0";
    int buttons_ = 0;
    int closed_ = 0;
    int credited_ = 0;
};

TEST_F(BankerPurchaseTest, ItsOwnLabelFlagsAndNoCloseEvent) {
    ASSERT_TRUE(dialog_.open(layer_));
    EXPECT_FALSE(dialog_.open(layer_)) << "one dialog at a time";
    EXPECT_THAT(host_.calls, ElementsAre("UMengPoint 6 47"));
    EXPECT_TRUE(open_);
    EXPECT_TRUE(polling_);
    EXPECT_EQ(dialog_.message(), nullptr);
    host_.calls.clear();
    press(PurchaseDialog::kAlipayTag);
    press(27);
    EXPECT_THAT(host_.calls, ElementsAre("payCoin 25000 0", "UMengPoint 9 17", "UMengPoint 8 47"));
    // The label turns to 17 while the last event still carries the configured place 47: the two
    // are separate values.
    EXPECT_EQ(label_, "17");
    EXPECT_EQ(buttons_, 2);
    host_.calls.clear();
    press(PurchaseDialog::kCloseTag);
    EXPECT_THAT(host_.calls, IsEmpty()) << "banker mode sends no close event";
    EXPECT_FALSE(open_);
    EXPECT_EQ(closed_, 1);
    // Closing counts as a button too: two presses before it and the close make three.
    EXPECT_EQ(buttons_, 3);
    jnihost::BuyMoney = "25000";
    runner_.runSeconds(1);
    EXPECT_EQ(credited_, 25000) << "the scene shows a payment that came after the dialog closed";
    EXPECT_EQ(GameShared::getCoinAndDiamonds("InternetMoney"), 25000);
}

TEST_F(BankerPurchaseTest, TheIdleCountRunsOnlyWhileNoPaymentIsPending) {
    ASSERT_TRUE(dialog_.open(layer_));
    // The half second keeps the check clear of a tick boundary: 200.5 s hold 200 whole ticks.
    runner_.runSeconds(200.5);
    EXPECT_EQ(ticks_, 200);
    press(23);
    // 200 idle ticks and 400 more seconds would pass the 500 checked below, so the dialog stays
    // open only because the count rests.
    runner_.runSeconds(400);
    EXPECT_TRUE(dialog_.isOpen()) << "the payment's own limit counts";
    // This answer ends the pending payment, and the idle count starts again from 0.
    jnihost::BuyMoney = "-1";
    runner_.runSeconds(1);
    EXPECT_TRUE(dialog_.isOpen());
    EXPECT_EQ(ticks_, 0);
    // The dialog is still open after 500 ticks; the next one closes it.
    runner_.runSeconds(500);
    EXPECT_TRUE(dialog_.isOpen());
    runner_.runSeconds(1);
    EXPECT_FALSE(dialog_.isOpen());
    EXPECT_FALSE(open_);
}

TEST_F(BankerPurchaseTest, NotConfiguredItDoesNotOpen) {
    PurchaseDialog bare;
    // Without configure, open refuses and the host hears nothing.
    EXPECT_FALSE(bare.open(layer_));
    EXPECT_FALSE(bare.backKey());
    EXPECT_THAT(host_.calls, IsEmpty());
}

}  // namespace
