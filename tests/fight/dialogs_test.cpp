// The banker scene's dialogs as a player meets them: the back key closes
// the seat dialog and the chat (and only them), their buttons are drawn over
// their panels, the chat shows its newest line, and a result's amount stands
// clear of its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "engine/editbox.h"
#include "engine/headless/runner.h"
#include "engine/keypad.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "frame/purchase_dialog.h"
#include "tests/fight/fight_fixture.h"

namespace {

using fighttest::FightTest;

// The running scene's visible nodes in drawing order.
std::vector<eng::Node*> drawOrder() {
    std::vector<eng::Node*> nodes;
    eng::Director::instance().getRunningScene()->visit(
        [&](eng::Node& node, const eng::VisitInfo&) { nodes.push_back(&node); }, true);
    return nodes;
}

int drawnAt(const std::vector<eng::Node*>& order, const eng::Node* node) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == node) return static_cast<int>(i);
    }
    return -1;
}

class DialogTest : public FightTest {
  protected:
    void openSeatDialog() {
        join();
        press(Fight::kGrabTag);
        jnihost::ZhuangRank = "-2";
        run(1.1);
    }
    static eng::Node* button(int tag) {
        for (eng::MenuItem* item : showing<eng::MenuItem>("slot/public/btn_close.png")) {
            if (item->getTag() == tag) return item;
        }
        for (eng::MenuItem* item : showing<eng::MenuItem>("slot/public/btn_bg_green.png")) {
            if (item->getTag() == tag) return item;
        }
        return nullptr;
    }
};

TEST_F(DialogTest, TheBackKeyClosesTheSeatDialogAndTheChatWithoutLeaving) {
    openSeatDialog();
    ASSERT_EQ(showing<eng::Sprite>("slot/fight/words_huoqu.png").size(), 1u);
    runner_.key(eng::Key::Back);
    run(0.1);
    EXPECT_TRUE(showing<eng::Sprite>("slot/fight/words_huoqu.png").empty());

    press(Fight::kChatTag);
    ASSERT_TRUE(fight_->chatOpen);
    runner_.key(eng::Key::Back);
    run(0.1);
    EXPECT_FALSE(fight_->chatOpen);
    EXPECT_FALSE(called("exitFight out")) << "the dialogs took the key, not the scene";

    runner_.key(eng::Key::Back);
    run(0.1);
    EXPECT_TRUE(called("exitFight out")) << "with no dialog open the key leaves";
}

