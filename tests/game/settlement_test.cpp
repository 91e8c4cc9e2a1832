// Settling a stop: plain lamps and the coin effect, big wins held for the
// double-up, chance-lamp bonus runs, the luck lamp and its jackpot run, the
// room's jackpot, level-ups and the wallet reports.
#include "engine/label.h"
#include "engine/particle.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// The tests fix an outcome by seeding the random generator the game draws from, so these helpers
// must make the same draws as the machine, in the same order and with the same figures. One draw
// too many or too few shifts the stops after it.
class SettlementTest : public GameTest {
  protected:
    // The bonus table's stops, redrawn off the special lamps as the machine does.
    static int bonusStop(const Figures& f) {
        // One draw and up to six redraws; a special lamp still there after the sixth is kept.
        // Stopping at the first plain lamp leaves the generator where the next bonus run begins to
        // draw.
        int lamp = CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, true, false);
        for (int i = 0; i < 6 && board::isSpecialLamp(lamp); ++i)
            lamp = CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, true, false);
        return lamp;
    }
    static int jackpotStop(const Figures& f) {
        // Unlike a bonus stop, this redraws only chance lamps, so the luck lamp can come up again.
        // The second luck stop relies on that.
        int lamp = CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, false, false);
        for (int i = 0; i < 6 && board::isChanceLamp(lamp); ++i)
            lamp = CGameLogic::MonteCarloPsel(f.diamonds, f.bought, f.coins, f.runs, false, false);
        return lamp;
    }
    // What stops pay with one unit on every slot.
    static std::int64_t total(const std::vector<int>& stops) {
        // Payouts are counted in units, so the sum equals coins only where a unit costs one coin,
        // as in room 0.
        board::Units units{};
        units.fill(1);
        std::int64_t sum = 0;
        for (int lamp : stops) sum += board::payout(lamp, units);
        return sum;
    }
    // The figures must be those the start press draws with: bets already taken and this run
    // already counted. Opening with 300 coins and betting 8 gives {0, 0, 292, 1} for the first
    // run. The seed has to be set before the press, which uses it up.
    void playRound(int lamp, const Figures& f) {
        steerTo(lamp, f);
        press(Game::kStartTag);
        runUntilIdle();
    }
};

// Three units on slot 7 pay 4 each, so 297 coins become 309. The wallet has them at once, while
// the shown balance waits for the flying coins.
TEST_F(SettlementTest, AnAppleStopPaysTwelveWithTheFlowerAndTheCoinEffect) {
    open(0, 300);
    bet(7, 3);
    steerTo(6, {0, 0, 297, 1});
    press(Game::kStartTag);
    // The lap takes 2.2 s and six more waits lead to lamp 6 at 5.45 s; four blinks of 0.4 s end at
    // 7.05 s.
    run(2.2 + 0.05 * 1 + 0.4 * 2 + 0.8 * 3 + 1.6);  // the run and its blinks: settled now
    EXPECT_EQ(win(), "12");
    EXPECT_EQ(countOf<eng::ParticleFlower>(), 1);
    EXPECT_EQ(showing("slot/public/jinbi.png").size(), 11u);  // ten coins and the display's own
    EXPECT_EQ(walletCoins(), 309) << "the win is stored when the coins set off";
    EXPECT_EQ(Game::mygoldnumber, "297");
    run(3);
    EXPECT_EQ(Game::mygoldnumber, "309");
    EXPECT_EQ(showing("slot/public/jinbi.png").size(), 1u);
    EXPECT_EQ(soundTimes("slot/wincoin.mp3").size(), 1u);
    EXPECT_TRUE(game_->model().roundOver());
    EXPECT_FALSE(game_->model().spinning());
}

// Two units at stake 10 cost 20 and leave 980; the win of 200 stakes is 2000, which makes 2980.
TEST_F(SettlementTest, ABigWinIsHeldForTheDoubleUpUntilItIsTaken) {
    open(10, 1000);
    bet(0, 2);
    steerTo(4, {0, 0, 980, 1});  // bar 100: 2 units pay 200 stakes
    press(Game::kStartTag);
    // Eight seconds fall between the settling and the end of the announcement at 12.6 s, so its
    // text can still be found.
    run(8);  // settled at 6.6 s; the announcement stays 6 s
    EXPECT_EQ(win(), "2000");
    EXPECT_EQ(showing<eng::LabelTTF>(TextTable::text("YaSpeaker")).size(), 1u);
    EXPECT_NE(runner_.findButton(Game::kTakeTag), nullptr);
    EXPECT_EQ(runner_.findButton(Game::kStartTag), nullptr);
    EXPECT_TRUE(game_->model().spinning());
    EXPECT_EQ(showing("slot/public/jinbi.png").size(), 1u) << "no coins fly yet";
    EXPECT_EQ(walletCoins(), 2980) << "the win at stake is stored from the offer on";
    EXPECT_EQ(jackpot(), "300") << "a win does not grow the pool";

    // Taking must not pay a second time: the wallet already holds the win, and only the shown
    // balance has to catch up.
    press(Game::kTakeTag);
    EXPECT_EQ(walletCoins(), 2980);
    run(3);
    EXPECT_EQ(Game::mygoldnumber, "2980");
    EXPECT_FALSE(game_->model().spinning());
    EXPECT_EQ(runner_.findButton(Game::kTakeTag), nullptr);
    EXPECT_NE(runner_.findButton(Game::kStartTag), nullptr);
}

