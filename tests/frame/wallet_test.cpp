// The wallet texts, the level percentage and the first-run profile.
#include "frame/wallet.h"

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/welcome.h"
#include "game/game.h"
#include "tests/frame/frame_fixture.h"

namespace {

using frametest::ProfileTest;
using WalletTest = ProfileTest;

// Leading blanks and one sign are accepted, digits are read up to the first other character, and
// no digits at all give 0. Numbers beyond the int range stop at its ends: 2147483648 reads as
// 2147483647 and does not wrap to a negative balance.
TEST_F(WalletTest, ReadsTheLeadingNumberOfTheStoredText) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12abc", 12},
        {"-5", -5},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"  7", 7},
        {"123456789012345678901234567890", INT_MAX},
        {"-123456789012345678901234567890", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        store().setStringForKey("InternetMoney", c.text);
        EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), c.value) << '"' << c.text << '"';
    }
    // A key that was never written reads like an empty text, so callers need no separate test for
    // a new profile.
    EXPECT_EQ(Game::getCoinAndDiamonds("absentKey"), 0);
}

// The reload drops what is only in memory, so the text is found again only if the setter itself
// flushed. INT_MIN is included because its digits have no positive int counterpart.
TEST_F(WalletTest, WritesDecimalTextAndFlushesAtOnce) {
    for (int value : {-5, 0, 300, INT_MAX, INT_MIN}) {
        Game::setCoinAndDiamonds("internetDiamonds", value);
        reloadFromDisk();
        EXPECT_EQ(store().getStringForKey("internetDiamonds"), std::to_string(value));
        EXPECT_EQ(Game::getCoinAndDiamonds("internetDiamonds"), value);
    }
}

// The result is the stored fill plus amount / cost × 100. For the first row that is 200 / 400 ×
// 100 = 50 on top of 10, giving 60. The steep flag changes the cost from level 2 on in these rows:
// 2800 in place of 2000.
TEST_F(WalletTest, LevelPercentageAddsTheBetShareOfOneLevel) {
    struct Case {
        float stored;
        int level, amount;
        bool steep;
        float expected;
    } cases[] = {
        {10.0f, 0, 200, false, 60.0f},  // level 0 needs 400
        {0.0f, 1, 500, false, 50.0f},   // level 1 needs 1000 either way
        {0.0f, 1, 500, true, 50.0f},
        {0.0f, 2, 1000, false, 50.0f},  // 2000
        {0.0f, 2, 1000, true, 1000.0f / 2800 * 100},
        {42.5f, 7, 0, true, 42.5f},  // nothing bet: the stored fill
    };
    for (const Case& c : cases) {
        store().setFloatForKey("YaZhuTotalBaiFenBi", c.stored);
        EXPECT_FLOAT_EQ(Game::getYaCoinTotal(c.level, c.amount, c.steep), c.expected)
            << "level " << c.level << " amount " << c.amount << " steep " << c.steep;
    }
    // Repeats the steep row as a plain figure, 1000 / 2800 = 35.71 percent, so the expectation
    // does not rest only on the same expression in the table.
    store().setFloatForKey("YaZhuTotalBaiFenBi", 0.0f);
    EXPECT_NEAR(Game::getYaCoinTotal(2, 1000, true), 35.71f, 0.01f);
}

// The cost must neither overflow nor become zero at the ends of the int range. The share of a 1000
// bet is then too small to move a float of 5, so the stored fill comes back.
TEST_F(WalletTest, LevelPercentageStaysFiniteForLevelsFarOutOfRange) {
    store().setFloatForKey("YaZhuTotalBaiFenBi", 5.0f);
    // 200·L³ for L = 2^31 − 1 is far beyond 64 bits; the cost stays exact, the share tiny.
    EXPECT_FLOAT_EQ(Game::getYaCoinTotal(INT_MAX, 1000, true), 5.0f);
    // The flat cost takes its own path, so it gets the same extreme level.
    EXPECT_FLOAT_EQ(Game::getYaCoinTotal(INT_MAX, 1000, false), 5.0f);
    // A negative level must not give a negative or infinite share. Finiteness is checked by itself
    // so that a division gone wrong is named as such.
    const float negative = Game::getYaCoinTotal(INT_MIN, 1000, true);
    EXPECT_TRUE(std::isfinite(negative));
    EXPECT_FLOAT_EQ(negative, 5.0f);
}