TEST_F(DialogTest, TheSeatDialogsButtonsAreDrawnOverItsPanel) {
    openSeatDialog();
    const std::vector<eng::Node*> order = drawOrder();
    const std::vector<eng::Sprite*> panels = showing<eng::Sprite>("slot/public/bg_popup.png");
    ASSERT_EQ(panels.size(), 1u);
    for (int tag : {Fight::kSeatCloseTag, Fight::kSeatBuyTag}) {
        eng::Node* item = button(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_GT(drawnAt(order, item), drawnAt(order, panels[0])) << tag;
    }
    press(Fight::kSeatCloseTag);
    EXPECT_TRUE(showing<eng::Sprite>("slot/fight/words_huoqu.png").empty());
}

TEST_F(DialogTest, TheChatShowsItsNewestLineAndClosesByItsButton) {
    join();
    jnihost::ChatMsgs = {"Lily: hello", "Tom: good luck", "Rosa: big slam!", "Ann: again",
                         "Max: 777",    "Lily: bar next", "Tom: ha",         "Rosa: bye"};
    press(Fight::kChatTag);
    run(0.1);
    const std::vector<eng::TableView*> lists = showing<eng::TableView>("");
    ASSERT_EQ(lists.size(), 1u);
    const eng::Rect view = lists[0]->worldBoundingBox();
    auto inView = [&view](const std::string& line) {
        for (eng::LabelTTF* label : showing<eng::LabelTTF>(line)) {
            const eng::Rect box = label->worldBoundingBox();
            if (box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY()) return true;
        }
        return false;
    };
    EXPECT_TRUE(inView("Rosa: bye"));
    jnihost::ChatMsgs.push_back("Max: one more");
    jnihost::NewMes = true;
    run(1.1);
    EXPECT_TRUE(inView("Max: one more"));
    press(Fight::kChatCloseTag);
    EXPECT_FALSE(fight_->chatOpen);
}

// The chat is a dialog over the table: a touch on a bet button under it
// bets nothing, and one beside the panel closes the chat all the same.
TEST_F(DialogTest, TheChatTakesTheTouchesMeantForTheTableUnderIt) {
    join();
    auto centre = [this](int column) {
        return eng::headless::Runner::centreOf(fight_->getChildByTag(Fight::kBetButtonTag + column));
    };
    const eng::Vec2 orange = centre(6), bar = centre(0);  // within the panel's columns, beside them
    const banker::Coins coins = fight_->model().coins();
    press(Fight::kChatTag);
    runner_.tap(orange);
    run(0.3);
    EXPECT_TRUE(fight_->chatOpen);
    runner_.tap(bar);
    run(0.3);
    EXPECT_FALSE(fight_->chatOpen);
    EXPECT_EQ(fight_->model().coins(), coins);
    EXPECT_EQ(fight_->model().round().bets[6], 0);
    EXPECT_EQ(fight_->model().round().bets[0], 0);
}

// Every part of the chat stays on its panel: the box, the send button, and
// the rows, which show only inside the list's view.
TEST_F(DialogTest, TheChatsPartsLieInsideItsPanel) {
    join();
    jnihost::ChatMsgs = {"Lily: hello", "Tom: good luck", "Rosa: big slam!", "Ann: again", "Max: 777"};
    press(Fight::kChatTag);
    run(0.1);
    const std::vector<eng::Sprite*> panels = showing<eng::Sprite>("slot/public/bg_popup.png");
    ASSERT_EQ(panels.size(), 1u);
    const eng::Rect panel = panels[0]->worldBoundingBox();
    auto inside = [&panel](const eng::Rect& r) {
        return r.getMinX() >= panel.getMinX() && r.getMaxX() <= panel.getMaxX() &&
               r.getMinY() >= panel.getMinY() && r.getMaxY() <= panel.getMaxY();
    };
    eng::Node* send = eng::headless::Runner::findButton(Fight::kSendTag);
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(inside(send->worldBoundingBox())) << "the send button";
    int boxes = 0;
    eng::Director::instance().getRunningScene()->visit([&](eng::Node& node, const eng::VisitInfo&) {
        if (dynamic_cast<eng::EditBox*>(&node)) {
            EXPECT_TRUE(inside(node.worldBoundingBox())) << "the box";
            ++boxes;
        }
        auto* list = dynamic_cast<eng::TableView*>(&node);
        if (!list) return;
        const eng::Rect& clip = list->getClipRect();
        ASSERT_GT(clip.size.width * clip.size.height, 0) << "the rows are not cut to the list";
        EXPECT_TRUE(inside(list->nodeToWorldTransform().apply(clip))) << "the rows";
    });
    EXPECT_EQ(boxes, 1);
}

// The coin purchase dialog treats the back key as the machine's does: while
// it is open the key closes the dialog, not the scene; however it closed,
// the key is on again and leaves.
TEST_F(DialogTest, ThePurchaseDialogTakesTheBackKeyAndGivesItBackWhenItCloses) {
    struct Case {
        const char* how;
        std::vector<int> presses;  // in the dialog, before it is closed
        bool paid;                 // a package is paid, which closes the dialog
    };
    const Case cases[] = {{"close button", {PurchaseDialog::kCloseTag}, false},
                          {"back key", {}, false},
                          {"a tab, then the back key", {PurchaseDialog::kAlipayTag}, false},
                          {"paid", {23}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        join();
        jnihost::NetStatue = true;
        press(Fight::kRechargeTag);
        ASSERT_TRUE(fight_->buyDialogOpen);
        for (int tag : c.presses) press(tag);
        if (c.paid) {
            jnihost::BuyMoney = "4000";
            run(1.1);
        } else if (fight_->buyDialogOpen) {
            runner_.key(eng::Key::Back);
            run(0.1);
        }
        EXPECT_FALSE(fight_->buyDialogOpen);
        EXPECT_FALSE(called("exitFight out")) << "the dialog took the key, not the scene";
        runner_.key(eng::Key::Back);
        run(0.1);
        EXPECT_TRUE(called("exitFight out")) << "the key is on again";
        TearDown();
        SetUp();
    }
}

// The player's own bet, and the dark strip it sits on, are drawn over the
// bet button's face.
TEST_F(FightTest, TheOwnBetIsDrawnOverItsButton) {
    join();
    const std::vector<eng::Node*> order = drawOrder();
    int strips = 0;
    for (int c = 0; c < 8; ++c) {
        const eng::Node* bet = fight_->getChildByTag(Fight::kBetLabelTag + c);
        const eng::Node* face = fight_->getChildByTag(Fight::kBetButtonTag + c);
        ASSERT_TRUE(bet && face) << c;
        EXPECT_GT(drawnAt(order, bet), drawnAt(order, face)) << c;
        for (eng::Node* strip : showing<eng::Sprite>("slot/fight/number_screen.png")) {
            if (strip->getPositionX() == bet->getPositionX() - 37 && strip->getPositionY() == 480 - 394) {
                EXPECT_GT(drawnAt(order, strip), drawnAt(order, face)) << c;
                ++strips;
            }
        }
    }
    EXPECT_EQ(strips, 8);
}

TEST_F(FightTest, AResultsAmountStandsClearOfItsWords) {
    join(0, 6);  // apple pays four times
    press(Fight::kBetButtonTag + 7);
    press(Fight::kBetButtonTag + 7);
    run(10);
    const std::vector<eng::LabelTTF*> words = showing<eng::LabelTTF>(TextTable::text("Jinbijia"));
    const std::vector<eng::LabelTTF*> amounts = showing<eng::LabelTTF>("8");
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(amounts.size(), 1u);
    const float wordsEnd = words[0]->getPositionX() + words[0]->getContentSize().width;
    EXPECT_GT(amounts[0]->getPositionX(), wordsEnd);
}

}  // namespace
