/*
 * Runs the paid level-up of the money tree: Levelup() builds the dialog from the scene's cached
 * level, levelupCallback() routes its two buttons, and confirm() hands a Purchase and a View to
 * the shared payment poll. The two halves are kept apart: the Purchase captures only a Copy by
 * value and writes to the profile, while the View captures this object and updates the dialog, the
 * cached level and the hooks. The new level travels through the profile: credit() stores it and
 * the View's callback reads it back. attach() has to come first, because the other methods use the
 * scene and the hooks it sets.
 */
#include "lobby/tree_levelup.h"

#include <string>
#include <vector>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "bridge/outcalls.h"
#include "engine/store.h"
#include "frame/analytics_labels.h"
#include "frame/payment_poll.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "frame/wallet.h"
#include "lobby/lobby_ui.h"
#include "lobby/tree_rules.h"

namespace lobby {
namespace {

constexpr eng::Color3B kWhite{255, 255, 255};
constexpr eng::Color3B kYellow{255, 255, 0};

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

// Apart from the pieces before it.
constexpr float kPieceGap = 6;

// A row's pieces stand where the layout puts them unless the piece before
// reaches into one (a longer text): then it follows that piece.
void followInRow(const std::vector<eng::Node*>& pieces, float gap) {
    // The first piece has no neighbour; without this flag it would be measured against a right
    // edge of 0 and pushed away from the screen's left side.
    bool first = true;
    float right = 0;
    for (eng::Node* piece : pieces) {
        const float width = piece->getContentSize().width * piece->getScaleX();
        // The left edge depends on the anchor, since a row mixes left-aligned and centred pieces.
        // For example, a centred piece 100 wide at x 200 starts at 150; if the one before ends at
        // 160 and the gap is 6, it moves by 16 to x 216 and now ends at 266.
        float left = piece->getPositionX() - piece->getAnchorPoint().x * width;
        if (!first && left < right + gap) {
            piece->setPositionX(piece->getPositionX() + right + gap - left);
            left = right + gap;
        }
        right = left + width;
        first = false;
    }
}

// The level as the profile holds it, which may be newer than a scene's cached one. The number at
// the start of the stored text counts, and it is clamped, so "25" reads as 20.
int storedLevel() {
    return tree::clampLevel(bridge::leadingNumber<int>(store().getStringForKey(keys::UserVip_Tree)));
}

// What a completed payment of `amount` buys: half of it as coins and two
// levels. Only the profile and the host hear of it, so it holds whichever
// scene runs when the answer comes.
void credit(const TreeLevelUp::Copy& copy, int amount) {
    if (copy.announcesJackpot) JNImethod::getMessageInit("10", std::to_string(jnihost::CaijinMoney[1]));
    // Read from the profile at the time of the credit, not passed in from the dialog, because no
    // scene need exist by now. Near the top the gain shrinks: level 19 becomes 20, not 21.
    const int before = storedLevel();
    const int level = tree::levelAfterUpgrade(before);
    // The levels and the counter go in the coins' flush: a kill takes all or nothing.
    store().setStringForKey(keys::UserVip_Tree, std::to_string(level));
    store().setStringForKey(keys::PlayTimes, "0");
    wallet::shared().credit(wallet::Money::Coins, tree::levelUpCoins(amount), "tree level-up");
    putChangeUser("4", std::to_string(level).c_str());
    JNImethod::sendTreeVip(std::to_string(level));
    JNImethod::UMengPoint("13", "27");
    if (copy.reportsGamePay) JNImethod::UMengGamePay("2", "2", "2");
    // With level 4 raised to 6, a copy that labels the new level reports 6 and the others report
    // 4.
    JNImethod::UMengPoint("24", analytics::levelLabel(copy.labelsNewLevel ? level : before));
}

// What the credit needs of the copy, for a payment awaited across a restart.
std::string noteOf(const TreeLevelUp::Copy& copy) {
    // One character per flag, in the order the restorer below reads them: kMainMenu gives "111",
    // kHall "010" and kInfo "101". The backdrop is left out because only drawing the dialog uses
    // it. A new flag belongs at the end, so that notes already stored keep their meaning.
    return std::string(copy.announcesJackpot ? "1" : "0") + (copy.reportsGamePay ? "1" : "0") +
           (copy.labelsNewLevel ? "1" : "0");
}

// Exists for its side effect: initialising it registers the restorer during static initialisation,
// without any dialog having been opened.
[[maybe_unused]] const bool kRestorable = [] {
    // The key has to equal the kind that confirm() puts into its purchases, otherwise a stored
    // payment would not find this function.
    payment::restorer("2", [](const std::string& offer, const std::string& note) {
        TreeLevelUp::Copy copy{};
        // The length checks let a short or empty note count as flags that are off.
        copy.announcesJackpot = note.size() > 0 && note[0] == '1';
        copy.reportsGamePay = note.size() > 1 && note[1] == '1';
        copy.labelsNewLevel = note.size() > 2 && note[2] == '1';
        payment::Purchase purchase;
        purchase.offer = offer;
        purchase.kind = "2";
        purchase.note = note;
        // Same credit as in confirm(), but there is no report and no View here, as the dialog that
        // asked is gone after a restart.
        purchase.credit = [copy](int amount) { credit(copy, amount); };
        return purchase;
    });
    return true;
}();

}  // namespace

// The scene and hooks.level are kept as plain pointers, so both must outlive their use here. The
// level pointer is required, as it is read without a check, while each callback may be left empty.
void TreeLevelUp::attach(eng::Layer* scene, const DesignFrame& f, Copy copy, Hooks hooks) {
    scene_ = scene;
    f_ = f;
    copy_ = copy;
    hooks_ = std::move(hooks);
}

void TreeLevelUp::Levelup() {
    // One dialog at a time; a second tap while it is open does nothing.
    if (dialog_) return;
    const int level = tree::clampLevel(*hooks_.level);
    JNImethod::UMengPoint("22", analytics::levelLabel(level));
    eng::Menu* menu = makeMenu(
        f_,
        {{"slot/tree/btn_update_yes.png", "slot/tree/btn_update_yes_press.png", kConfirmTag, 664, 380},
         {"slot/tree/btn_close_tree.png", "slot/tree/btn_close_tree.png", kCloseTag, 750, 28}},
        [this](eng::Ref* sender) { levelupCallback(sender); });
    // The menu is made first and the dialog depends on it, so a failed menu cannot leave a popup
    // without a close button. On either failure dialog_ stays null and isOpen() stays false.
    dialog_ = menu ? PopupLayer::create("slot/public/transparent.png") : nullptr;
    if (!dialog_) return;
    scene_->addChild(dialog_, 5);
    if (copy_.backdrop)
        addSprite(dialog_, f_, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2,
                  0);
    addSprite(dialog_, f_, "slot/tree/bg_moneytree.png", DesignFrame::kWidth / 2, 230, 0);
    addSprite(dialog_, f_, "slot/tree/tree_update.png", 220, 224, 4);

    const tree::LevelUpTier tier = tree::levelUpTier(level);
    const int next = tree::levelAfterUpgrade(level);
    struct Cell {
        std::string text;
        float size;
        bool yellow;
        float x;
    };
    auto text = [](const char* key) { return TextTable::text(key); };
    auto number = [](int n) { return std::to_string(n); };
    const struct {
        float top;
        std::vector<Cell> cells;
    } rows[] = {
        {165,
         {{text("Text1"), 22, false, 352}, {number(next), 30, true, 525}, {text("Text11"), 22, false, 555}}},
        {200,
         {{text("Text6"), 18, false, 352}, {tier.bonus, 24, true, 470}, {text("Jinbi"), 18, false, 515}}},
        {230,
         {{text("Text2"), 18, false, 352},
          {number(tree::step(level)), 24, true, 470},
          {text("Text3"), 18, false, 525},
          {number(tree::step(next)), 24, true, 580},
          {text("Text4"), 18, false, 653}}},
        {260,
         {{text("Text5"), 18, false, 352},
          {number(tree::limit(level)), 24, true, 470},
          {text("Text3"), 18, false, 525},
          {number(tree::limit(next)), 24, true, 580},
          {text("Jinbi"), 18, false, 625}}},
    };
    // The first piece of a row is left-aligned at its x and the others are centred on theirs, so a
    // long translation grows both ways and may reach its neighbour.
    for (const auto& row : rows) {
        std::vector<eng::Node*> pieces;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const Cell& c = row.cells[i];
            pieces.push_back(addLabel(dialog_, f_, c.text, c.size, c.yellow ? kYellow : kWhite, c.x, row.top,
                                      1, i == 0 ? kLeftMiddle : eng::Vec2(0.5f, 0.5f)));
        }
        // The labels already stand in screen units, so the design gap is scaled too: with sx 1.5
        // the 6 becomes 9.
        followInRow(pieces, kPieceGap * f_.sx);
    }
    addLabel(dialog_, f_, text(tier.priceText), 16, eng::Color3B(245, 220, 161), 352, 290, 1, kLeftMiddle);
    dialog_->addChild(menu, 2);
}

