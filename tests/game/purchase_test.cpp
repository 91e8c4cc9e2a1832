// The machine's coin purchase dialog: its tabs, a package bought and
// credited with its reports, the endings that credit nothing, closing by
// button, back key and by itself, and the payment surviving all of them.
#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "core/board.h"
#include "frame/payment_poll.h"
#include "frame/purchase_dialog.h"
#include "frame/purchases.h"
#include "frame/wallet.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests share one path: openDialog() brings up the dialog, a package button sends payCoin, the
// test writes the host's answer into jnihost::BuyMoney, and run() lets time pass until the poll
// takes it. An amount is credited as paid, while "1" and "-1" end the wait without credit. Results
// are read from the wallet, the store, the dialog and the recorded calls, whose order counts where
// ElementsAre is used.
class PurchaseTest : public GameTest {
  protected:
    // The stake-10 room (place "8") with 40 coins, the dialog opened by the recharge button.
    void openDialog(int stake = 10, int coins = 40) {
        // A known total to start from, so that a test can check what a credit adds to it.
        store().setStringForKey("PayMoneyTotal", "0");
        open(stake, coins);
        press(Game::kRechargeTag);
        ASSERT_TRUE(game_->purchaseDialog().isOpen());
        // Opening sends reports of its own; they are dropped so that the tests see only what
        // follows.
        host_.calls.clear();
    }
    const PurchaseDialog& dialog() const { return game_->purchaseDialog(); }
    // Keeps the calls of one method in their order. The blank after the name stops a longer method
    // name with the same beginning from matching.
    std::vector<std::string> callsOf(const std::string& method) const {
        std::vector<std::string> kept;
        for (const auto& c : host_.calls) {
            if (c.rfind(method + " ", 0) == 0) kept.push_back(c);
        }
        return kept;
    }
    std::string stored(const char* key) const { return store().getStringForKey(key); }
};

// Opens the dialog by hand, because openDialog() would clear the opening reports checked here.
// Buttons 23 to 25 belong to the first tab and 26 to 28 to the second, and those of the hidden tab
// must not be found.
TEST_F(PurchaseTest, OpeningShowsTheFirstTabAndTheTabsSwitch) {
    open(0, 40);
    press(Game::kRechargeTag);
    EXPECT_THAT(host_.calls, ElementsAre("UMengPoint 6 6", "UMengPoint 7 6"));
    ASSERT_TRUE(dialog().isOpen());
    EXPECT_TRUE(Game::Buy_FLAG);
    EXPECT_TRUE(Game::GameShuaXinBuyFlag);
    EXPECT_NE(dialog().message(), nullptr) << "stand-alone play has the message line";
    EXPECT_EQ(dialog().tab(), 1);
    for (int tag : {23, 24, 25}) EXPECT_NE(runner_.findButton(tag), nullptr) << tag;
    for (int tag : {26, 27, 28}) EXPECT_EQ(runner_.findButton(tag), nullptr) << tag;
    press(PurchaseDialog::kAlipayTag);
    EXPECT_EQ(dialog().tab(), 2);
    for (int tag : {23, 24, 25}) EXPECT_EQ(runner_.findButton(tag), nullptr) << tag;
    for (int tag : {26, 27, 28}) EXPECT_NE(runner_.findButton(tag), nullptr) << tag;
    press(PurchaseDialog::kSmsTag);
    EXPECT_EQ(dialog().tab(), 1);
    // The dialog covers the machine.
    bet(7);
    EXPECT_EQ(total(), "0");
}

