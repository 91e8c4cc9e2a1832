// The shared payment poll: each case is a sequence of requests, host answers,
// seconds and scene changes, and the record of what the purchases' rules and
// the asking scene's view were told. A payment is credited exactly once, to
// the request it answers, whatever scene runs.
#include "frame/payment_poll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "tests/support/scene_fixture.h"

namespace {

using payment::Outcome;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Turns an outcome into the word used in the told record. The final return is reached only for a
// value outside the four enumerators, so a wrong outcome shows up as "?" in the mismatch.
const char* name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Credited:
            return "credited";
        case Outcome::Cancelled:
            return "cancelled";
        case Outcome::Refused:
            return "refused";
        case Outcome::TimedOut:
            return "timed out";
    }
    return "?";
}

// One action in a scripted sequence. The kind decides which other fields count: seconds is read
// only for Wait and limit only for Ask, so the other steps leave them at their defaults.
struct Step {
    enum Kind { Ask, Answer, Wait, Leave, Check, Mark } kind;
    std::string text;  // Ask: the purchase's name (also its offer); Answer: BuyMoney
    double seconds = 0;
    int limit = 3;  // Ask: its tick limit
};

// With the default limit of 3, the ticks at seconds 1, 2 and 3 keep waiting and the fourth one
// ends the wait. Cases that must outlast a longer wait pass 10.
Step ask(const std::string& purchase, int limit = 3) {
    return {Step::Ask, purchase, 0, limit};
}
// Only puts the text where the host would leave it. Nothing reacts until the next tick, check or
// request reads it, so the order of this step and its neighbours matters.
Step answer(const std::string& text) {
    return {Step::Answer, text};
}
Step wait(double seconds) {
    return {Step::Wait, "", seconds};
}
// Leaving swaps the whole scene, and with it the layer a request gave for its view. A check reads
// the answer at once instead of waiting for the next one-second tick.
const Step kLeave{Step::Leave, ""};
const Step kCheck{Step::Check, ""};
const Step kMark{Step::Mark, ""};  // "mark" in what was told: nothing has happened yet

// The title becomes part of the gtest name, so it must be unique and hold only letters, digits and
// underscores. The told list is compared in order and in full, so an extra callback fails as
// surely as a lost one.
struct Case {
    const char* title;
    std::vector<Step> steps;
    std::vector<std::string> told;  // rules and views, in order; "refused X" for a request not sent
};

class PaymentPollTest : public test::SceneTest<>, public ::testing::WithParamInterface<Case> {
  protected:
    // A fatal failure in the base set-up only returns from that function, hence the check before
    // its members are used. The frame that follows puts the scene in place before the first step
    // runs.
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        eng::Director::instance().runWithScene(newScene());
        runner_.runFrames(1);
    }

    // Also points layer_ at the new scene's layer. A request made earlier keeps the pointer it was
    // given, so after a Leave its view still belongs to the old layer.
    eng::Scene* newScene() {
        eng::Scene* scene = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene->addChild(layer_);
        return scene;
    }

    void run(const Step& step) {
        switch (step.kind) {
            case Step::Ask: {
                payment::Purchase p;
                p.offer = step.text;
                p.kind = "0";
                p.tickLimit = step.limit;
                // The callbacks run on later ticks, when this step is long over, so each captures
                // its own copy of the name. The copy also tells two requests apart in one record.
                const std::string who = step.text;
                // The amount comes from the host's answer and not from the offer: asking for 7200
                // and being answered "2" records "credit 7200 2".
                p.credit = [this, who](int amount) {
                    told_.push_back("credit " + who + " " + std::to_string(amount));
                };
                // Expected only for a cancel, a refusal or a timeout. A credited payment reaches
                // the rules through credit alone, while the view is told of both kinds of ending.
                p.report = [this, who](Outcome o) { told_.push_back("report " + who + " " + name(o)); };
                payment::View view{
                    layer_, [this, who](Outcome o, int) { told_.push_back("view " + who + " " + name(o)); }};
                // A request made while another is pending returns false, and none of its callbacks
                // may run later. Noting it here puts the refusal into the same ordered record.
                if (!payment::request(p, view)) told_.push_back("refused " + who);
                break;
            }
            case Step::Answer:
                // "1" is read as a cancel and "-1" as a refusal. "0", other negative numbers and
                // plain words leave the request waiting, and a number from 2 up is the amount
                // paid.
                jnihost::BuyMoney = step.text;
                break;
            case Step::Wait:
                runner_.runSeconds(step.seconds);
                break;
            case Step::Leave:
                // The frame carries out the replacement, so the following steps run with the
                // asking scene gone. The payment must still be credited then, but its view stays
                // silent.
                eng::Director::instance().replaceScene(newScene());
                runner_.runFrames(1);
                break;
            case Step::Check:
                payment::check();
                break;
            case Step::Mark:
                told_.push_back("mark");
                break;
        }
    }

    eng::Layer* layer_ = nullptr;
    std::vector<std::string> told_;
};

