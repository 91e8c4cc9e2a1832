// Payments through the simulated host: what getBuyCoin reports for each kind
// of purchase and outcome, malformed requests, and the prompt that lets a
// tester decide.
#include <gtest/gtest.h>

#include <optional>

#include "bridge/jnimethod.h"
#include "host/sim_host.h"
#include "tests/bridge/cases/sim_fixture.h"

namespace {

using bridge_test::SimHostTest;
using slothost::PaymentOutcome;
using slothost::PaymentRequest;
using slothost::SimHost;
using slothost::SimServer;

// An answer held for 4 frames lands at the fifth, which is why the tests expect kPaymentFrames +
// 1.
constexpr int kPaymentFrames = 4;

SimServer paying(PaymentOutcome outcome) {
    SimServer server;
    server.payment = outcome;
    server.timing.paymentFrames = kPaymentFrames;
    return server;
}

// "0" means no result yet. A test that makes several payments has to put it back before each one,
// or the previous result would count as the new answer.
bool answered() {
    return jnihost::BuyMoney != "0";
}

TEST_F(SimHostTest, PaymentAnswersAreWhatTheCallersCredit) {
    struct Case {
        const char* offer;
        // "0" is a coin package, "1" the prop, "2" a tree level-up and "3" the room pass. The kind
        // decides how the answer follows from the offer.
        const char* kind;
        PaymentOutcome outcome;
        // One text carries both amounts and outcomes: "-1" for refused, "1" for cancelled, "0" for
        // idle. An amount therefore has to be at least 2 to be told apart from them.
        const char* buyMoney;
    };
    // For kind 2 the offer is a price that is looked up, and twice the bonus found is sent: 2500
    // finds 1000 and sends 2000, 4000 finds 1500 and sends 3000. A price that is not found, such
    // as 1500, is sent as it stands. Kind 3 sends 8000 because the caller credits half of it.
    const Case cases[] = {
        {"7200", "0", PaymentOutcome::Pay, "7200"},   // the coins of the package
        {"4000", "1", PaymentOutcome::Pay, "4000"},   // the prop: any amount of 2 or more
        {"1000", "2", PaymentOutcome::Pay, "1000"},   // tree level-ups: twice the bonus shown
        {"2500", "2", PaymentOutcome::Pay, "2000"},   // not the price: the bonus is 1000
        {"4000", "2", PaymentOutcome::Pay, "3000"},   // the top tier's bonus of 1500
        {"1500", "2", PaymentOutcome::Pay, "1500"},   // a price the server does not list
        {"4000", "3", PaymentOutcome::Pay, "8000"},   // the room pass: half is credited
        {"7200", "0", PaymentOutcome::Refuse, "-1"},  // a coin package refused
        {"4000", "3", PaymentOutcome::Refuse, "-1"},  // the room pass refused
        {"7200", "0", PaymentOutcome::Cancel, "1"},   // a coin package cancelled
        {"1000", "2", PaymentOutcome::Cancel, "1"},   // a level-up cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offer) + " of kind " + c.kind + " -> " + c.buyMoney);
        jnihost::BuyMoney = "0";
        SimHost host(paying(c.outcome));
        attach(host);
        JNImethod::payCoin(c.offer, c.kind);
        EXPECT_EQ(landsAt(answered), kPaymentFrames + 1);
        EXPECT_EQ(jnihost::BuyMoney, c.buyMoney);
    }
}

TEST_F(SimHostTest, APaymentChannelThatNeverAnswersLeavesTheResultIdle) {
    for (const char* kind : {"0", "1", "3"}) {
        SCOPED_TRACE(kind);
        jnihost::BuyMoney = "0";
        SimHost host(paying(PaymentOutcome::Never));
        attach(host);
        JNImethod::payCoin("4000", kind);
        // Forty frames are far beyond the fifth, where an answer would have landed.
        frames(10 * kPaymentFrames);
        EXPECT_EQ(jnihost::BuyMoney, "0") << "the game's poll runs to its limit";
        EXPECT_NE(logs().back().find("is left unanswered"), std::string::npos) << logs().back();
    }
}

TEST_F(SimHostTest, ServerSetsWhatThePassAndTheLevelUpsCredit) {
    SimServer server = paying(PaymentOutcome::Pay);
    server.roomPassCoins = 1500;
    // Maps a price to its bonus. The answers are double the configured amounts: the pass's 1500
    // becomes 3000, and the level-up's 700 becomes 1400.
    server.treeLevelUpCoins = {{1000, 700}};
    SimHost host(server);
    attach(host);
    JNImethod::payCoin("4000", "3");
    landsAt(answered);
    EXPECT_EQ(jnihost::BuyMoney, "3000");
    // Without this reset the second landsAt would stop at its first frame on the "3000" left from
    // the pass.
    jnihost::BuyMoney = "0";
    JNImethod::payCoin("1000", "2");
    landsAt(answered);
    EXPECT_EQ(jnihost::BuyMoney, "1400");
}

TEST_F(SimHostTest, RequestsTheGameNeverMakesAreRefused) {
    // The rows cover a wrong number of texts, offers that are not plain numbers, the offer "1"
    // that would read as a cancellation, a negative and an oversized offer, and unknown or empty
    // kinds. The check is stricter than bridge::leadingNumber, which would read "4000 " as 4000
    // and clamp 99999999999.
    const std::vector<std::vector<std::string>> requests = {
        {"4000"},       {"4000", "0", "x"}, {"abc", "0"},         {"", "0"},     {"1", "0"},
        {"-4000", "0"}, {"4000 ", "0"},     {"99999999999", "0"}, {"4000", "9"}, {"4000", ""},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.empty() ? "" : request[0]);
        jnihost::BuyMoney = "0";
        // The server would pay, so a "-1" can only come from the request being turned down.
        SimHost host(paying(PaymentOutcome::Pay));
        bool prompted = false;
        // A refused request must not reach the tester, so the prompt only notes whether it was
        // called.
        host.setPaymentPrompt([&](const PaymentRequest&, SimHost::PaymentAnswer) { prompted = true; });
        attach(host);
        // Called by name because the wrapper cannot send one or three texts.
        bridge::callHost("payCoin", request);
        EXPECT_EQ(landsAt(answered), kPaymentFrames + 1) << "the game's poll ends rather than timing out";
        EXPECT_EQ(jnihost::BuyMoney, "-1");
        EXPECT_FALSE(prompted);
        EXPECT_NE(logs().back().find("is no payment the game makes; refused"), std::string::npos)
            << logs().back();
    }
}