// One coin on every slot makes the pay depend on the lamps alone and leaves 292 of the 300 coins.
TEST_F(SettlementTest, AChanceLampGrantingThreeBonusRunsPaysEachAndLeavesTheLevelBar) {
    open(0, 300);
    for (int slot = 0; slot < 8; ++slot) bet(slot);
    const Figures f{0, 0, 292, 1};
    std::vector<int> stops;
    // The predicate replays the machine's draws in order: the first stop, the number of bonus
    // runs, then the three stops. Seeding with the accepted value makes the press draw the same
    // again.
    srand48(seedWhere([&] {
        if (!board::isChanceLamp(CGameLogic::MonteCarloPsel(0, 0, 292, 1, false, false))) return false;
        if (CGameLogic::ShootMonteCarlo(false, false) != 3) return false;
        // Rejected seeds fill this list too, so it is emptied on each try that gets this far.
        // After the search it holds the accepted seed's stops, from which the expected win is
        // worked out.
        stops.clear();
        // The three runs are drawn with unchanged figures: an earlier bonus win does not raise the
        // 292 coins, and the run count stays 1.
        for (int run = 0; run < 3; ++run) stops.push_back(bonusStop(f));
        return total(stops) < 15;  // paid at once, not held for the double-up
    }));
    const std::int64_t expected = total(stops);

    sounds_.clear();
    press(Game::kStartTag);
    runUntilIdle();
    EXPECT_EQ(soundTimes("slot/m2.wav").size(), 3u) << "three bonus runs";
    EXPECT_EQ(game_->model().stopLamp(), stops.back());
    EXPECT_EQ(win(), std::to_string(expected));
    EXPECT_EQ(Game::mygoldnumber, std::to_string(292 + expected));
    EXPECT_EQ(walletCoins(), 292 + expected);
    // The same 8 coins fill 2 % of level 0's bar in a plain round.
    EXPECT_FLOAT_EQ(store().getFloatForKey("YaZhuTotalBaiFenBi"), 0) << "no fill from a bonus sequence";
    EXPECT_EQ(game_->model().bonusRunsLeft(), 0);
    EXPECT_EQ(game_->model().phase(), machine::Phase::Idle);
    EXPECT_FALSE(game_->model().spinning());
}

TEST_F(SettlementTest, APlainRoundFillsTheLevelBar) {
    open(0, 300);
    bet(7, 8);
    playRound(1, {0, 0, 292, 1});
    EXPECT_FLOAT_EQ(store().getFloatForKey("YaZhuTotalBaiFenBi"), 2.0f);  // 8 of the 400 coins of level 0
}

struct LuckCase {
    const char* name;
    bool secondLuck;  // the jackpot run stops on the luck lamp again
    const char* diamonds;
    const char* jackpot;
    int caiJinWin;
};

class LuckTest : public SettlementTest, public ::testing::WithParamInterface<LuckCase> {};