// Plays the steps, compares the record, then looks for late effects and counts the calls to the
// host. A request that ended without payment may still be credited by a later answer, until a new
// request takes its place.
TEST_P(PaymentPollTest, CreditsEachConfirmedPaymentOnceToItsOwnRequest) {
    const Case& c = GetParam();
    for (const Step& step : c.steps) run(step);
    EXPECT_THAT(told_, ElementsAreArray(c.told));
    // Nothing more comes of it later on.
    const std::size_t told = told_.size();
    // Ten seconds is well past the four ticks a default request lasts, so one wrongly left pending
    // would add its timeout here. A payment credited a second time would show as well.
    runner_.runSeconds(10);
    EXPECT_EQ(told_.size(), told);
    int payCoins = 0;
    // Each comparison adds 0 or 1. With three asks of which one is refused, as in the case of a
    // second request while pending, two payCoin calls are expected.
    for (const std::string& call : host_.calls) payCoins += call.rfind("payCoin ", 0) == 0;
    int asked = 0;
    for (const Step& step : c.steps) asked += step.kind == Step::Ask;
    int refused = 0;
    // The prefix must stand at the start of the line, so "refused 2500" counts as a request not
    // sent, while "report 7200 refused" is the host's answer to one that was.
    for (const std::string& line : c.told) refused += line.rfind("refused ", 0) == 0;
    // Waiting for a late answer does not count as pending, so this holds even after a timeout that
    // was never answered.
    EXPECT_EQ(payment::pending(), false);
    EXPECT_EQ(payCoins, asked - refused) << "one payCoin per request sent, none for a refused one";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PaymentPollTest,
    ::testing::Values(
        Case{"Paid",
             {ask("7200"), wait(2), answer("7200"), wait(1)},
             {"credit 7200 7200", "view 7200 credited"}},
        Case{"TheSameAnswerAgainIsNoSecondPayment",
             {ask("7200"), answer("7200"), wait(1), answer("7200"), wait(2)},
             {"credit 7200 7200", "view 7200 credited"}},
        Case{"Cancelled",
             {ask("7200"), answer("1"), wait(1)},
             {"report 7200 cancelled", "view 7200 cancelled"}},
        Case{"Refused", {ask("7200"), answer("-1"), wait(1)}, {"report 7200 refused", "view 7200 refused"}},
        Case{"OtherTextsKeepWaiting",
             {ask("7200", 10), answer("abc"), wait(1), answer("0"), wait(1), answer("-5"), wait(1),
              answer("2"), wait(1)},
             {"credit 7200 2", "view 7200 credited"}},
        Case{"NoAnswerTimesOutAfterTheLimit",
             {ask("7200"), wait(3.5), kCheck, kMark, wait(1)},
             {"mark", "report 7200 timed out", "view 7200 timed out"}},
        Case{"AnAnswerOnTheLastTickStillCounts",
             {ask("7200"), wait(3.5), answer("7200"), wait(0.5)},
             {"credit 7200 7200", "view 7200 credited"}},
        Case{"ALateAnswerIsCreditedToTheTimedOutRequest",
             {ask("7200"), wait(4.5), answer("7200"), wait(1)},
             {"report 7200 timed out", "view 7200 timed out", "credit 7200 7200"}},
        Case{"ALateAnswerAlreadyInIsTakenBeforeTheNextRequest",
             {ask("7200"), wait(4.5), answer("7200"), ask("2500"), answer("2500"), wait(1)},
             {"report 7200 timed out", "view 7200 timed out", "credit 7200 7200", "credit 2500 2500",
              "view 2500 credited"}},
        Case{"ANewRequestStopsWaitingForALateOne",
             {ask("7200"), wait(4.5), ask("2500"), wait(1), answer("2500"), wait(1)},
             {"report 7200 timed out", "view 7200 timed out", "credit 2500 2500", "view 2500 credited"}},
        Case{"ASecondRequestWhilePendingIsNotSent",
             {ask("7200"), ask("2500"), answer("7200"), wait(1), ask("2500"), answer("2500"), wait(1)},
             {"refused 2500", "credit 7200 7200", "view 7200 credited", "credit 2500 2500",
              "view 2500 credited"}},
        Case{"AnOldAnswerIsNotReadAsTheNewRequests",
             {answer("7200"), ask("2500"), wait(3.5), kMark, wait(1)},
             {"mark", "report 2500 timed out", "view 2500 timed out"}},
        Case{"LeavingTheSceneStillCreditsButShowsNothing",
             {ask("7200", 10), wait(1), kLeave, wait(2), answer("7200"), wait(1)},
             {"credit 7200 7200"}},
        Case{"ACheckReadsAnAnswerAtOnce",
             {ask("7200"), answer("7200"), kCheck},
             {"credit 7200 7200", "view 7200 credited"}},
        Case{"AnAnswerAfterACancelIsCreditedToIt",
             {ask("7200"), answer("1"), wait(1), wait(30), answer("7200"), wait(1)},
             {"report 7200 cancelled", "view 7200 cancelled", "credit 7200 7200"}},
        Case{"AnAnswerAfterARefusalIsCreditedToIt",
             {ask("7200"), answer("-1"), wait(1), answer("7200"), kCheck},
             {"report 7200 refused", "view 7200 refused", "credit 7200 7200"}},
        Case{"ALateCancelOrRefusalIsNotReportedAgain",
             {ask("7200"), wait(4.5), answer("1"), wait(1), answer("-1"), wait(1), kMark, answer("7200"),
              wait(1)},
             {"report 7200 timed out", "view 7200 timed out", "mark", "credit 7200 7200"}},
        Case{"ASecondCancelIsNotReportedAgain",
             {ask("7200"), answer("1"), wait(1), answer("1"), wait(1)},
             {"report 7200 cancelled", "view 7200 cancelled"}},
        Case{"EachRequestGetsTheWholeWait",
             {ask("7200"), wait(2.5), answer("1"), wait(1), ask("2500"), wait(3.2), kMark, wait(1)},
             {"report 7200 cancelled", "view 7200 cancelled", "mark", "report 2500 timed out",
              "view 2500 timed out"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.title); });

// For checks that need more than a list of steps. The fixture starts no scene, so each test must
// run one itself before time can pass.
class PaymentPollBasics : public test::SceneTest<> {};

// Follows the state of one request from sending to its answer. The purchase sets no credit or
// report and passes no view, so the poll has to cope with missing callbacks.
TEST_F(PaymentPollBasics, ARequestClearsTheOldAnswerSendsPayCoinAndCountsTicks) {
    eng::Director::instance().runWithScene(eng::Scene::create());
    jnihost::BuyMoney = "-1";
    payment::Purchase p;
    p.offer = "4000";
    p.kind = "3";
    ASSERT_TRUE(payment::request(p));
    // The "-1" left from before would otherwise be read as a refusal of this new request on its
    // first tick.
    EXPECT_EQ(jnihost::BuyMoney, "0");
    EXPECT_THAT(host_.calls, ElementsAre("payCoin 4000 3"));
    EXPECT_TRUE(payment::pending());
    // Ticks fall on whole seconds: 2.5 seconds give two, and the further second below brings the
    // third, which reads the 8000.
    runner_.runSeconds(2.5);
    EXPECT_EQ(payment::ticks(), 2);
    jnihost::BuyMoney = "8000";
    runner_.runSeconds(1);
    EXPECT_FALSE(payment::pending());
    EXPECT_EQ(payment::ticks(), 0);
    EXPECT_EQ(jnihost::BuyMoney, "0") << "a handled answer is consumed";
}

// Callbacks cannot be saved with the profile, so the awaited payment is stored as text and a
// restorer registered for its kind rebuilds the purchase from it.
TEST_F(PaymentPollBasics, APaymentAwaitedWhenTheApplicationEndedIsCreditedAfterARestart) {
    eng::Director::instance().runWithScene(eng::Scene::create());
    std::vector<std::string> told;
    // Must be registered before resume() needs it. The note is the only thing carried over besides
    // kind and offer, so whatever the credit rule must know has to fit in it.
    payment::restorer("9", [&](const std::string& offer, const std::string& note) {
        payment::Purchase p;
        p.kind = "9";
        p.offer = offer;
        p.credit = [&told, note](int amount) { told.push_back(note + " " + std::to_string(amount)); };
        p.report = [&told](Outcome) { told.push_back("report"); };
        return p;
    });
    payment::Purchase p;
    p.offer = "2500";
    p.kind = "9";
    p.note = "place 7";
    // This callback belongs to the process that ends. If it ran, reset() would have left the old
    // request alive in memory.
    p.credit = [&](int) { told.push_back("credited before the restart"); };
    ASSERT_TRUE(payment::request(p));
    // Kind, offer and note, one to a line, written as soon as the request is sent, since the
    // application may end at any moment after that.
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("PaymentAwaited"), "9\n2500\nplace 7");

    payment::reset();  // the process ends; the profile stays
    payment::resume();
    EXPECT_FALSE(payment::pending()) << "a resumed payment blocks no new request";
    // The resumed payment waits silently: a timeout reported in these seconds would put "report"
    // into the record.
    runner_.runSeconds(5);
    jnihost::BuyMoney = "2500";
    runner_.runSeconds(1);
    EXPECT_THAT(told, ElementsAre("place 7 2500"));
    // Clearing the text on credit is what makes the second restart below harmless: resume() finds
    // nothing awaited, so the same answer pays nobody.
    EXPECT_EQ(eng::UserDefault::instance().getStringForKey("PaymentAwaited"), "");
    payment::reset();
    payment::resume();
    jnihost::BuyMoney = "2500";
    runner_.runSeconds(2);
    EXPECT_THAT(told, ElementsAre("place 7 2500")) << "credited once";
}

// The view depends on its node still being in a scene that stays, whereas the credit does not
// depend on any node.
TEST_F(PaymentPollBasics, ANodeThatIsBeingLeftHearsNothing) {
    eng::Scene* first = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    first->addChild(layer);
    eng::Director::instance().runWithScene(first);
    runner_.runFrames(1);
    std::vector<std::string> told;
    payment::Purchase p;
    p.offer = "4000";
    p.kind = "0";
    p.credit = [&](int) { told.push_back("credit"); };
    payment::request(p, {layer, [&](Outcome, int) { told.push_back("view"); }});
    // The one-second fade keeps the old scene alive while it leaves. Two frames are far less than
    // that, so the layer still exists when the answer comes.
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0f, eng::Scene::create()));
    runner_.runFrames(2);
    jnihost::BuyMoney = "4000";
    // Checked directly, because waiting for a tick could let the fade finish and would then test a
    // scene already gone.
    payment::check();
    EXPECT_THAT(told, ElementsAre("credit")) << "the fade is leaving the scene that asked";
}

}  // namespace
