// The machine's rules on the plain model: a profile in memory and scripted
// outcomes, no scene, no assets, no seed search.
#include "game/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/board.h"
#include "tests/game/machine_fixture.h"

namespace {

using machine::Events;
using machine::Machine;
using machine::Phase;
using machinetest::analytics;
using machinetest::count;
using machinetest::MachineTest;

// --- bets ---

TEST_F(MachineTest, ASlotAt999RefusesMoreBets) {
    // At stake 1, 5000 coins leave 4001 after the 999 bets, so the refusal comes from the slot's
    // limit and not from the balance.
    Machine& m = open(1, 5000);
    bet(board::kApple, 999);
    const Events refused = m.bet(board::kApple);
    EXPECT_EQ(m.units(board::kApple), 999);
    EXPECT_EQ(m.totalBet(), 999);
    EXPECT_EQ(m.coins(), 5000 - 999);
    ASSERT_EQ(count<machine::Toast>(refused), 1);
    EXPECT_EQ(std::get<machine::Toast>(refused.back()).textKey, "TotalGold");
}

struct StakeCase {
    std::int64_t coins;
    bool accepted;
};
// The cases sit around one stake of 10: with 9 coins the bet is refused and the purchase dialog
// asked for, with 10 it is taken and leaves 0, with 11 it leaves 1.
class BetBalanceTest : public MachineTest, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(BetBalanceTest, ABetNeedsOneStakeOfCoins) {
    Machine& m = open(10, GetParam().coins);
    const Events events = m.bet(board::kBar);
    EXPECT_EQ(m.units(board::kBar), GetParam().accepted ? 1 : 0);
    EXPECT_EQ(count<machine::OpenPurchase>(events), GetParam().accepted ? 0 : 1);
    EXPECT_EQ(m.coins(), GetParam().coins - (GetParam().accepted ? 10 : 0));
}

INSTANTIATE_TEST_SUITE_P(Balances, BetBalanceTest,
                         ::testing::Values(StakeCase{9, false}, StakeCase{10, true}, StakeCase{11, true}));

TEST_F(MachineTest, RepeatingTheLastBetsNeedsTheCoinsForThemAll) {
    Machine& m = open(1, 8);
    bet(board::kApple, 5);
    playTo(1);  // a bell: the apple bet is lost, 3 coins left
    ASSERT_TRUE(m.roundOver());
    // Repeating the five apple units would cost 5 coins against the 3 left. No lamp is queued
    // here, so a start that went ahead would also fail on the unscripted draw.
    const Events events = m.start();
    EXPECT_FALSE(m.spinning());
    EXPECT_EQ(m.totalBet(), 0);
    EXPECT_EQ(m.units(board::kApple), 0);
    EXPECT_EQ(m.coins(), 3);
    EXPECT_EQ(count<machine::OpenPurchase>(events), 1);
    EXPECT_EQ(count<machine::StartRun>(events), 0);
}

// --- results ---

struct WinCase {
    const char* name;
    int stake;
    int lamp;
    int slot;
    int units;
    std::int64_t win;
    bool held;
};
// The limit is counted in stakes, not coins. Seven mango units at 2 each make 14 stakes, which at
// stake 100 is 1400 coins and still paid at once, while three orange units at 5 each make 15
// stakes, which at stake 10 is only 150 coins and is held.
class BigWinTest : public MachineTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BigWinTest, AWinOfFifteenStakesOrMoreIsHeldForTheDoubleUp) {
    const WinCase& c = GetParam();
    Machine& m = open(c.stake, 100000);
    bet(c.slot, c.units);
    const Events events = playTo(c.lamp);
    EXPECT_EQ(m.win(), c.win);
    EXPECT_EQ(m.phase(), c.held ? Phase::HeldForDoubleUp : Phase::Idle);
    EXPECT_EQ(count<machine::OfferDoubleUp>(events), c.held ? 1 : 0);
    EXPECT_EQ(count<machine::CoinFlight>(events), c.held ? 0 : 1) << "a held win is not paid yet";
    if (c.held) {
        // A held win goes into the coin flight only when it is taken, and that also frees the
        // machine for the next round.
        const Events taken = m.take();
        EXPECT_EQ(count<machine::CoinFlight>(taken), 1);
        EXPECT_EQ(m.phase(), Phase::Idle);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BigWinTest,
                         ::testing::Values(WinCase{"FourteenStakes", 1, 5, board::kMango, 7, 14, false},
                                           WinCase{"FifteenStakes", 1, 0, board::kOrange, 3, 15, true},
                                           WinCase{"FifteenStakesAtTen", 10, 0, board::kOrange, 3, 150, true},
                                           WinCase{"FourteenStakesAtHundred", 100, 5, board::kMango, 7, 1400,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LuckCase {
    int stake;
    std::int64_t diamonds;
};
class LuckDiamondsTest : public MachineTest, public ::testing::WithParamInterface<LuckCase> {};

TEST_P(LuckDiamondsTest, ALuckStopGivesTheRoomsDiamonds) {
    Machine& m = open(GetParam().stake, 100000);
    bet(board::kApple, 1);
    // Both lamps are queued up front because settling the luck stop already draws where the
    // jackpot run will end. The test stops before that second run is settled.
    outcomes_.lamps = {board::kLuckLamp, 1};  // the luck stop, then the jackpot run's
    m.start();
    m.settle(false);
    EXPECT_EQ(m.diamonds(), GetParam().diamonds);
    EXPECT_EQ(profile_.getString("internetDiamonds"), std::to_string(GetParam().diamonds));
    EXPECT_EQ(m.phase(), Phase::JackpotRun);
}

INSTANTIATE_TEST_SUITE_P(Rooms, LuckDiamondsTest,
                         ::testing::Values(LuckCase{1, 1}, LuckCase{10, 3}, LuckCase{100, 9}));

struct LeftCase {
    std::int64_t coins;  // the balance before the round; one stake of 10 is bet and lost
    bool emptyEvent;
    bool purchase;
};
// One stake of 10 is lost in each case. From 10 coins nothing is left, which gives both the event
// "5" and the offer; from 19 the 9 left give the offer alone; from 20 the 10 left still cover a
// bet, so neither comes.
class BalanceLeftTest : public MachineTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(BalanceLeftTest, APurchaseIsOfferedWhenLessThanOneStakeIsLeft) {
    open(10, GetParam().coins);
    bet(board::kApple, 1);
    const Events events = playTo(1);
    EXPECT_EQ(analytics(events, "5"), GetParam().emptyEvent);
    EXPECT_EQ(count<machine::OpenPurchase>(events), GetParam().purchase ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Balances, BalanceLeftTest,
                         ::testing::Values(LeftCase{10, true, true}, LeftCase{19, false, true},
                                           LeftCase{20, false, false}));

TEST_F(MachineTest, TheWalletStopsAtTheIntegerLimit) {
    // The bet leaves INT_MAX - 150, and the win of 100 * 100 = 10000 coins would carry the balance
    // far past the limit.
    Machine& m = open(100, INT_MAX - 50);
    bet(board::kBar, 1);
    playTo(4);  // the bar 100 lamp: 100 units of 100 coins, held
    ASSERT_EQ(m.phase(), Phase::HeldForDoubleUp);
    m.take();
    // The stored text is an int: what is past its range is not kept anywhere else either.
    EXPECT_EQ(m.coins() + m.coinsInFlight(), std::int64_t{INT_MAX});
    EXPECT_EQ(profile_.getString("InternetMoney"), std::to_string(INT_MAX)) << "clamped, not wrapped";
}

// --- chance lamps and their bonus runs ---

struct BonusCase {
    int drawn;  // what the outcome engine gives
    int runs;   // the runs granted
};
// A draw of 0 or -1 still grants one run, so a chance lamp never ends the round without a bonus
// run.
class BonusRunsTest : public MachineTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusRunsTest, AChanceLampGrantsItsBonusRunsAndAtLeastOne) {
    Machine& m = open(1, 1000);
    bet(board::kApple, 1);
    outcomes_.runs.push_back(GetParam().drawn);
    // Exactly one lamp is queued for each granted run, so a run too many would fail on the empty
    // queue.
    for (int k = 0; k < GetParam().runs; ++k) outcomes_.lamps.push_back(6);  // apples
    Events events = playTo(board::kChanceLamps[0]);
    // The first bonus run is announced by the settlement of the chance lamp itself, so it has to
    // be counted before the loop; each later one comes with the settlement of the run before it.
    int runs = count<machine::StartBonusRun>(events);
    while (m.phase() == Phase::Bonus) {
        events = m.settle(false);
        runs += count<machine::StartBonusRun>(events);
    }
    EXPECT_EQ(runs, GetParam().runs);
    // The win adds up over the runs: three runs make 12, which stays under 15 stakes, so the
    // machine ends idle and not holding the win.
    EXPECT_EQ(m.win(), 4 * GetParam().runs) << "each apple pays 4";
    EXPECT_EQ(m.phase(), Phase::Idle);
}

INSTANTIATE_TEST_SUITE_P(Draws, BonusRunsTest,
                         ::testing::Values(BonusCase{3, 3}, BonusCase{1, 1}, BonusCase{0, 1},
                                           BonusCase{-1, 1}));

struct RedrawCase {
    int specials;  // special lamps drawn before a plain one
    int draws;     // bonus draws made
    int stop;
};
// Special here means the luck lamp or a chance lamp. With three specials the draws are luck,
// chance, chance, 6, so four draws stop on 6. With six, the seventh draw is the 6. With seven, the
// seventh draw is lamps[6 % 3], the luck lamp, and it is kept because no redraw is left.
class RedrawTest : public MachineTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawTest, ABonusRunRedrawsSpecialLampsSixTimesAtMost) {
    Machine& m = open(1, 1000);
    bet(board::kApple, 1);
    outcomes_.runs.push_back(2);
    const int lamps[] = {board::kLuckLamp, board::kChanceLamps[0], board::kChanceLamps[1]};
    for (int k = 0; k < GetParam().specials; ++k) outcomes_.lamps.push_back(lamps[k % 3]);
    outcomes_.lamps.push_back(6);
    playTo(board::kChanceLamps[1]);
    // The draw that stopped on the chance lamp was an ordinary one and is not in this count, which
    // is why no specials gives 1 and not 2.
    EXPECT_EQ(outcomes_.bonusDraws, GetParam().draws);
    EXPECT_EQ(m.stopLamp(), GetParam().stop);
    // In the case of seven specials the closing 6 was never drawn and is still queued.
    outcomes_.lamps.clear();
}

INSTANTIATE_TEST_SUITE_P(Redraws, RedrawTest,
                         ::testing::Values(RedrawCase{0, 1, 6}, RedrawCase{3, 4, 6}, RedrawCase{6, 7, 6},
                                           // The seventh draw stands even when it is special.
                                           RedrawCase{7, 7, board::kLuckLamp}));

TEST_F(MachineTest, AJackpotRunEndingOnAChanceLampBecomesItsBonusRuns) {
    Machine& m = open(1, 1000);
    bet(board::kApple, 1);
    // The luck stop; its jackpot run redraws chance lamps six times and still stops on one.
    outcomes_.lamps = {board::kLuckLamp};
    // Seven lamps are the first draw and its six redraws. They alternate between the two chance
    // lamps, so the run ends on kChanceLamps[0], drawn at k = 6.
    for (int k = 0; k < 7; ++k) outcomes_.lamps.push_back(board::kChanceLamps[k % 2]);
    outcomes_.runs.push_back(2);
    outcomes_.lamps.push_back(6);  // the two bonus runs: apples
    outcomes_.lamps.push_back(6);
    m.start();
    m.settle(false);
    ASSERT_EQ(m.phase(), Phase::JackpotRun);
    ASSERT_TRUE(board::isChanceLamp(m.stopLamp()));
    // Settling the jackpot run takes the scripted 2 as the number of bonus runs and draws the
    // first of them, an apple that is not paid until the next settle.
    m.settle(false);
    EXPECT_EQ(m.phase(), Phase::Bonus) << "the jackpot run is over";
    m.settle(false);
    EXPECT_EQ(m.win(), 4) << "the first bonus run's apple, once";
    m.settle(false);
    EXPECT_EQ(m.win(), 8);
    EXPECT_EQ(m.phase(), Phase::Idle);
    // An empty queue shows that each scripted draw was made: the luck stop, seven for the jackpot
    // run and two for the bonus runs.
    EXPECT_TRUE(outcomes_.lamps.empty());
}

// --- the prop ---

struct PropAimCase {
    long draw;
    int lamp;
};
// An even draw picks the first chance lamp and an odd one the second, so 2 gives the same lamp as
// 0, and 7 the same as 1.
class PropAimTest : public MachineTest, public ::testing::WithParamInterface<PropAimCase> {};

TEST_P(PropAimTest, ThePropSendsTheRunToAChanceLamp) {
    Machine& m = open(1, 1000);
    // The prop is stored after the machine was opened, so the start has to work from the profile's
    // present values.
    profile_.setBool("isGameToolUseing", true);
    profile_.setString("GameTools", "3");
    bet(board::kApple, 1);
    // Only a raw draw is queued and no lamp: a run aimed by the prop must not ask for an ordinary
    // stop, which would fail as unscripted.
    outcomes_.raw.push_back(GetParam().draw);
    m.start();
    EXPECT_EQ(m.stopLamp(), GetParam().lamp);
    // One aimed run uses up one charge, 3 to 2, and the new figure is stored as well.
    EXPECT_EQ(m.propCharge(), 2);
    EXPECT_EQ(profile_.getString("GameTools"), "2");
}

INSTANTIATE_TEST_SUITE_P(Draws, PropAimTest,
                         ::testing::Values(PropAimCase{0, board::kChanceLamps[0]},
                                           PropAimCase{1, board::kChanceLamps[1]},
                                           PropAimCase{2, board::kChanceLamps[0]},
                                           PropAimCase{7, board::kChanceLamps[1]}));

struct ChargeCase {
    int betTotal;  // coins bet towards the prop ("YaZhuTotalGameTool"); 800 charge it at level 0
    int runs;      // runs since the last full charge
    int charge;
};
// Both coins and runs must be sufficient for the upper steps; if the runs fall short, the charge
// stays one step lower. 265 / 800 = 0.33125 gives the first charge with no runs at all, 536 / 800
// = 0.67 gives the second only from 31 runs, and the full 800 gives the third only from 61.
class PropChargeTest : public MachineTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(PropChargeTest, TheChargeFollowsTheCoinsBetAndTheRuns) {
    // The figures go into the profile before open, and chargePropAtStart is called directly, so no
    // bet or lamp draw can change them.
    profile_.setBool("isGameToolhave", true);
    profile_.setString("YaZhuTotalGameTool", std::to_string(GetParam().betTotal));
    profile_.setInt("GameTimes", GetParam().runs);
    Machine& m = open(1, 1000);
    m.chargePropAtStart();
    EXPECT_EQ(m.propCharge(), GetParam().charge);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PropChargeTest,
                         ::testing::Values(ChargeCase{264, 0, 0},     // exactly 0.33: not yet
                                           ChargeCase{265, 0, 1},     // just above
                                           ChargeCase{536, 31, 2},    // 0.67 with enough runs
                                           ChargeCase{536, 30, 1},    // 0.67 without them
                                           ChargeCase{800, 61, 3},    // full, with runs past level + 60
                                           ChargeCase{800, 60, 2}));  // full coins, one run short

// --- a kill while the light runs ---

struct KilledRunCase {
    const char* name;
    int lamp;
    std::int64_t owed;  // what the stop pays: credited at the next start-up
};
// Three apple units at 4 each are owed 12 when the run stops on lamp 6. A bell owes nothing to an
// apple bet, and a chance lamp owes nothing itself.
class KilledRunTest : public MachineTest, public ::testing::WithParamInterface<KilledRunCase> {};

TEST_P(KilledRunTest, TheStartStoresWhatItsStopPaysWithTheBetInOneFlush) {
    const KilledRunCase& c = GetParam();
    open(1, 300, false);
    bet(board::kApple, 3);
    outcomes_.lamps.push_back(c.lamp);
    // Taken after the bets, so that only the flushes made by the start are measured. The balance
    // and the owed record must go out in a single flush, or a kill between two could keep one
    // without the other.
    const int flushes = profile_.flushes;
    machine_->start();
    EXPECT_EQ(profile_.flushes, flushes + 1);
    EXPECT_EQ(profile_.getString("InternetMoney"), "297");
    EXPECT_EQ(wallet_.owed(), c.owed);

    // Killed now: a new process finds the profile as it was flushed.
    machinetest::MapProfile afterKill = profile_;
    // The new wallet works on a copy, so settling it leaves the running machine's profile as it
    // was.
    wallet::Wallet restarted(afterKill);
    restarted.settleOwed();
    EXPECT_EQ(afterKill.getString("InternetMoney"), std::to_string(297 + c.owed));
    EXPECT_EQ(restarted.owed(), 0);
    // The second call shows that paying also clears the record: 297 + 12 = 309 stays 309.
    restarted.settleOwed();
    EXPECT_EQ(afterKill.getString("InternetMoney"), std::to_string(297 + c.owed)) << "paid once";
}

TEST_P(KilledRunTest, TheSettlementTakesTheRecordWithThePayment) {
    const KilledRunCase& c = GetParam();
    open(1, 300, false);
    bet(board::kApple, 3);
    outcomes_.lamps.push_back(c.lamp);
    // Only the chance lamp case draws these two; in the other cases they stay in the queues
    // unused.
    outcomes_.runs.push_back(1);   // a chance lamp: one bonus run,
    outcomes_.lamps.push_back(1);  // on a bell
    machine_->start();
    machine_->settle(false);
    // For the chance lamp the bonus run is drawn but not yet settled here, and the record is still
    // 0 because its bell pays nothing on apples.
    EXPECT_EQ(wallet_.owed(), 0);
    EXPECT_EQ(profile_.getString("InternetMoney"), std::to_string(297 + c.owed));
    // With the record gone, settling again on the same wallet must leave the stored balance alone.
    wallet_.settleOwed();
    EXPECT_EQ(profile_.getString("InternetMoney"), std::to_string(297 + c.owed)) << "not paid twice";
}

INSTANTIATE_TEST_SUITE_P(Stops, KilledRunTest,
                         ::testing::Values(KilledRunCase{"AnApplePays12", 6, 12},
                                           KilledRunCase{"ABellPaysNothing", 1, 0},
                                           KilledRunCase{"AChanceLampPaysOnlyInItsBonusRuns", 9, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineTest, AKillDuringTheBonusRunsPaysWhatTheRunsDrawnSoFarPay) {
    open(1, 300, false);
    bet(board::kApple, 3);
    outcomes_.lamps = {board::kChanceLamps[0], 6, 6};  // two bonus runs, both on an apple (12 each)
    outcomes_.runs.push_back(2);
    machine_->start();
    // Each call starts a fresh wallet on a copy of the present profile, so a kill can be tried at
    // every stage without paying anything into the live one. The result is the stored balance plus
    // whatever is still owed.
    const auto afterKill = [&] {
        machinetest::MapProfile restarted = profile_;
        wallet::Wallet w(restarted);
        w.settleOwed();
        return restarted.getString("InternetMoney");
    };
    EXPECT_EQ(afterKill(), "297") << "the chance lamp itself pays nothing";
    machine_->settle(false);  // the chance lamp: the first bonus run is drawn
    // 297 + 12: the first bonus run counts as soon as it is drawn, before its light has stopped.
    EXPECT_EQ(afterKill(), "309");
    machine_->settle(false);  // the first run paid, the second drawn
    // 297 + 12 + 12: the earlier run must be neither lost nor counted twice when the second is
    // added.
    EXPECT_EQ(afterKill(), "321");
    machine_->settle(false);  // the sequence is paid
    EXPECT_EQ(wallet_.owed(), 0);
    EXPECT_EQ(profile_.getString("InternetMoney"), "321");
    // With nothing owed any more, a restart finds the same amount as the stored balance.
    EXPECT_EQ(afterKill(), "321");
}

}  // namespace
