// The banker table's rules: what a stop pays, the checks on a player's
// messages, and the seat passing through its queue.
#include "table/table.h"

#include <gtest/gtest.h>

namespace {

using table::Columns;
using table::Refusal;
using table::Table;

// With 10 coins on each of the eight columns, a tenth of the payout is the stop's multiple: stop 3
// pays 500, fifty times one stake.
TEST(TableRules, EveryStopPaysItsSymbols) {
    const Columns ten = {10, 10, 10, 10, 10, 10, 10, 10};
    struct Case {
        int stop;
        table::Coins pays;
    } cases[] = {
        {4, 1000},                       // bar x100
        {3, 500},  {6, 40},   {13, 20},  // plain and small lamps
        {22, 920}, {23, 750}, {24, 650}, {25, 100}, {26, 270},
        {27, 170}, {9, 0},    {14, 0},   {28, 0},   {-1, 0},  // lucky lamps without a special, and no stop
    };
    for (const Case& c : cases) EXPECT_EQ(table::payout(c.stop, ten), c.pays) << c.stop;
    // The take is what was staked less what is paid. Stop 6 pays four times a stake (40 for 10
    // above), here 4 x 20 for the last column, so 30 - 80 leaves the banker 50 down.
    EXPECT_EQ(table::bankerTake(6, {0, 0, 0, 0, 0, 0, 10, 20}), 30 - 80);
}

TEST(TableRules, NumbersAndChatText) {
    EXPECT_EQ(table::parseCoins("9999", 9999), 9999);
    // The limit is inclusive, so 10000 is the first number refused. The whole text must be digits:
    // a sign, a blank or an exponent spoils it.
    for (const char* bad : {"", "-1", "12x", " 5", "10000", "1e3"}) {
        EXPECT_FALSE(table::parseCoins(bad, 9999)) << bad;
    }
    EXPECT_TRUE(table::isChatText("FIFTEEN LETTERS"));
    EXPECT_TRUE(table::isChatText("\xe4\xbd\xa0\xe5\xa5\xbd"));
    // Sixteen characters are one too many, \xff does not occur in UTF-8, and the last text is a
    // three-byte character cut after two.
    for (const char* bad : {"SIXTEEN LETTERS!", "TAB\t", "\xff", "\xe4\xbd"})
        EXPECT_FALSE(table::isChatText(bad)) << bad;
}

// Without simulated players and visitors, the bets and the queue come from the tests' own calls,
// so exact sums and places can be expected. A seat lasts one round.
table::Setup quietSetup() {
    table::Setup s;
    s.simulatedPlayers = 0;
    s.simulatedVisitors = false;
    s.seatQueueRounds = 0;
    s.seatRounds = 1;
    s.seatCoins = 100;
    return s;
}

TEST(Table, RefusalsChangeNothing) {
    Table t(quietSetup());
    t.join("ann", 500);
    t.join("bob", 500);
    t.startRound();
    ASSERT_EQ(t.bet("ann", Columns{0, 0, 0, 0, 0, 0, 0, 9000}), Refusal::None);
    struct Case {
        const char* who;
        std::vector<std::string> report;
        Refusal refusal;
    } cases[] = {
        {"ann", {"0", "0", "0", "0", "0", "0", "0", "1000"}, Refusal::OverCap},
        {"ann", {"0", "0", "0", "0", "0", "0", "1", "x"}, Refusal::BadNumber},
        {"ann", {"0", "0"}, Refusal::BadNumber},
        {"eve", {"0", "0", "0", "0", "0", "0", "0", "1"}, Refusal::NotAtTable},
    };
    for (const Case& c : cases) EXPECT_EQ(t.bet(c.who, c.report), c.refusal) << c.who;
    EXPECT_EQ(t.allBets(), (Columns{0, 0, 0, 0, 0, 0, 0, 9000})) << "a refused report adds nothing";
    EXPECT_EQ(t.bet("ann", Columns{0, 0, 0, 0, 0, 0, 0, 999}), Refusal::None) << "9999 is the most";

    // A text is refused when another's name stands before its colon, with or without a blank after
    // it. "TIME 12" is no name, so that colon passes.
    EXPECT_EQ(t.checkChat("ann", "bob: I LOSE"), Refusal::ChatAsOther);
    EXPECT_EQ(t.checkChat("ann", "House:HI"), Refusal::ChatAsOther);
    EXPECT_EQ(t.checkChat("ann", "ann: ME"), Refusal::None);
    EXPECT_EQ(t.checkChat("ann", "TIME 12:30"), Refusal::None);
    EXPECT_EQ(t.requestSeat("ann", "bob", "500").refusal, Refusal::SeatForOther);

    t.closeBetting();
    EXPECT_EQ(t.bet("bob", Columns{1, 0, 0, 0, 0, 0, 0, 0}), Refusal::NotBetting);
}

TEST(Table, TheSeatPassesThroughTheQueueAndTheBankerDoesNotBet) {
    Table t(quietSetup());
    t.join("ann", 500);
    t.join("bob", 500);
    t.startRound();
    EXPECT_FALSE(t.requestSeat("ann", "ann", "50").enoughCoins);
    EXPECT_EQ(t.requestSeat("ann", "ann", "500").place, 1);
    EXPECT_EQ(t.requestSeat("bob", "bob", "500").place, 2);
    std::vector<std::string> bankers;
    for (int round = 0; round < 4; ++round) {
        t.closeBetting();
        // The change falls between closing one round and starting the next. With seatRounds at 1,
        // ann sits after the first pass and the seat is empty after the second.
        const table::Mail mail = t.changeBankerIfDue();
        t.startRound();
        bankers.push_back(t.banker());
        if (!t.banker().empty()) {
            EXPECT_EQ(t.bet(t.banker(), Columns{0, 0, 0, 0, 0, 0, 0, 1}), Refusal::FromSeat);
            // Only the new banker hears the seat is theirs.
            for (const table::Letter& l : mail) {
                EXPECT_EQ(std::get<std::string>(l.message.args[3]), l.to == t.banker() ? "1" : "0");
            }
        }
    }
    EXPECT_EQ(bankers, (std::vector<std::string>{"ann", "", "bob", ""})) << "the house banks between players";
}

TEST(Table, ABankerWhoCannotPayGoesBankruptAndTheResultIsEveryBetOnTheTable) {
    Table t(quietSetup());
    t.join("ann", 100);
    t.join("bob", 500);
    t.startRound();
    t.requestSeat("ann", "ann", "100");
    t.closeBetting();
    t.changeBankerIfDue();
    t.startRound();
    ASSERT_EQ(t.banker(), "ann");
    Columns all{};
    all.fill(9999);
    ASSERT_EQ(t.bet("bob", all), Refusal::None);
    const table::Mail mail = t.closeBetting();
    const table::Coins take = table::bankerTake(t.stop(), all);
    // The stop is not fixed, so the expected result is worked out from the one that came. Bob
    // stakes 8 x 9999 = 79992; at stop 4 he would win 999900, a take of -919908, and ann loses
    // just her 100. A take of exactly -100 is bankrupt too.
    EXPECT_EQ(t.lastResult(), take + 100 <= 0 ? -100 : take);
    EXPECT_EQ(t.lastBankrupt(), take + 100 <= 0);
    for (const table::Letter& l : mail)
        EXPECT_EQ(std::get<bool>(l.message.args[1]), l.to == "ann") << "pending";
}

}  // namespace
