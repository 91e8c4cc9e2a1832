#pragma once
// The diamonds of a phone-credit exchange while the host is asked. They are
// set aside in the profile when the exchange is sent, in the same flush as
// the balance, so that a kill at any instant loses none:
//   waiting  the diamonds are out of the balance; a confirmation takes them
//            for good; a wait that ends without one (a failure, the tick
//            limit, the shop left, a restart) gives them back;
//   ended    given back, but still recorded: a confirmation that comes after
//            all, before the next exchange, takes them then, in any scene.
// ChargeSuccess carries no request id, so one exchange is recorded at a time.
// Records: "exchangeDiamonds" (0: none), "exchangeYuan", "exchangeWaiting".
namespace exchange {

// Both the shop's wait and the poll of an ended exchange read ChargeSuccess this often.
inline constexpr float kTickSeconds = 0.5f;

// Takes `held` diamonds out of the balance for `yuan` of phone credit and
// records them as waiting; false, and nothing taken, when the balance is
// short. A confirmation already there for an ended exchange is that one's.
bool setAside(int held, int yuan);
bool waiting();
// The shop's wait ended with the host's confirmation: the diamonds are gone,
// the host and the player are told.
void confirmed();
// The wait ended without a confirmation: the diamonds go back.
void giveBack();
// At start: a wait that a kill cut short ends as giveBack does.
void recover();
// An ended exchange confirmed now: its diamonds are taken, as confirmed()
// tells. True when it was.
bool checkLate();

}  // namespace exchange
