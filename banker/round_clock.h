#pragma once
// Banker mode's round clock as rules: one second of the betting countdown,
// the waits for the join data and for the next round's time, and what an
// answer to a seat request means. The scene's timers call these and show
// what they say.

namespace banker {

// One second of the betting countdown, which counts `countdown` down.
struct CountdownTick {
    int shown = -1;          // the seconds shown as two digits, -1 for none
    bool runSound = false;   // the last five seconds tick
    bool voice = false;      // a voice may call (a draw of four: three voices or none)
    bool seedFirst = false;  // the voice's draw is seeded with the time first
    bool runStarts = false;  // the betting is over: the run starts
    bool report = false;     // an even second: the new bets go to the server
};
CountdownTick countdownTick(int& countdown);

// One 0.5 s tick of waiting for the join data, counted in `ticks` (which
// outlive the scene); true when the wait is over: 16 ticks, and the count starts again.
bool joinWaitOver(int& ticks);

// One 0.05 s tick of waiting for the next round's time, counted in `ticks`.
enum class RoundWait {
    Waiting,
    AskAgain,  // 15 s without an answer: told, and asked again
    GiveUp,    // 75 s: told twice, and the player is sent out
};
RoundWait roundWaitTick(int& ticks);

// The server's answer to a seat request (ZhuangRank).
enum class SeatAnswer {
    None,            // 0: no answer yet
    NotEnoughCoins,  // -2: the dialog that offers coins
    ServiceFailed,   // -1: analytics only
    Queued,          // the player's place in the queue
};
SeatAnswer seatAnswer(int rank);

}  // namespace banker