TEST_F(PurchaseTest, APackageBoughtIsCreditedWithEveryReport) {
    openDialog();
    // A total and a play count other than zero show what the credit does to them: the total grows
    // from 1000 by 7200 to 8200, and PlayTimes goes from 12 back to 0.
    store().setStringForKey("PayMoneyTotal", "1000");
    Game::setCoinAndDiamonds("PlayTimes", 12);
    // Button 26 is on the second tab, so the tab has to be switched before the press.
    press(PurchaseDialog::kAlipayTag);
    press(26);
    EXPECT_THAT(host_.calls, ElementsAre("payCoin 7200 0", "UMengPoint 9 16", "UMengPoint 8 8"));
    EXPECT_EQ(Game::GameBuycoin, "16");
    run(2);
    EXPECT_TRUE(dialog().isOpen()) << "the dialog waits for the answer";
    host_.calls.clear();
    jnihost::BuyMoney = "7200";
    run(1);
    EXPECT_THAT(host_.calls, ElementsAre("UMengPoint 13 8", "sendBuyCoin 10", "UMengPoint 12 16",
                                         "UMengGamePay 10 7200 2"));
    // 40 coins and the 7200 paid make 7240, which the wallet, the shown number, the model and the
    // label must agree on.
    EXPECT_EQ(walletCoins(), 7240);
    EXPECT_EQ(Game::mygoldnumber, "7240");
    EXPECT_EQ(stored("PayMoneyTotal"), "8200");
    EXPECT_EQ(game_->model().coins(), 7240);
    EXPECT_EQ(stored("PlayTimes"), "0");
    // The answer is used up when it is taken, so the next poll does not find the same amount
    // again.
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_FALSE(Game::Buy_FLAG);
    EXPECT_FALSE(Game::GameShuaXinBuyFlag);
    EXPECT_EQ(showing("7240").size(), 1u) << "the coin label shows the new balance";
}

// Button 23 asks for 4000 but 3999 is confirmed. The player gets the amount confirmed, 4039 coins
// in total, while the reports that name a package are left out because none matches.
TEST_F(PurchaseTest, AnAmountOfNoPackageIsCreditedWithoutThePackageReports) {
    openDialog();
    press(23);
    host_.calls.clear();
    jnihost::BuyMoney = "3999";
    run(1);
    EXPECT_THAT(host_.calls, ElementsAre("UMengPoint 13 8"));
    EXPECT_EQ(walletCoins(), 40 + 3999);
}

TEST_F(PurchaseTest, AnEndingWithoutCreditKeepsTheDialogAndRestartsItsCount) {
    struct Case {
        const char* answer;
        const char* report;
    };
    for (const Case& c : {Case{"1", "UMengPoint 11 13"}, Case{"-1", "UMengPoint 14 13"}}) {
        SCOPED_TRACE(c.answer);
        openDialog();
        press(25);
        // Uses up 300 seconds of the wait before the answer, so that a count which merely went on
        // would show below.
        run(300);
        host_.calls.clear();
        jnihost::BuyMoney = c.answer;
        run(1);
        EXPECT_THAT(host_.calls, ElementsAre(c.report));
        EXPECT_TRUE(dialog().isOpen());
        EXPECT_TRUE(Game::Buy_FLAG);
        EXPECT_EQ(Game::BuyTimes, 0);
        EXPECT_EQ(walletCoins(), 40);
        // The whole wait again, and another package may be bought meanwhile.
        run(499);
        // About 800 seconds have passed since the request, and the dialog is open only because the
        // ending set the count back to 0.
        EXPECT_TRUE(dialog().isOpen());
        press(24);
        // The new request goes out instead of being refused, so the ending has also released the
        // earlier payment.
        EXPECT_THAT(callsOf("payCoin"), ElementsAre("payCoin 2500 0"));
        jnihost::BuyMoney = "2500";
        run(1);
        EXPECT_EQ(walletCoins(), 2540);
        TearDown();
        SetUp();
    }
}

