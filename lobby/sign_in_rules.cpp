#include "lobby/sign_in_rules.h"

namespace signin {
namespace {

struct Day {
    int coins;
    int frames;
};
// Day 6 pays the top reward but lights only the first frame: the run goes on
// in cycles of days 2 to 6.
constexpr Day kDays[] = {{50, 1}, {100, 2}, {200, 3}, {300, 4}, {500, 5}, {500, 1}};

const Day& dayOf(int day) {
    return day >= 1 && day <= 6 ? kDays[day - 1] : kDays[0];
}

}  // namespace

Decision decide(bool signedBefore, int storedDay, int visitedStatue) {
    if (!signedBefore) return {true, true, 1};
    switch (visitedStatue) {
        case kNextDay:
            return {true, true, nextDay(storedDay)};
        case kBroken:
            return {true, true, 1};
        default:
            // Handled today, or no answer yet: nothing is due.
            return {false, false, storedDay};
    }
}

int nextDay(int day) {
    // A day below 1 comes from a damaged profile: the run starts again.
    if (day < 1) return 1;
    return day < 6 ? day + 1 : 2;
}

int reward(int day) {
    return dayOf(day).coins;
}

int litFrames(int day) {
    return dayOf(day).frames;
}

}  // namespace signin