// One unit at stake 100 leaves 9900 coins. The first luck stop gives 9 diamonds; a second one adds
// 18 and pays 500 out of the pool of 5000.
TEST_P(LuckTest, TheLuckLampGivesDiamondsAndAJackpotRun) {
    const LuckCase& c = GetParam();
    // The third figure is the pool of the stake-100 room, from which both expected pools are
    // counted.
    jnihost::CaijinMoney = {300, 300, 5000};
    jnihost::LoginSuccess = true;
    open(100, 10000);
    bet(7);
    int second = -1;
    srand48(seedWhere([&] {
        if (CGameLogic::MonteCarloPsel(0, 0, 9900, 1, false, false) != board::kLuckLamp) return false;
        // The first luck stop has given its diamonds by now, so this draw uses 9 where the first
        // used 0. With other figures the search could accept a seed that plays out differently.
        second = jackpotStop({9, 0, 9900, 1});
        if (c.secondLuck) return second == board::kLuckLamp;
        // Off the apples, where the bet lies, and off the special lamps.
        return !board::isSpecialLamp(second) && board::kLamps[second].slot != board::kApple;
    }));
    sounds_.clear();
    press(Game::kStartTag);
    runUntilIdle();

    EXPECT_EQ(soundTimes("slot/m2.wav").size(), 1u) << "one jackpot run";
    EXPECT_EQ(Game::diamond_number, c.diamonds);
    EXPECT_EQ(Game::getCoinAndDiamonds("internetDiamonds"), std::stoi(c.diamonds));
    // The report holds 9900 coins and 9 diamonds in both cases, so it describes the wallet before
    // a second luck stop adds to it.
    EXPECT_EQ(calls("BackData 9900 0 100 9 0"), 1);
    EXPECT_EQ(jackpot(), c.jackpot);
    EXPECT_EQ(Game::CaiJinWin, c.caiJinWin);
    if (c.secondLuck) {
        EXPECT_EQ(win(), "500");
        EXPECT_EQ(Game::mygoldnumber, "10400");
        EXPECT_EQ(calls("sendPrice 24 100 500 10 0"), 1);
        EXPECT_EQ(showing("slot/public/super_big_plist.png").size(), 0u) << "the effect is over by now";
    } else {
        // Any other stop of the jackpot run pays as a plain stop.
        EXPECT_EQ(win(), "0");
        EXPECT_EQ(Game::mygoldnumber, "9900");
    }
    EXPECT_EQ(walletCoins(), std::stoi(Game::mygoldnumber));
    EXPECT_EQ(game_->model().phase(), machine::Phase::Idle);
    EXPECT_EQ(game_->model().bonusRunsLeft(), 0);
    EXPECT_FALSE(game_->model().spinning());
}

