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
// as this one's. A payment past its tick limit no longer blocks requests, but
// an answer that still comes for it is credited to it, until the next request.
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
// A payment awaits its answer (it blocks requests).
bool pending();
// Ticks the pending payment has waited; 0 when none.
int ticks();
// Reads BuyMoney at once, as a tick does but without counting one.
void check();
// No payment at all, nothing polled (tests, replays starting over).
void reset();

}  // namespace payment
