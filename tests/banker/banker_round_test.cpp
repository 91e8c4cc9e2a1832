// The banker mode's rules, table by table.
#include "banker/banker_round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using banker::Bets;
using banker::Coins;
using banker::Refusal;

// The steps go 1, 10, 100, 1000 and back to 1. Going up takes either a balance of 500 times the
// current step or a level above 1, 5 or 10 in turn. With neither, the step falls to the one below,
// or stays at 1, and a text key names the refusal: 100 with 49999 coins at level 10 gives 10.
TEST(ChipStep, GoesUpByBalanceOrLevelAndFallsBackWhenNeither) {
    struct Case {
        int step;
        Coins balance;
        int level;
        int next;
        const char* refusal;
    };
    const Case cases[] = {
        {1, 500, 0, 10, nullptr},           {1, 499, 1, 1, "FightNoGolgOne"},
        {1, 499, 2, 10, nullptr},           {10, 5000, 0, 100, nullptr},
        {10, 4999, 5, 1, "FightNoGolgTwo"}, {10, 0, 6, 100, nullptr},
        {100, 50000, 0, 1000, nullptr},     {100, 49999, 10, 10, "FightNoGolgThree"},
        {100, 0, 11, 1000, nullptr},        {1000, 0, 0, 1, nullptr},
        {7, 100000, 50, 1, nullptr},  // not a step: back to the first
    };
    for (const Case& c : cases) {
        const banker::ChipStep got = banker::nextChipStep(c.step, c.balance, c.level);
        EXPECT_EQ(got.step, c.next) << c.step << " " << c.balance << " " << c.level;
        EXPECT_STREQ(got.refusal ? got.refusal : "", c.refusal ? c.refusal : "") << c.step;
    }
}

// The cap looks at what the column already holds, not at the sum: 8999 still takes a chip of 1000
// and ends at 9999, while 9000 refuses even a chip of 1. At level 0 the balance must be above 800
// before the bet, so 801 may drop to 800.
TEST(OneBet, RefusalsLeaveBetsAndBalanceAlone) {
    struct Case {
        const char* what;
        Coins balance;
        int chip;
        bool onSeat;
        int level;
        Coins before;
        Refusal refusal;
        Coins after;
        Coins balanceAfter;
    };
    const Case cases[] = {
        {"plain", 1000, 10, false, 1, 0, Refusal::None, 10, 990},
        {"on the seat", 1000, 10, true, 1, 0, Refusal::OnSeat, 0, 1000},
        {"level 0 with 800", 800, 1, false, 0, 0, Refusal::LevelLimit, 0, 800},
        {"level 0 with 801", 801, 1, false, 0, 0, Refusal::None, 1, 800},
        {"balance below the chip", 99, 100, false, 1, 0, Refusal::NoCoins, 0, 99},
        {"the whole chip below the cap", 10000, 1000, false, 1, 8500, Refusal::None, 9500, 9000},
        {"at the cap", 10000, 1000, false, 1, 9500, Refusal::AtCap, 9500, 10000},
        {"ends at 9999", 10000, 1000, false, 1, 8999, Refusal::None, 9999, 9000},
        {"exactly the cap", 10000, 1, false, 1, 9000, Refusal::AtCap, 9000, 10000},
    };
    for (const Case& c : cases) {
        banker::RoundBets round;
        // Set directly, past bet(), so total stays 0 and later shows only what bet() itself took.
        round.bets[3] = c.before;
        Coins balance = c.balance;
        EXPECT_EQ(round.bet(3, c.chip, balance, c.onSeat, c.level), c.refusal) << c.what;
        EXPECT_EQ(round.bets[3], c.after) << c.what;
        EXPECT_EQ(balance, c.balanceAfter) << c.what;
        // Zero for a refusal and the chip for an accepted bet: 9500 - 8500 = 1000.
        EXPECT_EQ(round.total, c.after - c.before) << c.what;
    }
}

// Seven chips of 100 go to columns 0 to 6 and one more to column 7 after the first report. The two
// reports must add up to 800, with 4200 left in the balance.
TEST(OneBet, EveryCoinTakenIsInTheRoundAndInTheReports) {
    banker::RoundBets round;
    Coins balance = 5000;
    for (int k = 0; k < 7; ++k) round.bet(k % 8, 100, balance, false, 3);
    Bets report{};
    ASSERT_TRUE(round.takeReport(report));
    EXPECT_FALSE(round.takeReport(report)) << "a report is handed out once";
    // A new bet makes a report due again. It must hold this chip alone; if the first seven were
    // sent again, the sum would pass total.
    round.bet(7, 100, balance, false, 3);
    Bets second{};
    ASSERT_TRUE(round.takeReport(second));
    Coins reported = 0;
    for (int c = 0; c < 8; ++c) reported += report[c] + second[c];
    EXPECT_EQ(reported, round.total);
    EXPECT_EQ(balance + round.total, 5000);
}

