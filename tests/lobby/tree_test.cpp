// The money tree and its level-up in the lobby scenes: what a shake credits,
// what a level-up payment credits wherever the player is when it is answered,
// and the countdown standing still while a payment is asked for.
#include <cmath>
#include <string>
#include <vector>

#include "engine/label.h"
#include "frame/text_table.h"
#include "lobby/money_tree.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobbytest::LobbyTest;

// Fixture for the tree dialog. A test sets the tree's state with tree(), opens a scene that has a
// tree button, then opens the dialog with openTree; in that order, since tree() changes only the
// host's values and the store.
class TreeTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check the
        // lines below would go on with a fixture that is only half set up.
        if (HasFatalFailure()) return;
        // A returning player: no announcement, no sign-in, the tree opened before.
        store().setBoolForKey("isHaveSavepublic", true);
        store().setBoolForKey("isHaveSaveTime", true);
        store().setBoolForKey("isFirstTime", true);
        // A static member outlives the scene and the test, so it is put back here to keep tests
        // independent of their order.
        Main::MaintimesFlags = false;
    }

    // The countdown is in milliseconds, as the host gives it: the default of 600000 is ten
    // minutes. The level goes into the store as text.
    void tree(int stock, int level, int shakes = 0, int countdownMs = 600000) {
        jnihost::Yaocoin = stock;
        jnihost::YaocoinTimes = shakes;
        jnihost::Yaotimes = countdownMs;
        store().setStringForKey("UserVip_Tree", std::to_string(level));
    }

    // The tree button, and the second the dialog waits for the host.
    void openTree(int tag) {
        ASSERT_TRUE(press(tag));
        runner_.runSeconds(1.05);
    }
    // Coin pictures beyond the scene's own and the dialog's counter icon.
    static int coinsOnTree(int sceneCoins) {
        // With one coin picture in the scene and one icon in the dialog, twelve pictures found
        // mean ten coins on the tree.
        return static_cast<int>(shown("slot/public/jinbi.png").size()) - sceneCoins - 1;
    }
};

TEST_F(TreeTest, TheHallsShakeCreditsTheStockOnceAndShowsItInTheBar) {
    setCoins(100);
    tree(21, 0);
    Hall* hall = open<Hall>();
    ASSERT_NE(hall, nullptr);
    openTree(Hall::kTree);
    // A stock of 21 still draws ten coins, the number of a full tree, but the shake credits all
    // 21: 100 becomes 121.
    EXPECT_EQ(coinsOnTree(1), 10);
    ASSERT_TRUE(press(lobby::MoneyTree::kShakeTag));
    EXPECT_EQ(coins(), 121) << "stored with the shake the host hears of, not after the animation";
    EXPECT_FALSE(press(lobby::MoneyTree::kShakeTag)) << "one shake per full tree";
    runner_.runSeconds(4.5);  // the shake and the coin flight
    // Checked again after the animation, since a second credit at the end of the flight would make
    // it 142.
    EXPECT_EQ(coins(), 121);
    EXPECT_EQ(Hall::initgoldnumber, "121");
    EXPECT_FALSE(shown("121").empty()) << "the hall's bar and the dialog show the new balance";
    EXPECT_EQ(store().getStringForKey("YaoCoin"), "0");
    EXPECT_EQ(host_.of("setYaoCoin"), (std::vector<std::string>{"setYaoCoin 600|1"}));
}

TEST_F(TreeTest, CoinsAreDrawnOnlyUpToAFullTree) {
    struct Case {
        int stock, level, shakes, drawn;
        bool shakable;
    };
    // After two shakes a full tree is drawn but can't be shaken. At level 2, full at 60, a stock
    // of 50 draws 8 of ten coins, as 50 * 10 / 60 is 8.3; 68 is beyond the full tree and draws
    // none.
    const Case cases[] = {{20, 0, 0, 10, true},
                          {20, 0, 2, 10, false},
                          {50, 2, 0, 8, false},
                          {68, 2, 0, 0, false},
                          {0, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + " at " + std::to_string(c.level));
        tree(c.stock, c.level, c.shakes);
        ASSERT_NE(open<Main>(), nullptr);
        openTree(Main::kTree);
        EXPECT_EQ(coinsOnTree(1), c.drawn);  // the menu's balance badge is a coin too
        EXPECT_EQ(press(lobby::MoneyTree::kShakeTag), c.shakable);
    }
}

TEST_F(TreeTest, TheCountdownStandsStillWhileALevelUpIsPaid) {
    tree(0, 0, 0, 75000);
    Main* main = open<Main>();
    ASSERT_NE(main, nullptr);
    openTree(Main::kTree);
    runner_.runSeconds(3);
    // Taken after three seconds of ticking, so it is the running countdown that has to stop, not
    // one that never started.
    const int before = main->moneyTree().countdownSeconds();
    ASSERT_TRUE(press(lobby::MoneyTree::kUpgradeTag));
    ASSERT_TRUE(press(lobby::TreeLevelUp::kConfirmTag));
    runner_.runSeconds(5);
    EXPECT_EQ(main->moneyTree().countdownSeconds(), before);
    jnihost::BuyMoney = "-1";  // refused: the countdown goes on
    runner_.runSeconds(3);
    // Only "less than" is asked, because the refusal is noticed some time after it is set and the
    // exact number of ticks left in the three seconds isn't fixed.
    EXPECT_LT(main->moneyTree().countdownSeconds(), before);
    EXPECT_EQ(coins(), 0);
}

