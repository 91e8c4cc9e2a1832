// The double-up's rules on the model: flips decided by scripted coin faces,
// the streak's rewards by stake, the fifth guess's share of the pool, the
// take; and after every step the money is where the rules put it: the
// wallet holds balance + coins in flight + held win, and that sum moves only
// by what the gamble pays or takes.
#include <string>
#include <vector>

#include "core/board.h"
#include "core/game_logic.h"
#include "tests/game/game_fixture.h"
#include "tests/game/machine_fixture.h"

namespace {

using machine::Events;
using machinetest::analytics;
using machinetest::count;
using machinetest::MachineTest;

// The guess is right when both numbers are equal; shown is the face scripted for the flip.
struct Guess {
    int chosen;
    int shown;
};

// One gamble from a held win of 15 stakes. A fifth right guess pays straight into the balance, so
// its rows have win 0 and the payout in balanceGain; shorter streaks leave the balance alone.
struct DoubleUpCase {
    const char* name;
    int stake;  // 0: stand-alone play
    std::int64_t pool;
    std::vector<Guess> guesses;
    bool take;         // taken after the guesses
    std::int64_t win;  // held (or flying, once taken) after the guesses
    std::int64_t diamonds;
    std::int64_t balanceGain;  // what the gamble put straight into the balance
    std::int64_t poolAfter;
    std::vector<std::string> lamps;  // streak lamps lit, in order
};

// Checks each step against two figures: stored(), what the profile says, and value(), what the
// machine says the player owns. A step that changes one without the other fails in expectStored().
class DoubleUpTest : public MachineTest, public ::testing::WithParamInterface<DoubleUpCase> {
  protected:
    // A big win held: one unit on watermelon and its big lamp pay 15 stakes.
    void holdBigWin(int stake, std::int64_t pool) {
        // The pool is set before the machine is opened, so the machine starts with it. Stand-alone
        // play is opened with stake 1 and the last argument false, which makes its held win 15.
        jackpot_ = pool;
        open(stake == 0 ? 1 : stake, 1000, stake != 0);
        bet(board::kWatermelon, 1);
        playTo(7);
        ASSERT_TRUE(machine_->held());
        ASSERT_EQ(machine_->heldWin(), 15 * (stake == 0 ? 1 : stake));
    }
    std::int64_t stored() const { return std::atoll(profile_.getString("InternetMoney").c_str()); }
    // A coin is in just one of these three places at a time. Taking a win moves it from held to
    // flying, so the sum stays the same.
    std::int64_t value() const { return machine_->coins() + machine_->coinsInFlight() + machine_->heldWin(); }
    // The wallet is what a restart would find.
    void expectStored() const { EXPECT_EQ(stored(), value()) << "the wallet holds every coin of the player"; }
};

TEST_P(DoubleUpTest, FlipsPayByTheRulesAndTheWalletAlwaysHoldsTheirOutcome) {
    const DoubleUpCase& c = GetParam();
    holdBigWin(c.stake, c.pool);
    expectStored();
    // Read once the win is held, so the price of the bet is already paid and the later difference
    // contains only what the gamble added to the balance.
    const std::int64_t coinsAtHold = machine_->coins();
    const std::int64_t diamondsBefore = machine_->diamonds();
    std::vector<std::string> lamps;
    for (const Guess& g : c.guesses) {
        const std::int64_t before = value();
        const std::int64_t held = machine_->heldWin();
        const std::int64_t pool = machine_->jackpot();
        // The face has to be queued before flip(), which decides the outcome at once; judgeFlip()
        // later only reports it and moves the game on.
        outcomes_.faces.push_back(g.shown);
        const Events flipped = machine_->flip(g.chosen);
        ASSERT_EQ(count<machine::CoinFlip>(flipped), 1);
        // The coin event has to be the last one of the flip; std::get throws if another type
        // stands there.
        EXPECT_EQ(std::get<machine::CoinFlip>(flipped.back()).face, g.shown);
        // Decided and stored before the coin is shown.
        expectStored();
        // The share is read from the drop in the pool and is 0 before the fifth guess. On the
        // fifth at stake 10, held is 2400 and the pool goes from 5000 to 4500, so the player's sum
        // rises by 2400 + 500 = 2900.
        const std::int64_t share = pool - machine_->jackpot();
        EXPECT_EQ(value() - before, g.chosen == g.shown ? held + share : -held)
            << "a right guess doubles the win (the fifth adds a tenth of the pool), a wrong one loses it";
        EXPECT_TRUE(machine_->take().empty()) << "no take while the coin turns";
        const Events judged = machine_->judgeFlip(false, "sim");
        for (const auto& event : judged) {
            if (const auto* lamp = std::get_if<machine::StreakLamp>(&event))
                lamps.push_back(std::to_string(lamp->lamp));
        }
        expectStored();
    }
    if (c.take) {
        const std::int64_t before = value();
        const Events taken = machine_->take();
        // A win of 0 starts no flight, so the event is expected only when there is something to
        // move.
        EXPECT_EQ(count<machine::CoinFlight>(taken), c.win > 0 ? 1 : 0);
        EXPECT_EQ(value(), before) << "taking moves the win, it creates none";
        EXPECT_EQ(machine_->coinsInFlight(), c.win);
        expectStored();
    } else {
        EXPECT_EQ(machine_->heldWin(), c.win);
    }
    EXPECT_EQ(machine_->diamonds() - diamondsBefore, c.diamonds);
    // The diamonds are compared with their profile key as well, so a reward that stays in memory
    // only is caught.
    EXPECT_EQ(std::atoll(profile_.getString("internetDiamonds").c_str()), machine_->diamonds());
    EXPECT_EQ(machine_->coins() - coinsAtHold, c.balanceGain);
    EXPECT_EQ(machine_->jackpot(), c.poolAfter);
    EXPECT_EQ(lamps, c.lamps);
}

// At stake 10 the win doubles 150, 300, 600, 1200, 2400, 4800. At stake 100 three right guesses
// make 1500 * 8 = 12000, and stand-alone five make 15 * 32 = 480 with no pool to share. A wrong
// guess after two right ones leaves no diamonds, and its own lamp stays unlit.
INSTANTIATE_TEST_SUITE_P(
    Streaks, DoubleUpTest,
    ::testing::Values(
        // Win 150 at stake 10, one right guess, taken: 300 fly into the balance.
        DoubleUpCase{"OneRightAtStake10Taken", 10, 5000, {{0, 0}}, true, 300, 0, 0, 5000, {"1"}},
        DoubleUpCase{"ThreeRightAtStake100",
                     100,
                     5000,
                     {{0, 0}, {1, 1}, {0, 0}},
                     false,
                     12000,
                     9,
                     0,
                     5000,
                     {"1", "2", "3"}},
        // Five right at stake 10 with a pool of 5000: 4800 + 500 into the balance, the pool 4500.
        DoubleUpCase{"FiveRightAtStake10",
                     10,
                     5000,
                     {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}},
                     false,
                     0,
                     24,
                     5300,
                     4500,
                     {"1", "2", "3", "4", "5"}},
        DoubleUpCase{"FiveRightStandAlone",
                     0,
                     0,
                     {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                     false,
                     0,
                     8,
                     480,
                     0,
                     {"1", "2", "3", "4", "5"}},
        DoubleUpCase{
            "WrongAfterTwoRight", 10, 5000, {{0, 0}, {1, 1}, {0, 1}}, false, 0, 0, 0, 5000, {"1", "2"}},
        DoubleUpCase{"WrongAtOnceThenNothingToTake", 10, 5000, {{1, 0}}, false, 0, 0, 0, 5000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reuses holdBigWin() and the wallet helpers for plain tests. GetParam() must not be called here,
// since TEST_F supplies no parameter.
class DoubleUpRules : public DoubleUpTest {};

TEST_F(DoubleUpRules, EachRightGuessSoundsAndReportsItsRowAndLongStreaksAreBroadcast) {
    holdBigWin(10, 5000);
    const char* sounds[] = {"slot/lihai.mp3", "slot/haoqiang.mp3", "slot/haobang.mp3", "slot/haobang.mp3",
                            "slot/haobang.mp3"};
    // A null entry in this table or the next means that the streak sends no such event; index 0
    // belongs to the first right guess.
    const char* announces[] = {nullptr, "YazhongSpeaker1", "YazhongSpeaker2", "YazhongSpeaker3", nullptr};
    const char* broadcasts[] = {nullptr, nullptr, nullptr, "9", "39"};
    for (int streak = 1; streak <= 5; ++streak) {
        SCOPED_TRACE(streak);
        outcomes_.faces.push_back(0);
        const Events flipped = machine_->flip(0);
        EXPECT_TRUE(analytics(flipped, "16"));
        const Events judged = machine_->judgeFlip(true, "sim00001");
        ASSERT_FALSE(judged.empty());
        // The sound has to come first among the judged events. The other events are searched for,
        // so their order is free.
        EXPECT_EQ(std::get<machine::Sound>(judged.front()).path, sounds[streak - 1]);
        bool row = false, place = false;
        for (const auto& event : judged) {
            if (const auto* a = std::get_if<machine::Analytics>(&event)) {
                // The label follows the streak: 20 for the first right guess up to 24 for the
                // fifth. The flags are gathered with |= because other analytics events may stand
                // before or after the wanted one.
                row |= a->code == "17" && a->label == std::to_string(19 + streak);
                place |= a->code == "18" && a->label == "8";
            }
        }
        EXPECT_TRUE(row);
        EXPECT_TRUE(place);
        EXPECT_EQ(count<machine::Announce>(judged), announces[streak - 1] ? 1 : 0);
        ASSERT_EQ(count<machine::Broadcast>(judged), broadcasts[streak - 1] ? 1 : 0);
        for (const auto& event : judged) {
            if (const auto* b = std::get_if<machine::Broadcast>(&event)) {
                EXPECT_EQ(b->kind, "23");
                EXPECT_EQ(b->stake, "10");
                EXPECT_EQ(b->amount, "0");
                EXPECT_EQ(b->name, "sim00001");
                EXPECT_EQ(b->extra, broadcasts[streak - 1]);
            }
        }
        EXPECT_EQ(count<machine::WalletReport>(judged), streak >= 3 ? 1 : 0);
    }
    // The fifth right guess ends the gamble by itself: nothing is held any more although take()
    // was not called.
    EXPECT_FALSE(machine_->held());
    EXPECT_FALSE(machine_->spinning()) << "the buttons are open again";
}

TEST_F(DoubleUpRules, AWrongGuessEndsTheGambleAndOpensTheButtons) {
    holdBigWin(10, 5000);
    // One face for each of the three flips, used in order: two right guesses bring 150 to 600, the
    // third loses it.
    outcomes_.faces = {0, 0, 1};
    for (int i = 0; i < 2; ++i) {
        machine_->flip(0);
        machine_->judgeFlip(false, "");
    }
    EXPECT_EQ(machine_->heldWin(), 600);
    machine_->flip(0);
    const Events judged = machine_->judgeFlip(false, "");
    EXPECT_EQ(std::get<machine::Sound>(judged.front()).path, "slot/fanbishule.mp3");
    EXPECT_EQ(count<machine::CloseDoubleUp>(judged), 1);
    EXPECT_FALSE(machine_->held());
    EXPECT_FALSE(machine_->spinning());
    EXPECT_EQ(machine_->doubleStreak(), 0);
    EXPECT_EQ(machine_->win(), 0);
    // With the win gone, both actions return no events, so a late press can neither draw a coin
    // nor start a flight.
    EXPECT_TRUE(machine_->flip(0).empty()) << "nothing left to gamble";
    EXPECT_TRUE(machine_->take().empty());
}

// Between flip() and judgeFlip() further flips must be ignored, whatever side they name. The win
// of 150 doubled once is 300; a second decision would leave 600 or 0.
TEST_F(DoubleUpRules, AFlipIsDecidedOnceWhileTheCoinTurns) {
    holdBigWin(10, 5000);
    outcomes_.faces = {0};
    EXPECT_FALSE(machine_->flip(0).empty());
    EXPECT_TRUE(machine_->flip(1).empty()) << "a second press draws no second coin";
    EXPECT_TRUE(machine_->flip(2).empty());
    machine_->judgeFlip(false, "");
    EXPECT_TRUE(machine_->judgeFlip(false, "").empty()) << "judged once";
    EXPECT_EQ(machine_->heldWin(), 300);
}

TEST_F(DoubleUpRules, ARestartDuringTheFlipFindsItsOutcomeInTheWallet) {
    struct Case {
        int shown;
        std::int64_t wallet;
    };
    // The bet of 10 leaves 990 of the 1000 coins and 150 are held. A right guess stores 990 + 300
    // = 1290, a wrong one 990.
    for (const Case& c : {Case{0, 990 + 300}, Case{1, 990}}) {
        SCOPED_TRACE(c.shown);
        holdBigWin(10, 5000);
        EXPECT_EQ(stored(), 990 + 150) << "the held win is stored from the offer on";
        outcomes_.faces = {c.shown};
        // judgeFlip() is left out on purpose: the wallet must already contain the outcome when the
        // coin starts to turn.
        machine_->flip(0);
        // The application ends here; the next machine reads the wallet.
        open(10, stored());
        EXPECT_EQ(machine_->coins(), c.wallet);
        // The new machine finds the doubled win as ordinary coins and does not offer the gamble
        // again.
        EXPECT_FALSE(machine_->held());
    }
}

}  // namespace

namespace {

// The scene's side of a flip: a lost one says so, a won one shows its doubled win.
class DoubleUpScene : public gametest::GameTest {
  protected:
    // One unit on watermelon, stopped on its big lamp: 15 held for the double-up.
    void holdBigWin() {
        open(0, 300);
        bet(board::kWatermelon);
        steerTo(7, {0, 0, 299, 1});
        press(Game::kStartTag);
        for (int frame = 0; frame < 60 * 30 && !game_->model().held(); ++frame) runner_.frame();
        ASSERT_TRUE(game_->model().held());
    }
};

TEST_F(DoubleUpScene, ALostFlipSaysSoAndAWonOneDoesNot) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        holdBigWin();
        // The coin shows heads exactly when the guess is right.
        srand48(seedWhere([&] { return (CGameLogic::PirateCoin(0, 0, 0, 299, 1, 1) == 0) == right; }));
        press(Game::kPositiveTag);
        run(3.5);
        ASSERT_EQ(game_->model().held(), right);
        EXPECT_EQ(showing(TextTable::text("YaFenLost")).size(), right ? 0u : 1u);
        run(3);
        EXPECT_TRUE(showing(TextTable::text("YaFenLost")).empty()) << "gone after a while";
        TearDown();
        SetUp();
    }
}

}  // namespace