// A repeat costs the sum of the remembered bets, here 10 + 20 = 30, and is refused once the round
// has had a bet or a repeat.
TEST(Repeat, PlacesTheLastRoundOnceAndOnlyBeforeAnyBet) {
    const Bets last{0, 10, 0, 0, 0, 0, 0, 20};
    banker::RoundBets round;
    Coins balance = 100;
    EXPECT_EQ(round.repeat(last, balance, false), Refusal::None);
    EXPECT_EQ(balance, 70);
    EXPECT_EQ(round.total, 30);
    EXPECT_EQ(round.bets[7], 20);
    EXPECT_EQ(round.repeat(last, balance, false), Refusal::Repeated);
    EXPECT_EQ(balance, 70);

    banker::RoundBets betFirst;
    Coins other = 100;
    betFirst.bet(0, 1, other, false, 1);
    EXPECT_EQ(betFirst.repeat(last, other, false), Refusal::Repeated);

    // One coin short of 30. The repeat is all or nothing: the 10 on column 1 is not placed
    // although 29 would cover it, and placed stays false.
    banker::RoundBets poor;
    Coins little = 29;
    EXPECT_EQ(poor.repeat(last, little, false), Refusal::NoCoins);
    EXPECT_EQ(little, 29);
    EXPECT_FALSE(poor.placed);

    banker::RoundBets seat;
    // The balance is still 70, enough for the 30, so the refusal comes from the seat alone.
    EXPECT_EQ(seat.repeat(last, balance, true), Refusal::OnSeat);
}

TEST(Repeat, AnEmptyLastRoundTakesNothingAndStillBlocksAnotherRepeat) {
    banker::RoundBets round;
    Coins balance = 50;
    // Nothing to place is not a refusal, yet it uses up the round's one repeat. Single bets are
    // not blocked by it.
    EXPECT_EQ(round.repeat(Bets{}, balance, false), Refusal::None);
    EXPECT_EQ(balance, 50);
    EXPECT_EQ(round.repeat(Bets{}, balance, false), Refusal::Repeated);
    EXPECT_EQ(round.bet(2, 1, balance, false, 1), Refusal::None) << "bets stay open";
}

// A negative remembered bet (never placed, but the repeat takes whatever it
// is given) places nothing and takes nothing: it must not pay the column back.
TEST(Repeat, ANegativeRememberedBetCountsAsNone) {
    banker::RoundBets round;
    Coins balance = 100;
    // Only the 10 is charged, 100 - 10 = 90. Adding the -50 into the cost would make it -40 and
    // raise the balance to 140.
    EXPECT_EQ(round.repeat(Bets{-50, 10, 0, 0, 0, 0, 0, 0}, balance, false), Refusal::None);
    EXPECT_EQ(balance, 90);
    EXPECT_EQ(round.total, 10);
    EXPECT_EQ(round.bets[0], 0);
    EXPECT_EQ(round.unreported[0], 0);
}

// close() replaces the remembered bets as a whole when the round had any, without merging: 1 to 8
// become a lone 10 on column 6. An empty round leaves them as they were, so a later repeat still
// has something to place.
TEST(CloseOfRound, ARoundWithoutBetsKeepsTheRoundBefore) {
    Bets last{1, 2, 3, 4, 5, 6, 7, 8};
    banker::RoundBets empty;
    empty.close(last);
    EXPECT_EQ(last, (Bets{1, 2, 3, 4, 5, 6, 7, 8}));

    banker::RoundBets round;
    Coins balance = 1000;
    round.bet(6, 10, balance, false, 1);
    round.close(last);
    EXPECT_EQ(last, (Bets{0, 0, 0, 0, 0, 0, 10, 0}));
    EXPECT_EQ(round.total, 0);
    EXPECT_TRUE(round.pending) << "bets not yet reported go with the next round's first report";
    // Carried bets are kept apart from the new round's unreported ones because they are already
    // settled: they are still owed to a report but no longer part of the current round.
    EXPECT_EQ(round.unreportedTotal(), 0) << "they are the last round's, carried";
    EXPECT_EQ(round.carried[6], 10);
    Bets report{};
    ASSERT_TRUE(round.takeReport(report));
    EXPECT_EQ(report[6], 10);
    EXPECT_EQ(round.carried[6], 0);
}

