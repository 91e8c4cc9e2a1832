#include "frame/payment_poll.h"

#include <map>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "frame/profile_keys.h"

namespace payment {
namespace {

enum class State {
    Idle,
    Pending,  // waiting within the tick limit
    Late,     // ended without credit: an answer is still credited, new requests are not blocked
};

struct Record {
    State state = State::Idle;
    Purchase purchase;
    eng::RefPtr<eng::Node> owner;
    std::function<void(Outcome, int)> ended;
    int ticks = 0;
};

// Never destroyed: a scene it keeps alive must not be released after the engine's singletons are gone.
Record& record() {
    static Record* r = new Record();
    return *r;
}

std::map<std::string, Restorer>& restorers() {
    static auto* table = new std::map<std::string, Restorer>();
    return *table;
}

int& creditCount() {
    static int count = 0;
    return count;
}

// The timer's target belongs to no scene, so scene changes leave it running.
eng::Ref* pollTarget() {
    static eng::Ref* target = new eng::Ref();
    return target;
}

const std::string kTimerKey = "payment poll";

void tick();

void startTimer() {
    auto& scheduler = eng::Scheduler::instance();
    scheduler.unschedule(pollTarget(), kTimerKey);
    scheduler.schedule(
        pollTarget(), kTimerKey, [](float) { tick(); }, eng::secondsToTicks(1), eng::kRepeatForever, 0,
        false);
}

void stopTimer() {
    eng::Scheduler::instance().unschedule(pollTarget(), kTimerKey);
}

// The profile's record of the payment awaited: kind, offer and note, one a line.
void storeAwaited(const Purchase& purchase) {
    auto& store = eng::UserDefault::instance();
    store.setStringForKey(keys::PaymentAwaited, purchase.kind + "\n" + purchase.offer + "\n" + purchase.note);
    store.flush();
}

// Without a flush: the credit's own flush takes it, so a kill cannot credit twice.
void forgetAwaited() {
    eng::UserDefault::instance().setStringForKey(keys::PaymentAwaited, "");
}

// The owner runs and its scene is not the one a transition is leaving.
bool showing(eng::Node* owner) {
    if (!owner || !owner->isRunning()) return false;
    auto* transition = dynamic_cast<eng::TransitionScene*>(eng::Director::instance().getRunningScene());
    if (!transition) return true;
    eng::Node* root = owner;
    while (root->getParent()) root = root->getParent();
    return root != transition->getOutScene();
}

void settle(Outcome outcome, int amount) {
    Record& r = record();
    jnihost::BuyMoney = "0";
    const bool late = r.state == State::Late;
    // The record is brought up to date before any rule runs: a rule may request again.
    const Purchase purchase = r.purchase;
    const eng::RefPtr<eng::Node> owner = r.owner;
    const auto ended = r.ended;
    if (outcome == Outcome::Credited) {
        r = Record{};
        stopTimer();
        forgetAwaited();
        ++creditCount();
        if (purchase.credit) {
            purchase.credit(amount);
        } else {
            eng::UserDefault::instance().flush();
        }
    } else {
        // Still listening: an answer may follow a cancel, a refusal or the limit.
        r.state = State::Late;
        r.owner.reset();
        r.ended = nullptr;
        if (!late && purchase.report) purchase.report(outcome);
    }
    if (late) {
        eng::log("payment: late answer %d to payCoin(%s, %s)", amount, purchase.offer.c_str(),
                 purchase.kind.c_str());
        return;
    }
    if (ended && showing(owner)) ended(outcome, amount);
}

void tick() {
    Record& r = record();
    check();
    // An answer read on the last tick still counts: the limit only ends waiting for none.
    if (r.state == State::Pending && ++r.ticks > r.purchase.tickLimit) settle(Outcome::TimedOut, 0);
}

}  // namespace

bool request(Purchase purchase, View view) {
    // An answer already there for a payment that ended without one is that payment's.
    check();
    Record& r = record();
    if (r.state == State::Pending) {
        eng::log("payment: payCoin(%s, %s) waits for its answer; payCoin(%s, %s) not sent",
                 r.purchase.offer.c_str(), r.purchase.kind.c_str(), purchase.offer.c_str(),
                 purchase.kind.c_str());
        return false;
    }
    if (r.state == State::Late) {
        eng::warn("payment: no longer waiting for an answer to payCoin(%s, %s)", r.purchase.offer.c_str(),
                  r.purchase.kind.c_str());
    }
    if (bridge::leadingNumber<int>(jnihost::BuyMoney) > 1) {
        eng::warn("payment: %s answers no payment asked for", jnihost::BuyMoney.c_str());
    }
    r = Record{State::Pending, std::move(purchase), view.owner, std::move(view.ended), 0};
    jnihost::BuyMoney = "0";
    storeAwaited(r.purchase);
    startTimer();
    JNImethod::payCoin(r.purchase.offer, r.purchase.kind);
    return true;
}

void restorer(const std::string& kind, Restorer restore) {
    restorers()[kind] = std::move(restore);
}

void resume() {
    const std::string saved = eng::UserDefault::instance().getStringForKey(keys::PaymentAwaited);
    const auto first = saved.find('\n');
    const auto second = first == std::string::npos ? std::string::npos : saved.find('\n', first + 1);
    if (second == std::string::npos) return;
    const std::string kind = saved.substr(0, first);
    const auto found = restorers().find(kind);
    if (found == restorers().end()) {
        eng::warn("payment: an awaited payment of kind %s cannot be made again", kind.c_str());
        return;
    }
    Record& r = record();
    r = Record{State::Late,
               found->second(saved.substr(first + 1, second - first - 1), saved.substr(second + 1)), nullptr,
               nullptr, 0};
    startTimer();
}

bool pending() {
    return record().state == State::Pending;
}

int ticks() {
    return pending() ? record().ticks : 0;
}

int credits() {
    return creditCount();
}

void check() {
    if (record().state == State::Idle) return;
    const int answer = bridge::leadingNumber<int>(jnihost::BuyMoney);
    if (answer > 1) {
        settle(Outcome::Credited, answer);
    } else if (answer == 1) {
        settle(Outcome::Cancelled, 0);
    } else if (answer == -1) {
        settle(Outcome::Refused, 0);
    }
}

void reset() {
    stopTimer();
    record() = Record{};
}

}  // namespace payment