void TreeLevelUp::levelupCallback(eng::Ref* sender) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kConfirmTag:
            confirm();
            break;
        case kCloseTag:
            close();
            break;
        default:
            break;
    }
}

// The dialog stays open while the payment is out and closes only when it is credited, so a
// cancelled or failed one leaves the player free to confirm again.
void TreeLevelUp::confirm() {
    const int before = tree::clampLevel(*hooks_.level);
    payment::Purchase purchase;
    purchase.offer = tree::levelUpTier(before).price;
    purchase.kind = "2";
    // Captures a copy of the flags and not this object, since the answer may come after the dialog
    // and its scene are destroyed.
    purchase.credit = [copy = copy_](int amount) { credit(copy, amount); };
    purchase.note = noteOf(copy_);
    purchase.report = [](payment::Outcome outcome) {
        JNImethod::UMengPoint("25", outcome == payment::Outcome::Cancelled ? "31" : "32");
    };
    payment::View view;
    // This callback uses this object and its hooks, so it is tied to the scene as its owner,
    // unlike the credit above.
    view.owner = scene_;
    view.ended = [this, before](payment::Outcome outcome, int) {
        // Called for every outcome, to pair with the paying hook; it gets the level from the time
        // of the confirm, before the cached one is replaced below.
        if (hooks_.ended) hooks_.ended(before);
        if (outcome != payment::Outcome::Credited) return;
        // The player may have closed the dialog while the payment was out; close() accepts that.
        close();
        *hooks_.level = storedLevel();
        if (hooks_.raised) hooks_.raised(*hooks_.level, GameShared::getCoinAndDiamonds(keys::InternetMoney));
    };
    // Stopped first: the countdown must not produce while the host is asked.
    if (hooks_.paying) hooks_.paying();
    if (!payment::request(std::move(purchase), std::move(view))) {
        // Another payment is still out: nothing was asked, the countdown goes on.
        JNImethod::ShowToast(TextTable::text("PayWaiting"));
        // The paying hook has already run, so its counterpart must run here as well.
        if (hooks_.ended) hooks_.ended(before);
        return;
    }
    JNImethod::UMengPoint("8", "27");
    JNImethod::UMengPoint("23", analytics::levelLabel(before));
}

void TreeLevelUp::close() {
    if (dialog_) dialog_->removeFromParent();
    // The pointer is cleared because the removed popup may be freed, and because Levelup() and
    // isOpen() take null to mean closed.
    dialog_ = nullptr;
}

}  // namespace lobby