// The shake and the payment overlap here, and both end before the long wait. The countdown must
// come back even though the payment is over while the coins are still flying.
TEST_F(TreeTest, ALevelUpEndingWhileAShakesCoinsFlyStartsTheCountdownAgain) {
    tree(20, 0);
    ASSERT_NE(open<Main>(), nullptr);
    openTree(Main::kTree);
    ASSERT_TRUE(press(lobby::MoneyTree::kShakeTag));
    runner_.runSeconds(0.5);
    ASSERT_TRUE(press(lobby::MoneyTree::kUpgradeTag));
    ASSERT_TRUE(press(lobby::TreeLevelUp::kConfirmTag));
    jnihost::BuyMoney = "1";  // cancelled while the coins still fly
    runner_.runSeconds(1.5);
    ASSERT_TRUE(press(lobby::TreeLevelUp::kCloseTag));
    // 700 seconds hold one full ten-minute period and not a second one, so the tree grows exactly
    // once.
    runner_.runSeconds(700);
    EXPECT_EQ(store().getStringForKey("YaoCoin"), "4") << "the emptied tree grows one step in ten minutes";
}

TEST_F(TreeTest, TheClockShowsItsTimeFromTheOpeningBesideItsCaption) {
    tree(8, 0, 0, 75000);
    ASSERT_NE(open<Main>(), nullptr);
    openTree(Main::kTree);
    std::string clock;
    // The clock is five labels of one character, ten units apart. Going through the x positions
    // from left to right puts the string together in reading order, whatever order the children
    // have.
    for (float x : {640, 650, 660, 670, 680}) {
        for (eng::Node* n : shown("slot/tree/bg_time.png")[0]->getParent()->getChildren()) {
            auto* label = dynamic_cast<eng::LabelTTF*>(n);
            if (!label) continue;
            const eng::Vec2 d = label->getPosition() - at(x, 80);
            // A label counts only if it stands on the expected spot, so a misplaced digit is
            // missing from the string. 75000 milliseconds are 75 seconds, thus "01:15".
            if (std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f) clock += label->getString();
        }
    }
    EXPECT_EQ(clock, "01:15") << "not a bare ':' until the first tick";
    eng::Node* caption = node(TextTable::text("Outputcutdown"));
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->boundingBox().intersectsRect(node("slot/tree/bg_time.png")->boundingBox()));
}

// The texts are the asset's: "Grow the tree to level" is longer than the
// room before the new level's number.
TEST_F(TreeTest, TheLevelUpsPiecesOfARowNeverOverlap) {
    // Covers level numbers of one and of two digits, since a wider number takes more room in its
    // row.
    for (int level : {0, 3, 18}) {
        SCOPED_TRACE(level);
        tree(0, level);
        ASSERT_NE(open<Main>(), nullptr);
        openTree(Main::kTree);
        ASSERT_TRUE(press(lobby::MoneyTree::kUpgradeTag));
        const std::vector<eng::Node*> picture = shown("slot/tree/tree_update.png");
        ASSERT_EQ(picture.size(), 1u);
        std::vector<eng::LabelTTF*> labels;
        // The labels are siblings of the level-up picture, so going through its parent leaves out
        // the texts of the tree dialog and the menu behind it.
        for (eng::Node* child : picture[0]->getParent()->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child)) labels.push_back(label);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                // Labels whose heights differ by more than one unit are in different rows and may
                // share the same width, so only pairs within a row are compared.
                if (std::abs(labels[i]->getPositionY() - labels[j]->getPositionY()) > 1) continue;
                EXPECT_FALSE(labels[i]->boundingBox().intersectsRect(labels[j]->boundingBox()))
                    << '"' << labels[i]->getString() << "\" and \"" << labels[j]->getString() << '"';
            }
        }
    }
}

TEST_F(TreeTest, ALevelUpPaidAfterTheMenuWasLeftIsCreditedOnce) {
    setCoins(100);
    tree(0, 2);
    ASSERT_NE(open<Main>(), nullptr);
    openTree(Main::kTree);
    ASSERT_TRUE(press(lobby::MoneyTree::kUpgradeTag));
    ASSERT_TRUE(press(lobby::TreeLevelUp::kConfirmTag));
    // Replaces the menu and its dialog while the payment is open, so the credit can't depend on
    // the scene that asked for it.
    ASSERT_NE(open<Hall>(), nullptr);  // the player went on meanwhile
    jnihost::BuyMoney = "1000";
    runner_.runSeconds(1.5);
    jnihost::BuyMoney = "1000";  // a second answer is no second payment
    runner_.runSeconds(1.5);
    // Half the amount comes as coins: 100 + 1000 / 2 = 600. Crediting the second answer as well
    // would give 1100 and a second sendTreeVip.
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(store().getStringForKey("UserVip_Tree"), "4");
    EXPECT_EQ(host_.of("sendTreeVip"), (std::vector<std::string>{"sendTreeVip 4"}));
}

TEST_F(TreeTest, ALevelUpWhileAnotherPaymentWaitsSaysSoAndAsksNothing) {
    tree(0, 2);
    ASSERT_NE(open<Main>(), nullptr);
    openTree(Main::kTree);
    ASSERT_TRUE(press(lobby::MoneyTree::kUpgradeTag));
    ASSERT_TRUE(press(lobby::TreeLevelUp::kConfirmTag));
    // Forgets the first confirmation's payCoin call, so that one found below could only come from
    // the second press.
    host_.calls.clear();
    ASSERT_TRUE(press(lobby::TreeLevelUp::kConfirmTag));
    EXPECT_TRUE(host_.of("payCoin").empty());
    EXPECT_EQ(host_.of("ShowToast"),
              (std::vector<std::string>{"ShowToast " + TextTable::text("PayWaiting")}));
}

}  // namespace
