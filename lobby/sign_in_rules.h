#pragma once
// The daily sign-in's rules without the engine: the server says whether today
// continues the run, breaks it or was handled already; the device keeps the
// day of the run (1–6) and pays by it.
namespace signin {

// What the host reports in `visitedStatue`.
inline constexpr int kNextDay = 1;
inline constexpr int kHandled = 2;
inline constexpr int kBroken = 3;

struct Decision {
    bool changes = false;  // anything to store: the day, and the host's report as handled
    bool reward = false;   // the popup is due
    int day = 1;           // the day of the run to store
};

// `signedBefore` is "isHaveSaveTime"; `storedDay` is "Visited".
Decision decide(bool signedBefore, int storedDay, int visitedStatue);

// The day after `day`: 1 → 2 → … → 6 → 2 → …; 1 after a day below 1.
int nextDay(int day);
// Coins of a day of the run; a stored day out of 1–6 pays as day 1.
int reward(int day);
// Day frames lit on the popup (the first `litFrames` of five).
int litFrames(int day);

}  // namespace signin
