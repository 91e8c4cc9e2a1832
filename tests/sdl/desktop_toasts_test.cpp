// The desktop's toasts, as the phone shows them.
#include "app/slotplay/desktop_toasts.h"

#include <gtest/gtest.h>

namespace {

using slotplay::Toasts;
using namespace std::chrono_literals;

// A null from current() becomes "(none)", so a check can compare plain strings whether or not a
// toast is up.
std::string shown(Toasts& toasts, Toasts::Clock::time_point at) {
    const std::string* text = toasts.current(at);
    return text ? *text : "(none)";
}

TEST(DesktopToasts, OneAtATimeInTheOrderTheyCame) {
    Toasts toasts;
    // Times are handed in, counted from t0, so nothing here sleeps.
    const auto t0 = Toasts::Clock::time_point{} + 100s;
    toasts.show("Not enough coins", t0);
    toasts.show("Please wait...", t0 + 100ms);
    EXPECT_EQ(shown(toasts, t0 + 1s), "Not enough coins");
    EXPECT_EQ(shown(toasts, t0 + Toasts::kShown), "Please wait...") << "the next one when the first goes";
    // The time runs from the toast's turn, not from its show(): counted from t0 + 100 ms it would
    // be gone by t0 + kShown + 100 ms.
    EXPECT_EQ(shown(toasts, t0 + 2 * Toasts::kShown - 1ms), "Please wait...") << "for its full time";
    EXPECT_EQ(shown(toasts, t0 + 2 * Toasts::kShown), "(none)");
}

TEST(DesktopToasts, ARepeatedTextShowsOnceUntilItHasGone) {
    Toasts toasts;
    const auto t0 = Toasts::Clock::time_point{} + 100s;
    // A bet button held until the coins run out: the same toast every 0.1 s.
    for (int i = 0; i < 11; ++i) toasts.show("Not enough coins", t0 + i * 100ms);
    toasts.show("Coins are on their way", t0 + 1200ms);
    // The first toast is still up at 1.3 s, so this repeat is dropped although another text was
    // queued in between; if kept, it would follow that text and break the "(none)" check below.
    toasts.show("Not enough coins", t0 + 1300ms);
    EXPECT_EQ(shown(toasts, t0 + 2s), "Not enough coins");
    EXPECT_EQ(shown(toasts, t0 + Toasts::kShown + 1s), "Coins are on their way");
    EXPECT_EQ(shown(toasts, t0 + 2 * Toasts::kShown + 1s), "(none)") << "eleven presses, one toast";
    toasts.show("Not enough coins", t0 + 10s);
    EXPECT_EQ(shown(toasts, t0 + 10s), "Not enough coins") << "once gone, it may come again";
}

}  // namespace
