#pragma once
// The one poll of a payment. A scene asks for a payment with
// payment::request(), which sends the host's payCoin; the host answers later
// by setting jnihost::BuyMoney (getBuyCoin), read here once a second:
//   a number above 1   the payment went through: the purchase's `credit` runs;
//   "1"                the player cancelled; "-1" the payment was refused;
//   no answer within the purchase's tick limit: timed out.
// BuyMoney goes back to "0" once an answer is handled.
//
// Coins are money, so the record of the pending payment and its poll are
// process-wide: they outlive the scene that asked. A confirmed payment is
// credited exactly once, by its own `credit`, whichever scene runs when the
// answer comes; `credit` and `report` therefore touch only the profile and
// process-wide state, never a node. The asking scene's View hears of the
// ending only while that scene runs and is not being left.
//
// BuyMoney carries no request id, so there is one payment at a time: a
// request while another is pending is refused (no second payCoin), and
// BuyMoney is cleared before each payCoin so that no earlier answer is read
// as this one's. A payment that ended without credit ("1", "-1" or past its
// tick limit) no longer blocks requests, but the poll goes on listening: an
// answer that still comes for it is credited to it, until the next request,
// and a later "1" or "-1" is not reported again. A number above 1 is only
// ever cleared by crediting it.
//
// The payment awaited is recorded in the profile, and cleared in the flush
// that credits it, so resume() after a restart goes on listening for it.
#include <functional>
#include <string>

#include "engine/node.h"

namespace payment {

// The tick limit of the coin purchase dialog, and of every poll that names none.
inline constexpr int kTickLimit = 500;

enum class Outcome {
    Credited,   // BuyMoney above 1
    Cancelled,  // "1"
    Refused,    // "-1"
    TimedOut,   // the tick limit passed without an answer
};

// What is bought and the rules of its user.
struct Purchase {
    std::string offer;  // payCoin's two texts
    std::string kind;
    int tickLimit = kTickLimit;
    // A confirmed payment of `amount` (above 1): store what it buys, send its
    // reports. Runs exactly once per confirmed payment.
    std::function<void(int amount)> credit;
    // The reports of the endings that credit nothing; may be empty.
    std::function<void(Outcome outcome)> report;
    // What making the purchase again after a restart needs beside its offer (see restorer()).
    std::string note;
};

// The asking scene's side: told of the ending (amount 0 unless credited)
// while `owner` runs and its scene is not being replaced. The owner is kept
// alive until the payment ends.
struct View {
    eng::Node* owner = nullptr;
    std::function<void(Outcome outcome, int amount)> ended;
};

// Sends payCoin(offer, kind) and starts polling; false, and nothing sent,
// while another payment is pending.
bool request(Purchase purchase, View view = {});
// How a purchase of `kind` is made again from its offer and note after a
// restart, so that its answer is credited by its own rule.
using Restorer = std::function<Purchase(const std::string& offer, const std::string& note)>;
void restorer(const std::string& kind, Restorer restore);
// At start-up: the payment recorded as awaited is listened for again (no
// payCoin is sent); nothing when none is recorded or its kind has no restorer.
void resume();
// Payments credited so far, late ones included (a dialog left open after
// "1" closes when this moves).
int credits();
// A payment awaits its answer (it blocks requests).
bool pending();
// Ticks the pending payment has waited; 0 when none.
int ticks();
// Reads BuyMoney at once, as a tick does but without counting one.
void check();
// No payment at all, nothing polled (tests, replays starting over).
void reset();

}  // namespace payment