// isHaveSaveFile() does two things: it tells whether a profile was there and, if not, writes the
// defaults. The first call therefore returns false and yet leaves 300 coins behind.
TEST_F(WalletTest, FirstRunWritesTheDefaultsOnceAndKeepsThemOnDisk) {
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 0);
    EXPECT_FALSE(Welcome::isHaveSaveFile());
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 300);

    // Reading the entries after a reload shows that the defaults reached the disk and not just the
    // store in memory.
    reloadFromDisk();
    std::vector<std::string> written;
    for (const auto& e : store().entries()) {
        written.push_back(e.key + " " + eng::UserDefault::typeName(e.type) + " " + e.value);
    }
    // The list is exact and sorted by key with capitals before small letters, so a default added,
    // dropped or stored under another type fails here.
    EXPECT_THAT(written,
                ::testing::ElementsAre("GameTimes int 0", "GameTools string 3", "InternetMoney string 300",
                                       "PayMoneyTotal string 0", "PlayTimes string 0", "UserVip string 0",
                                       "UserVip_Tree string 0", "YaZhuTotalGameTool string 0",
                                       "internetDiamonds string 0", "isGameRank bool false",
                                       "isGameToolUseing bool false", "isGameToolhave bool false",
                                       "isGameTooltrue bool false", "isHaveSaveFileXml bool true",
                                       "userName string 10", "userPaiMing string 0"));

    // A later start finds the profile and leaves a changed balance alone.
    Game::setCoinAndDiamonds("InternetMoney", 41);
    store().setStringForKey("userName", "p1042");
    // If the defaults were written again, the balance would return to 300 and the name to "10".
    EXPECT_TRUE(Welcome::isHaveSaveFile());
    EXPECT_EQ(Game::getCoinAndDiamonds("InternetMoney"), 41);
    EXPECT_EQ(store().getStringForKey("userName"), "p1042");
}

// --- the wallet's operations, on a store of its own ---

class MapStorage : public wallet::Storage {
  public:
    // Looks the key up without creating it. An inserted empty entry would spoil the later check
    // that the diamonds were never touched.
    std::string getString(const char* key) const override {
        const auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }
    void setString(const char* key, const std::string& value) override { values[key] = value; }
    void flush() override { ++flushes; }

    // Open to the tests, which write here directly to play someone who changes the stored balance
    // without going through the wallet.
    std::map<std::string, std::string> values;
    int flushes = 0;
};

using wallet::Money;

// The rows run in order on one wallet, so each starts from the state the previous one left; stored
// and held are the values after the row. With 100 stored and 30 held, 70 are free, which is why 71
// can be neither held nor taken.
TEST(WalletOperations, MoveMoneyByAmountsOnWhatIsStoredNow) {
    MapStorage storage;
    storage.values["InternetMoney"] = "100";
    wallet::Wallet w(storage);
    struct Step {
        const char* what;
        // Operations without a result are wrapped to return true, so that every row can be
        // compared with accepted.
        std::function<bool()> run;
        bool accepted;
        wallet::Amount stored, held;
    } steps[] = {
        {"a bet set aside", [&] { return w.hold(Money::Coins, 30, "bet"); }, true, 100, 30},
        {"more than is free is not held", [&] { return w.hold(Money::Coins, 71, "bet"); }, false, 100, 30},
        {"more than is free is not taken", [&] { return w.debit(Money::Coins, 71, "run"); }, false, 100, 30},
        {"someone else stored a credit meanwhile",
         [&] {
             storage.values["InternetMoney"] = "150";
             return true;
         },
         true, 150, 30},
        {"a credit adds to what is stored now",
         [&] {
             // 150 + 20 = 170. A wallet adding to a remembered 100 would store 120 and wipe out
             // the credit made by the other writer.
             w.credit(Money::Coins, 20, "payment");
             return true;
         },
         true, 170, 30},
        {"the held bets are spent",
         [&] {
             // Takes the 30 from both the stored and the held amount, so the free balance is 140
             // before and after.
             w.spend(Money::Coins, 30, "run");
             return true;
         },
         true, 140, 0},
        {"spending what is not held takes nothing",
         [&] {
             // Spending is limited to what was held. With nothing held the balance stays at 140,
             // even though 5 would be free.
             w.spend(Money::Coins, 5, "run");
             return true;
         },
         true, 140, 0},
        {"a debit of all that is free", [&] { return w.debit(Money::Coins, 140, "run"); }, true, 0, 0},
        {"a negative amount is refused", [&] { return w.debit(Money::Coins, -5, "run"); }, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.run(), s.accepted);
        EXPECT_EQ(w.stored(Money::Coins), s.stored);
        EXPECT_EQ(w.held(Money::Coins), s.held);
        EXPECT_EQ(w.available(Money::Coins), s.stored - s.held);
    }
    EXPECT_EQ(storage.values.count("internetDiamonds"), 0u) << "the diamonds were never touched";
}

