#include "services/ranking.h"

#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/store.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/scene_ui.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "services/service_ui.h"

std::string rankgold;
std::string rankdiamonds;

namespace {

using services::RankTab;

constexpr eng::Color3B kPanelColor{250, 210, 120};
// Indexed by the value of RankTab and used for both the buttons and the highlight, so the order
// must follow that enum.
constexpr float kTabX[services::kRankTabCount] = {187, 333, 479, 624};
constexpr float kRowHeight = 56;
// Children of a row, found again when it is refilled.
enum RowChild { kIcon = 1, kName, kThird, kFourth };

// A list may have no heading for a column; its null key becomes empty text, which also clears the
// heading of the tab before.
std::string header(const char* key) {
    return key ? TextTable::text(key) : std::string();
}

}  // namespace

eng::Scene* Ranking::scene() {
    return eng::sceneWith<Ranking>();
}

bool Ranking::init() {
    if (!eng::Layer::init()) return false;
    // The screen opens on its first tab without a call to pressTab, so the data is asked for here.
    JNImethod::getMoreRank("1");
    rankgold = std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney));
    rankdiamonds = std::to_string(GameShared::getCoinAndDiamonds(keys::internetDiamonds));
    tab_ = RankTab::TodayRecharge;

    setKeypadEnabled(true);
    f_ = DesignFrame::current();
    if (!services::buildScreen(this, f_, "slot/ranking/title_top.png") ||
        !ui::addSprite(this, f_, "slot/ranking/bg_top_mine.png", DesignFrame::kWidth / 2, 153, 1) ||
        !ui::addSprite(this, f_, "slot/ranking/box_brown.png", DesignFrame::kWidth / 2, 324, 1)) {
        return false;
    }
    eng::Menu* menu = ui::makeMenu(
        f_,
        {services::kBackButton,
         {"slot/public/btn_recharge.png", "slot/public/btn_recharge_press.png", kRecharge, 714.5f, 33.5f},
         {"slot/ranking/words_top_recharge_today.png", "slot/ranking/words_top_recharge_today.png", kTodayTab,
          kTabX[0], 110},
         {"slot/ranking/words_top_recharge_all.png", "slot/ranking/words_top_recharge_all.png", kAllTab,
          kTabX[1], 110},
         {"slot/ranking/words_top_earn.png", "slot/ranking/words_top_earn.png", kEarnTab, kTabX[2], 110},
         {"slot/ranking/words_top_rich.png", "slot/ranking/words_top_rich.png", kRichTab, kTabX[3], 110}},
        eng::menuSelector(this, &Ranking::menuCallback));
    if (!menu) return false;
    addChild(menu, 3);
    highlight_ = services::addTabHighlight(this, f_, kTabX[0], 110);
    if (!highlight_ || !buildPanel()) return false;
    if (!ui::addSprite(this, f_, "slot/public/line_top.png", DesignFrame::kWidth / 2, 230, 2)) return false;

    // The table calls back into this layer for its rows, so f_ and tab_ are set before it is
    // created.
    table_ = eng::TableView::create(this, {700 * f_.sx, 230 * f_.sy});
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setPosition(50 * f_.sx, 17 * f_.sy);
    table_->setDelegate(this);
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    addChild(table_, 2);
    table_->reloadData();
    return true;
}

bool Ranking::buildPanel() {
    auto label = [this](const std::string& text, float x, float top) {
        return ui::addLabel(this, f_, text, 20, kPanelColor, x, top, 2, ui::kLeftMiddle);
    };
    label(TextTable::text("Myrank"), 122, 153);
    rankValue_ = label(TextTable::text("Rank"), 206, 153);
    // These two start empty, since only the Richest tab fills them; pressTab clears them again for
    // the others.
    secondCaption_ = label("", 322, 153);
    coinValue_ = label("", 407, 153);
    label(TextTable::text("Paiming"), 140, 204);
    label(TextTable::text("Nicheng"), 300, 204);
    thirdHeader_ = label(TextTable::text("Renminbi"), 460, 204);
    fourthHeader_ = label(TextTable::text("Songjinbi"), 620, 204);
    return true;
}