// Values 0 to 21 name a lamp directly, but 9, 14 and 20 are void as plain values and pay nothing.
// The specials 22 to 27 come to rest on one of those three lamps and do pay. Anything outside 0 to
// 27 stops unpaid on lamp 14.
TEST(StopValue, PlainLampsSpecialsAndVoidValues) {
    struct Case {
        int value;
        bool odd;
        int lamp;
        int special;
        bool paid;
    };
    const Case cases[] = {
        {0, false, 0, 0, true},    {21, false, 21, 0, true},  {22, false, 14, 22, true},
        {24, true, 14, 24, true},  {25, false, 9, 25, true},  {26, true, 20, 26, true},
        {27, false, 9, 27, true},  {9, false, 9, 0, false},   {14, false, 14, 0, false},
        {20, false, 20, 0, false}, {99, false, 14, 0, false}, {-3, false, 14, 0, false},
        {28, true, 14, 0, false},
    };
    for (const Case& c : cases) {
        const banker::Stop stop = banker::planStop(c.value, c.odd);
        EXPECT_EQ(stop.lamp, c.lamp) << c.value;
        EXPECT_EQ(stop.special, c.special) << c.value;
        EXPECT_EQ(stop.paid, c.paid) << c.value;
    }
}

// In b each column holds its index plus one, so the first factor of a product shows which column
// is paid: 8 * 4 is column 7 at four times.
TEST(Payout, PlainLampsPayTheirSymbolAndSpecialsTheirGroup) {
    // Ten on each column, so a void stop such as 9 or 99 has bets it could wrongly pay.
    const Bets every{10, 10, 10, 10, 10, 10, 10, 10};
    const Bets b{1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int value;
        Bets bets;
        Coins pays;
    };
    const Case cases[] = {
        {6, b, 8 * 4},
        {10, b, 8 * 4},
        {4, b, 1 * 100},
        {3, b, 1 * 50},
        {0, b, 7 * 5},
        {15, b, 2 * 30},
        {13, b, 2 * 2},
        {18, b, 3 * 20},
        {7, b, 4 * 15},
        {21, b, 5 * 2},
        {6, Bets{}, 0},
        {25, every, 100},
        {22, b, 2 * 30 + 3 * 20 + 4 * 15 + 5 * 10 + 6 * 8 + 7 * 5 + 8 * 4},
        {23, b, 2 * 30 + 3 * 20 + 4 * 15 + 5 * 10},
        {24, b, 2 * 30 + 3 * 20 + 4 * 15},
        {26, b, 5 * 10 + 6 * 8 + 7 * 5 + 8 * 4},
        {27, b, 6 * 8 + 7 * 5 + 8 * 4},
        {9, every, 0},
        {99, every, 0},
    };
    for (const Case& c : cases) {
        // The stop goes through planStop() first, so these rows also cover how a value becomes a
        // lamp or a special.
        EXPECT_EQ(banker::payout(banker::planStop(c.value, false), c.bets), c.pays) << c.value;
    }
}

TEST(Specials, EachWalkEndsOnALampOfItsGroupAndThoseAreTheLampsItPays) {
    for (int code = banker::kFirstSpecial; code <= banker::kLastSpecial; ++code) {
        const banker::Special* special = banker::special(code);
        ASSERT_NE(special, nullptr) << code;
        for (int start : {9, 14, 20}) {
            const std::vector<int>& lamps = banker::walkLamps(code, start);
            // An empty list means the special has no walk from this lamp, as with 24 from 9.
            if (lamps.empty()) continue;
            // Walking clockwise from the start meets the lamps in the listed order.
            int at = start, found = 0;
            // The ring has 22 lamps, so the walk gets one lap. The bound on found also keeps the
            // index below in range once the last lamp is met.
            for (int step = 0; step < 22 && found < static_cast<int>(lamps.size()); ++step) {
                at = (at + 1) % 22;
                if (at == lamps[static_cast<std::size_t>(found)]) ++found;
            }
            EXPECT_EQ(found, static_cast<int>(lamps.size())) << code << " from " << start;
        }
    }
    // From 14 the lamps 15, 18 and 7 come after 1, 4 and 15 steps, the last one past the wrap from
    // 21 to 0.
    EXPECT_EQ(banker::walkLamps(24, 14), (std::vector<int>{15, 18, 7}));
    EXPECT_EQ(banker::walkLamps(26, 9), (std::vector<int>{11, 16, 1, 6}));
    EXPECT_TRUE(banker::walkLamps(24, 9).empty());
    EXPECT_EQ(banker::special(21), nullptr);
}