// Amounts are wider than int, but the stored text must stay readable as an int, so results stop at
// the limits: INT_MAX - 5 plus 10 stores INT_MAX.
TEST(WalletOperations, StoredBalancesStopAtTheIntLimits) {
    MapStorage storage;
    storage.values["internetDiamonds"] = std::to_string(INT_MAX - 5);
    wallet::Wallet w(storage);
    w.credit(Money::Diamonds, 10, "luck lamp");
    EXPECT_EQ(storage.values["internetDiamonds"], std::to_string(INT_MAX));
    // Widened before subtracting, because INT_MIN - 1 would overflow in int arithmetic.
    w.set(Money::Coins, std::int64_t{INT_MIN} - 1, "server");
    EXPECT_EQ(storage.values["InternetMoney"], std::to_string(INT_MIN));
    EXPECT_EQ(wallet::saturatingInt(std::int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(wallet::saturatingInt(-(std::int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(wallet::saturatingInt(-7), -7);
}

// Watchers get the change of stored minus held, not the new balance. Holding 10 gives -10,
// releasing 4 gives +4, and the 6 still held are then spent without a call. The set to 500 is
// silent too, so a watcher cannot follow the balance by adding up changes alone.
TEST(WalletOperations, WatchersHearEveryChangeOfTheFreeBalanceButNotASet) {
    MapStorage storage;
    storage.values["InternetMoney"] = "50";
    wallet::Wallet w(storage);
    std::vector<wallet::Amount> changes;
    const int id = w.watch([&](Money money, wallet::Amount change) {
        if (money == Money::Coins) changes.push_back(change);
    });
    w.hold(Money::Coins, 10, "bet");
    w.release(Money::Coins, 4, "bet taken back");
    w.spend(Money::Coins, 6, "run");  // held money leaves: the free balance stays
    w.credit(Money::Coins, 7, "win");
    w.debit(Money::Coins, 3, "run");
    w.set(Money::Coins, 500, "server");
    // The credit after this must not add a fifth entry to the list.
    w.unwatch(id);
    w.credit(Money::Coins, 1, "win");
    EXPECT_THAT(changes, ::testing::ElementsAre(-10, 4, 7, -3));
}

// Each declaration returns its own id and replaces the one before, and clearing works only with
// the id in force. Here the outdated first id leaves the 30 in place, and without a declaration
// the sum in flight is 0.
TEST(WalletOperations, OnlyTheLatestDeclarationOfMoneyInFlightCounts) {
    MapStorage storage;
    wallet::Wallet w(storage);
    EXPECT_EQ(w.inFlight(), 0);
    const int first = w.setInFlight([] { return wallet::Amount{12}; });
    const int second = w.setInFlight([] { return wallet::Amount{30}; });
    w.clearInFlight(first);  // the old scene goes after the new one declared
    EXPECT_EQ(w.inFlight(), 30);
    w.clearInFlight(second);
    EXPECT_EQ(w.inFlight(), 0);
}

// lastStored() remembers what the wallet itself loaded or wrote, while stored() reads the storage
// each time. After the direct write they are 100 and 4100, and that difference is the sign of a
// foreign change.
TEST(WalletOperations, LastStoredTellsAWriteAroundTheWallet) {
    MapStorage storage;
    storage.values["InternetMoney"] = "80";
    wallet::Wallet w(storage);
    // Gives lastStored() its starting value; the credit below then updates it along with the
    // storage.
    w.load();
    EXPECT_EQ(w.lastStored(Money::Coins), 80);
    w.credit(Money::Coins, 20, "win");
    EXPECT_EQ(w.lastStored(Money::Coins), 100);
    storage.values["InternetMoney"] = "4100";  // not through the wallet
    EXPECT_NE(w.lastStored(Money::Coins), w.stored(Money::Coins));
}

}  // namespace