// An ending without credit is not final: an amount that arrives 200 seconds later still counts for
// the same request.
TEST_F(PurchaseTest, AnAnswerAfterAnEndingWithoutCreditIsCreditedAndClosesTheDialog) {
    for (const char* ending : {"1", "-1"}) {
        SCOPED_TRACE(ending);
        openDialog();
        press(23);
        jnihost::BuyMoney = ending;
        run(1);
        ASSERT_TRUE(dialog().isOpen());
        run(200);
        host_.calls.clear();
        jnihost::BuyMoney = "4000";
        run(2);  // the poll's second, then the dialog's
        EXPECT_EQ(walletCoins(), 4040) << "the payment that ended is credited";
        EXPECT_EQ(stored("PayMoneyTotal"), "4000");
        EXPECT_EQ(calls("UMengPoint 13 8"), 1);
        EXPECT_FALSE(dialog().isOpen());
        EXPECT_FALSE(Game::Buy_FLAG);
        EXPECT_EQ(showing("4040").size(), 1u);
        // The same amount is offered again with no new request behind it. The balance has to stay
        // at 4040 and not become 8040.
        jnihost::BuyMoney = "4000";
        run(2);
        EXPECT_EQ(walletCoins(), 4040) << "once";
        TearDown();
        SetUp();
    }
}

// Closing looks at the answer before it reports anything, so an ending that has already arrived is
// reported as that ending and not as a cancel. The last number of the report goes with the
// package: 15 for button 23 here, 13 for button 25 in the test of the endings.
TEST_F(PurchaseTest, TheBackKeyRightAfterAnAnswerReportsNoCancel) {
    for (const char* answer : {"1", "-1"}) {
        SCOPED_TRACE(answer);
        openDialog();
        press(23);
        host_.calls.clear();
        jnihost::BuyMoney = answer;  // arrived, not yet polled
        runner_.key(eng::Key::Back);
        runner_.frame();
        EXPECT_EQ(calls("putLogCodeTwo 23 cancel_ChargeToast"), 0);
        EXPECT_EQ(calls("UMengPoint 10 8"), 0);
        EXPECT_EQ(calls(std::string(answer) == "1" ? "UMengPoint 11 15" : "UMengPoint 14 15"), 1);
        EXPECT_FALSE(dialog().isOpen());
        TearDown();
        SetUp();
    }
}

// With no package asked for, the dialog's own idle count closes it, and no cancel is reported,
// unlike closing by button or key.
TEST_F(PurchaseTest, TheDialogClosesByItselfAfterFiveHundredIdleSeconds) {
    openDialog(0);
    run(500.5);
    EXPECT_TRUE(dialog().isOpen());
    run(1);
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_FALSE(Game::Buy_FLAG);
    EXPECT_FALSE(Game::GameShuaXinBuyFlag);
    EXPECT_THAT(host_.calls, IsEmpty());
    bet(7);
    EXPECT_EQ(total(), "1") << "the machine takes touches again";
}

// The request starts the count anew. At 450 + 100 = 550 seconds the idle limit would have closed
// the dialog, but only 100 seconds of the payment's wait are gone.
TEST_F(PurchaseTest, APaymentAskedForLateInTheWaitGetsItsWholeLimit) {
    openDialog();
    run(450);
    press(23);
    run(100);
    EXPECT_TRUE(dialog().isOpen()) << "the payment's own limit counts now";
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4040);
}

// After the limit pending() is false, yet the request is still remembered and a late amount is
// credited. So pending() tells whether another request is held back, not whether an answer can
// still arrive.
TEST_F(PurchaseTest, NoAnswerClosesTheDialogAfterTheLimitButALateOneIsStillCredited) {
    openDialog();
    press(23);
    run(501.5);
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_FALSE(payment::pending());
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4040);
}