// Plays the tester: the installed prompt stores the request and its answer callback, and each test
// decides when to call it and with which outcome.
class Prompt : public SimHostTest {
  protected:
    void SetUp() override {
        SimHostTest::SetUp();
        // The host is held by pointer so that a test can destroy it early. Its own outcome is
        // Refuse, so a "-1" shows when the server decided in place of the prompt.
        host_ = std::make_unique<SimHost>(paying(PaymentOutcome::Refuse));
        host_->setPaymentPrompt([this](const PaymentRequest& request, SimHost::PaymentAnswer answer) {
            request_ = request;
            answer_ = std::move(answer);
        });
        attach(*host_);
    }

    std::unique_ptr<SimHost> host_;
    std::optional<PaymentRequest> request_;
    SimHost::PaymentAnswer answer_;
};

TEST_F(Prompt, TheTesterDecidesInTheirOwnTime) {
    struct Case {
        PaymentOutcome outcome;
        const char* buyMoney;
    };
    const Case cases[] = {
        {PaymentOutcome::Pay, "8000"},
        {PaymentOutcome::Refuse, "-1"},
        {PaymentOutcome::Cancel, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buyMoney);
        jnihost::BuyMoney = "0";
        // Emptied so that the assertion below proves the prompt ran for this row and not just for
        // an earlier one.
        request_.reset();
        JNImethod::payCoin("4000", "3");
        ASSERT_TRUE(request_);
        EXPECT_EQ(request_->offer, "4000");
        EXPECT_EQ(request_->kind, "3");
        frames(100);
        EXPECT_EQ(jnihost::BuyMoney, "0") << "nothing before the tester answers";
        answer_(c.outcome);
        // One frame is enough: a tester's answer is not held for the payment frames.
        drain();
        EXPECT_EQ(jnihost::BuyMoney, c.buyMoney);
    }
}

TEST_F(Prompt, ARequestIsAnsweredOnceAndNotAfterTheHostIsGone) {
    JNImethod::payCoin("7200", "0");
    answer_(PaymentOutcome::Pay);
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "7200");
    jnihost::BuyMoney = "0";
    // This is still the callback of the first payment. Its second use changes nothing in the game
    // and only leaves a log line.
    answer_(PaymentOutcome::Cancel);
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_EQ(logs().back(), "simhost: the payment of 7200 was answered already");

    JNImethod::payCoin("2500", "0");
    // The bridge is detached first, since it would otherwise keep pointing at the host destroyed
    // on the next line.
    bridge::setHostLink(nullptr);
    host_.reset();
    // The stored callback outlives the host, and calling it then must have no effect.
    answer_(PaymentOutcome::Pay);
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "0");
}

TEST_F(Prompt, APromptMayAnswerAtOnceAndStepAside) {
    std::vector<std::string> notes;
    host_->setPaymentPrompt([this, &notes, note = std::string("answered by a prompt gone meanwhile")](
                                const PaymentRequest&, SimHost::PaymentAnswer answer) {
        // This replaces the stored prompt while it is running. The captured note is used
        // afterwards, so the host has to keep the running prompt alive until it returns.
        host_->setPaymentPrompt({});  // back to the server's own outcome
        answer(PaymentOutcome::Cancel);
        notes.push_back(note);  // the prompt runs on after replacing itself
    });
    JNImethod::payCoin("7200", "0");
    drain();
    EXPECT_EQ(jnihost::BuyMoney, "1");
    EXPECT_EQ(notes, (std::vector<std::string>{"answered by a prompt gone meanwhile"}));
    jnihost::BuyMoney = "0";
    JNImethod::payCoin("7200", "0");
    // With no prompt installed the server's Refuse applies again, after the usual hold, so "-1"
    // lands at frame 5.
    EXPECT_EQ(landsAt(answered), kPaymentFrames + 1);
    EXPECT_EQ(jnihost::BuyMoney, "-1");
}

}  // namespace