// Exactly 10000 is still written out; above it the total is divided by 10000 and the rest dropped,
// so 25000 gives 2 and the suffix.
TEST(TableTotals, TenThousandsAboveTenThousand) {
    EXPECT_EQ(banker::tableTotalText(10000, "w"), "10000");
    EXPECT_EQ(banker::tableTotalText(25000, "w"), "2w");
    EXPECT_EQ(banker::tableTotalText(0, "w"), "0");
}

// A player gets the winnings, 880 + 300 = 1180, while the banker's coins move by the result, 5000
// - 120 = 4880, and the pending flag passes through unchanged. On the seat the result goes to the
// player's own balance, only while pending, and the flag is then cleared. Bankruptcy gives 0 even
// where 1000 - 900 would leave 100.
TEST(Settlement, PlayerAndBanker) {
    struct Case {
        const char* what;
        banker::SettleIn in;
        Coins balance;
        Coins bankerCoins;
        bool pending;
        bool levelBar;
    };
    const Case cases[] = {
        {"a player paid", {false, false, false, -120, 880, 300, 5000}, 1180, 4880, false, true},
        {"a player with a pending flag of no use",
         {false, false, true, 50, 880, 0, 100},
         880,
         150,
         true,
         true},
        {"the banker loses 350", {true, false, true, -350, 1000, 0, 1000}, 650, 650, false, false},
        {"the banker's result applied once", {true, false, false, -350, 650, 0, 650}, 650, 650, false, false},
        {"the banker wins", {true, false, true, 3000, 1000, 0, 1000}, 4000, 4000, false, false},
        {"the banker goes bankrupt", {true, true, true, -900, 1000, 0, 1000}, 0, 0, false, false},
        {"a result past the balance", {true, false, true, -5000, 1000, 0, 1000}, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const banker::SettleOut out = banker::settle(c.in);
        EXPECT_EQ(out.balance, c.balance) << c.what;
        EXPECT_EQ(out.bankerCoins, c.bankerCoins) << c.what;
        EXPECT_EQ(out.pending, c.pending) << c.what;
        EXPECT_EQ(out.levelBarMoves, c.levelBar) << c.what;
    }
}

// Percent above 100 is dropped on a level-up, not carried over: 150 at level 49 gives level 50 at
// 0. At level 50 the bar no longer resets and keeps its 180.
TEST(LevelBar, UpAtAHundredUntilTheTopLevel) {
    struct Case {
        int level;
        float percent;
        int next;
        float after;
    };
    const Case cases[] = {{3, 99.9f, 3, 99.9f}, {3, 100, 4, 0}, {49, 150, 50, 0}, {50, 180, 50, 180}};
    for (const Case& c : cases) {
        const banker::LevelBar bar = banker::advanceLevel(c.level, c.percent);
        EXPECT_EQ(bar.level, c.next) << c.level;
        EXPECT_FLOAT_EQ(bar.percent, c.after) << c.level;
    }
}

TEST(BankerRounds, ACountOfOneShowsTwiceMoreThenSendsThePlayerOut) {
    int games = 1;
    std::vector<bool> leaves;
    for (int round = 0; round < 3; ++round) {
        const banker::RoundCount count = banker::countRound(games);
        EXPECT_FALSE(count.show);
        // The returned count must be fed back in; it is the only thing that carries the state from
        // one round to the next.
        games = count.games;
        leaves.push_back(count.leave);
    }
    EXPECT_EQ(leaves, (std::vector<bool>{false, false, true}));
    const banker::RoundCount five = banker::countRound(5);
    EXPECT_TRUE(five.show);
    EXPECT_EQ(five.games, 4);
    // Of the values tried, only 2 gives a single round; 1 and 7 both give five.
    EXPECT_EQ(banker::bankerRounds(2), 1);
    EXPECT_EQ(banker::bankerRounds(1), 5);
    EXPECT_EQ(banker::bankerRounds(7), 5);
}

}  // namespace
