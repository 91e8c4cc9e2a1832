/*
 * Turns timer ticks and the server's seat number into decisions; the tick functions advance
 * counters that the caller owns, so nothing is kept here between calls.
 */
#include "banker/round_clock.h"

namespace banker {
namespace {

constexpr int kJoinTicks = 15;      // 0.5 s each
constexpr int kRetryTicks = 300;    // 15 s of 0.05 s
// Must stay a multiple of kRetryTicks, as giving up is tested only on those ticks: 300 to 1200 ask
// again, 1500 ends the wait.
constexpr int kGiveUpTicks = 1500;  // 75 s

}  // namespace

CountdownTick countdownTick(int& countdown) {
    CountdownTick tick;
    // Three digits do not fit the two places.
    if (countdown > 0 && countdown < 100) tick.shown = countdown;
    // The seconds shown come from before this step, the flags from after it: 16 is shown while the
    // voice for 15 may call.
    --countdown;
    tick.runSound = countdown >= 0 && countdown <= 4;
    tick.voice = countdown == 15 || countdown == 10 || countdown == 5;
    tick.seedFirst = countdown == 15;
    tick.runStarts = countdown < 0;
    tick.report = !tick.runStarts && countdown % 2 == 0;
    return tick;
}

bool joinWaitOver(int& ticks) {
    if (++ticks <= kJoinTicks) return false;
    ticks = 0;
    return true;
}

RoundWait roundWaitTick(int& ticks) {
    ++ticks;
    if (ticks % kRetryTicks != 0) return RoundWait::Waiting;
    if (ticks < kGiveUpTicks) return RoundWait::AskAgain;
    ticks = 0;
    return RoundWait::GiveUp;
}

SeatAnswer seatAnswer(int rank) {
    switch (rank) {
        case 0:
            return SeatAnswer::None;
        case -2:
            return SeatAnswer::NotEnoughCoins;
        case -1:
            return SeatAnswer::ServiceFailed;
        default:
            return SeatAnswer::Queued;
    }
}

}  // namespace banker