TEST_F(PurchaseTest, ClosingReportsTheCancelAndKeepsAPendingPayment) {
    struct Case {
        const char* how;
        std::vector<std::string> reports;
    };
    // Both ways of closing report the cancel; the back key writes a log entry before it.
    const Case cases[] = {{"close", {"UMengPoint 10 8"}},
                          {"back", {"putLogCodeTwo 23 cancel_ChargeToast", "UMengPoint 10 8"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        openDialog();
        press(23);
        host_.calls.clear();
        if (std::string(c.how) == "close") {
            press(PurchaseDialog::kCloseTag);
        } else {
            runner_.key(eng::Key::Back);
            runner_.frame();
        }
        EXPECT_EQ(host_.calls, c.reports);
        EXPECT_FALSE(dialog().isOpen());
        EXPECT_FALSE(Game::Buy_FLAG);
        EXPECT_EQ(scenes_.size(), 1u) << "the back key only closed the dialog";
        // The answer comes after the dialog has gone, so the credit and the new label cannot
        // depend on the dialog being open.
        jnihost::BuyMoney = "4000";
        run(1);
        EXPECT_EQ(walletCoins(), 4040) << "the payment asked for is still credited, in full";
        EXPECT_EQ(Game::mygoldnumber, "4040");
        EXPECT_EQ(stored("PayMoneyTotal"), "4000");
        EXPECT_EQ(showing("4040").size(), 1u);
        TearDown();
        SetUp();
    }
}

// The balance is checked straight after the key, with no run() between, so the credit is made by
// closing and not by waiting for the poll. The two seconds after it show that the poll does not
// add the amount again.
TEST_F(PurchaseTest, TheBackKeyTakesAnAnswerAlreadyThereAsCredited) {
    openDialog();
    press(23);
    host_.calls.clear();
    jnihost::BuyMoney = "4000";
    runner_.key(eng::Key::Back);
    runner_.frame();
    EXPECT_EQ(walletCoins(), 4040);
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_THAT(callsOf("putLogCodeTwo"), IsEmpty()) << "nothing was abandoned";
    run(2);
    EXPECT_EQ(walletCoins(), 4040);
}

TEST_F(PurchaseTest, ADoubleTapAsksOnceAndTheAnswerIsCreditedOnce) {
    openDialog();
    press(23);
    press(23);
    // Another package is refused just like the same one while a payment is pending, which makes
    // two toasts for the two extra presses.
    press(24);
    EXPECT_THAT(callsOf("payCoin"), ElementsAre("payCoin 4000 0"));
    EXPECT_THAT(callsOf("ShowToast"), ElementsAre("ShowToast " + TextTable::text("PayWaiting"),
                                                  "ShowToast " + TextTable::text("PayWaiting")));
    EXPECT_EQ(Game::GameBuycoin, "15") << "the package asked for, not the refused ones";
    jnihost::BuyMoney = "4000";
    run(1);
    // A second answer with the same amount finds no request left to credit.
    jnihost::BuyMoney = "4000";
    run(2);
    EXPECT_EQ(walletCoins(), 4040);
}

// The pending payment belongs to no particular dialog. The reopened one refuses button 24, and it
// still closes when the first request is credited.
TEST_F(PurchaseTest, ADialogOpenedAgainWhileAPaymentIsPendingAsksForNoOther) {
    openDialog();
    press(23);
    press(PurchaseDialog::kCloseTag);
    press(Game::kRechargeTag);
    ASSERT_TRUE(dialog().isOpen());
    press(24);
    EXPECT_THAT(callsOf("payCoin"), ElementsAre("payCoin 4000 0"));
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4040) << "the answer is the first request's";
    EXPECT_FALSE(dialog().isOpen()) << "a credit closes the dialog showing it";
    // The report names the package first asked for: 6 goes with 4000, as 10 does with 7200.
    EXPECT_EQ(callsOf("sendBuyCoin"), std::vector<std::string>{"sendBuyCoin 6"});
}

// The machine's scene is no longer on top when the answer arrives, so the credit must work without
// it; the five seconds after it would reveal a second one.
TEST_F(PurchaseTest, APaymentConfirmedAfterTheMachineWasLeftIsCreditedOnce) {
    openDialog();
    press(23);
    press(PurchaseDialog::kCloseTag);
    runner_.key(eng::Key::Back);
    run(1);
    ASSERT_EQ(scenes_.back(), "Hall");
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4040);
    EXPECT_EQ(stored("PayMoneyTotal"), "4000");
    run(5);
    EXPECT_EQ(walletCoins(), 4040);
}