void Ranking::menuCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == kBack) {
        keyBackClicked();
    } else if (tag == kRecharge) {
        Buygoldcoin();
        JNImethod::UMengPoint("7", "11");
    } else if (tag >= kTodayTab && tag <= kRichTab) {
        // The tab tags must run on without gaps in the order of RankTab, because the difference is
        // cast straight to it.
        pressTab(static_cast<RankTab>(tag - kTodayTab));
    }
}

void Ranking::pressTab(RankTab tab) {
    if (tab != RankTab::Richest) {
        coinValue_->setString("");
        rankValue_->setString(TextTable::text("Rank"));
        secondCaption_->setString("");
        if (auto request = services::rankRequest(tab)) JNImethod::getMoreRank(*request);
    }
    services::slideHighlight(highlight_, f_, kTabX[static_cast<int>(tab)]);
    tab_ = tab;
    table_->reloadData();
    const services::RankList list = services::rankList(tab);
    thirdHeader_->setString(header(list.thirdHeader));
    fourthHeader_->setString(header(list.fourthHeader));
    if (tab == RankTab::Richest) {
        coinValue_->setString(rankgold);
        // No place yet (0, or none stored) reads as on the other tabs.
        const int place =
            bridge::leadingNumber<int>(eng::UserDefault::instance().getStringForKey(keys::userPaiMing));
        rankValue_->setString(place > 0 ? std::to_string(place) : TextTable::text("Rank"));
        secondCaption_->setString(TextTable::text("My"));
    }
}

void Ranking::Buygoldcoin() {
    // Records that the shop was opened from here, for its way back, and drops any earlier record
    // of the activities.
    nav::returnTo().ranking = true;
    nav::returnTo().activities = false;
    nav::fadeTo(nav::Screen::Market);
}

void Ranking::keyBackClicked() {
    nav::fadeTo(nav::returnTo().service());
}

// The count is the same for every tab, so each list must hold kRows entries.
unsigned Ranking::numberOfCellsInTableView(eng::TableView*) {
    return kRows;
}

eng::Size Ranking::cellSizeForTable(eng::TableView*) {
    return {f_.W, kRowHeight * f_.sy};
}

eng::TableViewCell* Ranking::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    // The children are built once per cell and kept when it is reused; only their icon and texts
    // change, in fillRow.
    if (!cell) {
        cell = eng::TableViewCell::create();
        // Row positions are design units from the row's bottom-left corner.
        auto at = [&](eng::Node* node, float x, float y) {
            node->setPosition(x * f_.sx, y * f_.sy);
            f_.fit(node);
        };
        if (eng::Sprite* line = eng::Sprite::create("slot/public/line_top.png")) {
            line->setAnchorPoint({0, 0.5f});
            at(line, 35, 0);
            cell->addChild(line);
        }
        eng::Sprite* icon = eng::Sprite::create();
        icon->setTag(kIcon);
        at(icon, 90, kRowHeight / 2);
        cell->addChild(icon);
        const float columns[] = {250, 410, 570};
        for (int i = 0; i < 3; ++i) {
            eng::LabelTTF* text = eng::LabelTTF::create("", "Arial", 20);
            // Gives the three labels the tags kName, kThird and kFourth, by which fillRow finds
            // them.
            text->setTag(kName + i);
            at(text, columns[i], 28);
            cell->addChild(text);
        }
    }
    fillRow(cell, idx);
    return cell;
}

void Ranking::fillRow(eng::TableViewCell* cell, unsigned idx) {
    // The first three rows have icons of their own, 1 to 3; row 3 and all below it share icon 4.
    const std::string iconPath = "slot/ranking/icon_top" + std::to_string(idx < 3 ? idx + 1 : 4) + ".png";
    if (auto* icon = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kIcon))) {
        if (eng::Texture* texture = eng::TextureCache::instance().addImage(iconPath))
            icon->setTexture(texture);
    }
    const services::RankList list = services::rankList(tab_);
    // An index past the end is held to the last entry, so the lists are not read beyond kRows.
    const unsigned i = idx < kRows ? idx : kRows - 1;
    // A list without a fourth column gives empty text, which is still written so that a reused row
    // does not keep the value of another tab.
    const std::string texts[] = {(*list.names)[i], (*list.third)[i], list.fourth ? (*list.fourth)[i] : ""};
    for (int c = 0; c < 3; ++c) {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(cell->getChildByTag(kName + c)))
            label->setString(texts[c]);
    }
}