// After a second luck stop the pool is exactly 5000 - 500: the round's own bet does not also add
// its tenth.
INSTANTIATE_TEST_SUITE_P(
    Rooms, LuckTest,
    ::testing::Values(
        // The second luck stop adds the room's diamonds twice more and pays a tenth of the pool.
        LuckCase{"SecondLuckStop", true, "27", "4500", -500},
        // A losing jackpot run: the round's 100 coins grow the pool by 10.
        LuckCase{"JackpotRunElsewhere", false, "9", "5010", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettlementTest, ALosingRoundOfFiftyCoinsAddsFiveToThePool) {
    open(10, 1000);
    bet(7, 5);
    playRound(1, {0, 0, 950, 1});
    EXPECT_EQ(win(), "0");
    EXPECT_EQ(jackpot(), "305");
    EXPECT_EQ(walletCoins(), 950);
}

// In a room, 50 lost coins would add 5 to the pool.
TEST_F(SettlementTest, StandAlonePlayHasNoPool) {
    open(0, 1000);
    bet(7, 50);
    playRound(1, {0, 0, 950, 1});
    EXPECT_EQ(jackpot(), "0");
}

TEST_F(SettlementTest, TheFourthRunInARoomReportsTheWallet) {
    open(10, 1000);
    bet(7);
    // The balances run 990, 980, 970, 960, and the run number in the figures rises with them. Each
    // round looks for a report of its own balance, so one sent in rounds 1 to 3 fails the test.
    for (int round = 1; round <= 4; ++round) {
        playRound(1, {0, 0, 1000 - 10 * round, round});
        const int reports = calls("BackData " + std::to_string(1000 - 10 * round) + " 0 10 0 0");
        EXPECT_EQ(reports, round == 4 ? 1 : 0) << round;
    }
    EXPECT_EQ(calls("SendLog balance coins 960 stored 960 diamonds 0 stored 0"), 1);
}

struct LevelCase {
    const char* name;
    int room;
    int level;
    float stored;  // level bar before the round
    const char* newLevel;
    float newBar;
    int offer;  // "vipnumber" the room-change offer stores; 0 no offer
};

class LevelTest : public SettlementTest, public ::testing::WithParamInterface<LevelCase> {};

// Level and bar are stored before the scene opens, so that it starts from them. What goes past a
// full bar is dropped: at 98 % of level 0, a 10-coin bet adds 2.5 %, and the new bar is 0, not
// 0.5.
TEST_P(LevelTest, AFullLevelBarLevelsUp) {
    const LevelCase& c = GetParam();
    store().setStringForKey("UserVip", std::to_string(c.level));
    store().setFloatForKey("YaZhuTotalBaiFenBi", c.stored);
    open(c.room, 1000);
    bet(7);
    const int coins = 1000 - (c.room == 0 ? 1 : c.room);
    playRound(1, {0, 0, coins, 1});
    EXPECT_EQ(store().getStringForKey("UserVip"), c.newLevel);
    // The tolerance has to stay below the smallest step, about 0.00019 at the top level, or a bar
    // that did not move would pass.
    EXPECT_NEAR(store().getFloatForKey("YaZhuTotalBaiFenBi"), c.newBar, 1e-4);
    const bool up = std::string(c.newLevel) != std::to_string(c.level);
    // The event carries the level just left, not the one reached.
    EXPECT_EQ(calls("UMengPoint 30 " + machine::Machine::levelLabel(c.level)), up ? 1 : 0);
    EXPECT_EQ(soundTimes("slot/levelupmusic.mp3").size(), up ? 1u : 0u);
    EXPECT_EQ(game_->roomChangeDialog() != nullptr, c.offer != 0);
    EXPECT_EQ(store().getIntegerForKey("vipnumber"), c.offer);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTest,
                         ::testing::Values(LevelCase{"StandAloneFromLevel0", 0, 0, 99.9f, "1", 0, 1},
                                           LevelCase{"StakeOneRoomFromLevel4", 1, 4, 99.99f, "5", 0, 5},
                                           LevelCase{"StakeTenRoomOffersNothing", 10, 0, 98.0f, "1", 0, 0},
                                           // 1 coin of level 2's 2000 is 0.05 %.
                                           LevelCase{"NotFullYet", 0, 2, 50.0f, "2", 50.05f, 0},
                                           LevelCase{"TopLevel", 0, 50, 99.99f, "50",
                                                     99.99f + 100.0f / 520400, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettlementTest, AcceptingTheRoomChangeRestartsTheMachineAtTheRoomsStake) {
    for (int accept : {1, 0}) {
        SCOPED_TRACE(accept);
        store().setStringForKey("UserVip", "0");
        store().setFloatForKey("YaZhuTotalBaiFenBi", 99.9f);
        open(0, 1000);
        bet(7);
        playRound(1, {0, 0, 999, 1});
        ASSERT_NE(game_->roomChangeDialog(), nullptr);
        EXPECT_EQ(showing(TextTable::text("GameText1")).size(), 1u);
        runner_.key(eng::Key::Back);
        runner_.frame();
        EXPECT_EQ(scenes_.size(), 1u) << "the offer holds the back key";
        press(accept ? Game::kRoomAcceptTag : Game::kRoomCloseTag);
        if (!accept) EXPECT_EQ(game_->roomChangeDialog(), nullptr);
        run(1);  // an accepted offer has replaced the machine by now
        EXPECT_EQ(Game::GameRank, accept ? 10 : 1);
        EXPECT_EQ(scenes_.size(), accept ? 2u : 1u);
        // The second answer needs a fresh game, so the fixture is rebuilt by hand. The last SetUp
        // leaves one standing for the TearDown that the test framework still runs.
        TearDown();
        SetUp();
    }
}

TEST_F(SettlementTest, RunningOutOfCoinsOpensThePurchaseDialog) {
    open(0, 3);
    bet(7, 3);
    playRound(1, {0, 0, 0, 1});
    EXPECT_EQ(calls("UMengPoint 5 6"), 1);
    EXPECT_TRUE(purchaseOpen("6"));
}

// The balance is zero here as well while the light runs, so the check for an empty one has to come
// after the payout of 3 units at 4 coins.
TEST_F(SettlementTest, AWinThatRefillsAnEmptyBalanceOpensNoPurchaseDialog) {
    open(0, 3);
    bet(7, 3);
    playRound(6, {0, 0, 0, 1});
    EXPECT_EQ(Game::mygoldnumber, "12");
    EXPECT_EQ(calls("UMengPoint 5 6"), 0);
    EXPECT_FALSE(game_->purchaseDialog().isOpen());
}

TEST_F(SettlementTest, TheWinningLightsBlinkSixteenTimesThenGo) {
    open(0, 300);
    bet(7, 3);
    steerTo(6, {0, 0, 297, 1});
    press(Game::kStartTag);
    run(7.05);  // settled at 7.05 s
    EXPECT_EQ(showing("slot/game/lights_winning.png", true).size(), 1u);
    // Sixteen blinks of 0.15 s take 2.4 s. At 2.3 s the sixteenth is showing, with the second
    // picture as the two alternate; at 2.5 s both are gone.
    run(16 * 0.15 - 0.1);
    EXPECT_EQ(showing("slot/game/lights_winning2.png", true).size(), 1u);
    run(0.2);
    EXPECT_EQ(showing("slot/game/lights_winning.png", true).size(), 0u);
    EXPECT_EQ(showing("slot/game/lights_winning2.png", true).size(), 0u);
}

}  // namespace
}  // namespace gametest