// The payment keeps the machine's scene alive after it was left; the next
// scene's shown balance is its own (banker mode takes its bets off it).
TEST_F(PurchaseTest, AMachineLeftWithAPaymentPendingNoLongerShowsOrDeclaresMoney) {
    openDialog();
    bet(board::kApple, 2);
    press(23);
    press(PurchaseDialog::kCloseTag);
    runner_.key(eng::Key::Back);
    run(1);
    ASSERT_EQ(scenes_.back(), "Hall");
    // The two apple bets were taken off in memory only, so the stored balance is still the full
    // 40.
    EXPECT_EQ(walletCoins(), 40);
    EXPECT_EQ(wallet::shared().held(wallet::Money::Coins), 0) << "the bets not started are the player's";
    EXPECT_FALSE(wallet::shared().declared());
    Game::mygoldnumber = "15";  // another scene's balance, its bets taken off
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4040);
    // The credit is added to the balance the other scene shows, 15 + 4000 = 4015. Writing the
    // wallet's 4040 there would give that scene its bets back.
    EXPECT_EQ(Game::mygoldnumber, "4015");
}

// The network is checked when the package is pressed, before payCoin is sent, so no payment is
// left waiting for an answer.
TEST_F(PurchaseTest, WithoutNetworkAPackageAsksForNothing) {
    openDialog();
    jnihost::NetStatue = false;
    press(23);
    EXPECT_THAT(host_.calls, ElementsAre("ShowToast " + TextTable::text("NoNetLog")));
    EXPECT_FALSE(payment::pending());
}

// A payment asked for by another screen (the shop, an earlier machine,
// banker mode) and confirmed while this machine runs belongs to the player:
// the machine shows it at once and its runs take only their bets from it.
TEST_F(PurchaseTest, APaymentConfirmedWhileTheMachineRunsIsKeptThroughItsRuns) {
    store().setStringForKey("PayMoneyTotal", "0");
    open(0, 99);
    bet(board::kApple);
    // The request is made directly, without this machine's dialog, as another screen would make
    // it.
    ASSERT_TRUE(payment::request(purchases::coinPurchase(purchases::kCoinPackages[0], "12")));
    jnihost::BuyMoney = "4000";
    run(1);
    EXPECT_EQ(walletCoins(), 4099) << "the bet is not started: still stored";
    // The stored balance is 99 + 4000 = 4099, and the model has the unstarted bet of 1 already
    // taken off.
    EXPECT_EQ(game_->model().coins(), 4098);
    EXPECT_EQ(Game::mygoldnumber, "4098");
    EXPECT_EQ(showing("4098").size(), 1u) << "the coin label shows the payment at once";

    steerTo(1, {0, 4000, 4098, 1});  // a bell: the apple bet is lost
    press(Game::kStartTag);
    runUntilIdle();
    EXPECT_EQ(game_->model().stopLamp(), 1);
    // The start takes the bet from the balance with the payment in it, 4099 - 1 = 4098. Storing a
    // balance counted from the opening 99 coins would leave 98 and lose the payment.
    EXPECT_EQ(walletCoins(), 4098);
    EXPECT_EQ(game_->model().coins(), 4098);
}

}  // namespace

namespace {

// While the light runs the recharge button is locked; a press on it says why nothing opens.
TEST_F(GameTest, TheLockedRechargeButtonSaysWhyNoDialogOpens) {
    open(10, 300);
    bet(0);
    press(Game::kStartTag);
    // The button is locked only while the light runs, so the rest of the test means nothing unless
    // the run has started.
    ASSERT_TRUE(game_->model().spinning());
    host_.calls.clear();
    // The touch is made by position because a locked button is not found by its tag.
    const eng::Vec2 recharge = DesignFrame::current().at(110, 200);
    runner_.touchDown(recharge);
    runner_.frame();
    runner_.touchUp(recharge);
    runner_.frame();
    EXPECT_EQ(calls("ShowToast " + TextTable::text("NoBuyInRun")), 1);
    EXPECT_FALSE(purchaseOpen("8"));
    // The calls are not cleared before this touch, so a count still at 1 means it added no toast.
    const eng::Vec2 elsewhere = DesignFrame::current().at(400, 240);
    runner_.touchDown(elsewhere);
    runner_.frame();
    runner_.touchUp(elsewhere);
    EXPECT_EQ(calls("ShowToast " + TextTable::text("NoBuyInRun")), 1) << "only the button says so";
}

}  // namespace
