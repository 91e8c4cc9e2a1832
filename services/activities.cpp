/*
 * Shows one table view under two tabs, activities and rewards, filled from parallel lists in
 * jnihost. The global huodongnum (0 activities, 1 rewards) decides what the table's callbacks
 * return, so a tab sets it first and then reloads the table. When there are activities, the table
 * is built only after a two-second loading popup that gives the host time to deliver pictures.
 * Touching an activity opens a dialog; a reward's button credits it, removes it from the lists and
 * refreshes the count.
 */
#include "services/activities.h"

#include <string_view>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action.h"
#include "engine/action_interval.h"
#include "engine/file_utils.h"
#include "engine/store.h"
#include "frame/host_picture.h"
#include "frame/profile_keys.h"
#include "frame/scene_ui.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "services/service_ui.h"

// The tab shown. It is a global that outlives the screen, so init sets it back to 0.
int huodongnum = 0;
// Whether activity rows try the host's pictures; taken from jnihost::PicStatue when the loading
// popup ends.
bool picFlag = true;
int actDetailID = 0;
// Counts the ends of loading since init. It differs only in its first letter from ActivitysFlag,
// which keyBackClicked reads.
int activitysFlag = 0;

namespace {

constexpr eng::Color3B kGold{247, 214, 34};
constexpr eng::Color3B kTitleBrown{128, 78, 18};
constexpr eng::Color3B kTextBrown{120, 66, 10};
// Used for both the tab button and the highlight, so the two stay aligned.
constexpr float kActivityTabX = 294;
constexpr float kRewardTabX = 504;
constexpr float kRowHeight = 120;

// The picture of each activity row, kept for the process once it loaded.
struct KeptPicture {
    // Writable directory plus name, compared on each use to tell whether the texture still belongs
    // to the row.
    std::string path;
    eng::RefPtr<eng::Texture> texture;
};
std::array<KeptPicture, services::kMaxActivityRows> activitystexture;

}  // namespace

eng::Scene* Activities::scene() {
    return eng::sceneWith<Activities>();
}

bool Activities::init() {
    if (!eng::Layer::init()) return false;
    activitysFlag = 0;
    setKeypadEnabled(true);
    // Needed before anything is placed, since the sizes and positions below are scaled through it.
    f_ = DesignFrame::current();
    if (!services::buildScreen(this, f_, "slot/activity/title_activity.png")) return false;
    ui::addLabel(this, f_, TextTable::text("Days7title"), 18, kGold, 442, 36, 1, ui::kLeftMiddle);
    highlight_ = services::addTabHighlight(this, f_, kActivityTabX, 110);
    redPoint_ = ui::addSprite(this, f_, "slot/activity/point_red.png", 528, 94, 3);
    if (!highlight_ || !redPoint_) return false;
    count_ = ui::addLabel(this, f_, "", 18, {255, 255, 255}, 528, 94, 4);
    // Uses redPoint_ and count_, so it has to come after both are created.
    showRewardCount();
    hint_ = ui::addLabel(this, f_, TextTable::text("Jianglitishi"), 18, kGold, 400, 276, 2);
    // Hidden because the screen opens on the activity tab; the hint belongs to an empty reward
    // tab.
    hint_->setVisible(false);
    eng::Menu* menu = ui::makeMenu(
        f_,
        {services::kBackButton,
         {"slot/activity/btn_activitypage.png", "slot/activity/btn_activitypage.png", kActivityTab,
          kActivityTabX, 110},
         {"slot/activity/btn_reward.png", "slot/activity/btn_reward.png", kRewardTab, kRewardTabX, 110}},
        eng::menuSelector(this, &Activities::menuCallback));
    if (!menu) return false;
    addChild(menu, 2);
    // Must precede buildTable, whose reload already asks for the rows of the current tab.
    huodongnum = 0;

    // The wait is a fixed two seconds, not a signal that the pictures are there. Until it ends
    // table_ is unset, which is why the tabs test it before reloading. Without activities the
    // table is built at once: its first tab is empty, but rewards can still be listed.
    if (jnihost::ActYes) {
        JNImethod::getLocalActPic("ActPic");
        schedule(&Activities::ShuaXinloading, 2.0f);
        Loading();
    } else {
        buildTable();
    }
    return true;
}

// The flag decides, not the number of rewards, so whoever removes the last reward must clear the
// flag before calling this.
void Activities::showRewardCount() {
    const bool rewards = jnihost::ActDetailStatue;
    redPoint_->setVisible(rewards);
    count_->setVisible(rewards);
    count_->setString(rewards ? std::to_string(services::rewardCount()) : "");
}

void Activities::Loading() {
    loading_ = PopupLayer::create("slot/public/transparent.png");
    // Without the popup the screen still works: the timer builds the table all the same.
    if (!loading_) return;
    ui::addSprite(loading_, f_, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2,
                  0);
    ui::addLabel(loading_, f_, TextTable::text("Loadingtitle"), 20, {255, 255, 255}, DesignFrame::kWidth / 2,
                 270, 1);
    if (eng::Sprite* bar =
            ui::addSprite(loading_, f_, "slot/public/loadingbar.png", DesignFrame::kWidth / 2, 230, 1)) {
        // One full turn a second, until the popup is removed.
        bar->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 360)));
    }
    addChild(loading_, 5);
}

void Activities::ShuaXinloading(float) {
    ++activitysFlag;
    if (jnihost::PicStatue && jnihost::NewAct) {
        JNImethod::UMengPoint("3", jnihost::ActDetailStatue ? "42" : "43");
    }
    // Copied once, so rows drawn later in this visit follow the same choice even if the host's
    // flag changes.
    picFlag = jnihost::PicStatue;
    if (loading_) loading_->removeFromParent();
    loading_ = nullptr;
    buildTable();
    // The schedule repeats; left running, it would add another table every two seconds.
    unschedule(&Activities::ShuaXinloading);
}

void Activities::buildTable() {
    // 330 design units at 120 a row show two rows and three quarters of the third.
    table_ = eng::TableView::create(this, {f_.W, 330 * f_.sy});
    table_->setPosition(0, 5 * f_.sy);
    table_->setDelegate(this);
    // Puts row 0 at the top.
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    addChild(table_, 1);
    table_->reloadData();
}

unsigned Activities::numberOfCellsInTableView(eng::TableView*) {
    // Rewards are listed whether or not there are activities.
    if (huodongnum == 1) return services::rewardCount();
    return jnihost::ActYes ? services::activityRows() : 0;
}

eng::Size Activities::cellSizeForTable(eng::TableView*) {
    return {f_.W, kRowHeight * f_.sy};
}

eng::TableViewCell* Activities::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        // A reused cell still carries the children of its former row, perhaps from the other tab,
        // and would show both on top of each other.
        cell->removeAllChildren();
    } else {
        cell = eng::TableViewCell::create();
    }
    if (eng::Sprite* back = eng::Sprite::create("slot/activity/btn_list_activity.png")) {
        back->setAnchorPoint({0, 0});
        back->setPosition(38 * f_.sx, 0);
        f_.fit(back);
        cell->addChild(back);
    }
    if (huodongnum == 1) {
        fillRewardRow(cell, idx);
    } else {
        fillActivityRow(cell, idx);
    }
    return cell;
}

namespace {

// Row positions are design units from the row's bottom-left corner.
void placeInRow(const DesignFrame& f, eng::Node* node, float x, float y) {
    // The position is scaled here because the cell itself is in screen units: x 95 lands at 95
    // times sx.
    node->setPosition(x * f.sx, y * f.sy);
    f.fit(node);
}

// The anchor is the middle of the left edge, so y is the centre of the text box. Text too long for
// the box shrinks, down to ui::kSmallestText.
eng::LabelTTF* rowText(const DesignFrame& f, eng::Node* cell, const std::string& text, float size,
                       const eng::Size& box, const eng::Color3B& color, float x, float y) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size, box, eng::TextHAlignment::Left,
                                                 eng::TextVAlignment::Center);
    label->setShrinkToFit(ui::kSmallestText);
    label->setColor(color);
    label->setAnchorPoint(ui::kLeftMiddle);
    placeInRow(f, label, x, y);
    cell->addChild(label, 1);
    return label;
}

}  // namespace

// The picture falls back to the built-in one when host pictures are off, or when the row's own
// cannot be loaded.
void Activities::fillActivityRow(eng::TableViewCell* cell, unsigned idx) {
    eng::Sprite* picture = picFlag
                               ? getSpriteFromWriteablePath(services::entryOr(jnihost::ActsPICS, idx), idx)
                               : eng::Sprite::create(kBuiltInPicture);
    if (picture) {
        placeInRow(f_, picture, 95, 63);
        cell->addChild(picture, 1);
    }
    rowText(f_, cell, services::entryOr(jnihost::ActTitle, idx), 22, {430, 30}, kTitleBrown, 145, 90);
    rowText(f_, cell, services::entryOr(jnihost::ActContent, idx), 18, {430, 24}, kTextBrown, 145, 60);
    addRowButton(cell, idx, "slot/activity/arrow_list.png", "slot/activity/arrow_list.png", nullptr);
}

void Activities::fillRewardRow(eng::TableViewCell* cell, unsigned idx) {
    if (eng::Sprite* picture = eng::Sprite::create(kBuiltInPicture)) {
        placeInRow(f_, picture, 95, 63);
        cell->addChild(picture, 1);
    }
    rowText(f_, cell, services::entryOr(jnihost::ActDetailContent, idx), 18, {430, 24}, kTextBrown, 145, 75);
    addRowButton(cell, idx, "slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png",
                 "slot/activity/words_receive_awards.png");
}

// The button sits in a menu and the menu directly in the cell. btnCallback climbs exactly these
// two levels to find the row, so no node may be put between them.
void Activities::addRowButton(eng::TableViewCell* cell, unsigned idx, const char* normal, const char* pressed,
                              const char* word) {
    eng::MenuItemImage* button =
        eng::MenuItemImage::create(normal, pressed, eng::menuSelector(this, &Activities::btnCallback));
    if (!button) return;
    button->setTag(kRowButtonTag + static_cast<int>(idx));
    placeInRow(f_, button, 660, 63);
    eng::Menu* menu = eng::Menu::create(button);
    // At the cell's corner, so that the button's position counts from the row like the other
    // parts.
    menu->setPosition(0, 0);
    cell->addChild(menu, 2);
    if (!word) return;
    if (eng::Sprite* words = eng::Sprite::create(word)) {
        placeInRow(f_, words, 660, 63);
        cell->addChild(words, 3);
    }
}

// Returns the row's kept picture while its path is unchanged. If row 2 gets another file name, the
// path differs and the texture is loaded anew; a load that gave nothing leaves the texture empty,
// which also leads to a new try. Rows past the end of the array get the built-in picture.
eng::Sprite* Activities::getSpriteFromWriteablePath(const std::string& path, unsigned row) {
    if (row >= activitystexture.size()) return eng::Sprite::create(kBuiltInPicture);
    KeptPicture& kept = activitystexture[row];
    // Kept by where the name leads now: the same name in another writable directory is another file.
    const std::string where = eng::FileUtils::instance().getWritablePath() + path;
    if (!kept.texture || kept.path != where) {
        kept.path = where;
        kept.texture.reset(frame::loadHostPicture(path));
    }
    // A picture that failed is tried again on the next visit: the host may write it meanwhile.
    return kept.texture ? eng::Sprite::createWithTexture(kept.texture) : eng::Sprite::create(kBuiltInPicture);
}

void Activities::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    // A touch on a reward row does nothing; rewards are claimed by their button alone.
    if (huodongnum == 0) ActDetails(static_cast<int>(cell->getIdx()));
}

void Activities::btnCallback(eng::Ref* sender) {
    // The row is the cell holding the button's menu.
    auto* menu = static_cast<eng::Node*>(sender)->getParent();
    auto* cell = menu ? dynamic_cast<eng::TableViewCell*>(menu->getParent()) : nullptr;
    if (!cell) return;
    if (huodongnum == 1) {
        claim(cell->getIdx());
    } else {
        ActDetails(static_cast<int>(cell->getIdx()));
    }
}

void Activities::menuCallback(eng::Ref* sender) {
    switch (static_cast<eng::Node*>(sender)->getTag()) {
        case kBack:
            keyBackClicked();
            break;
        case kActivityTab:
            services::slideHighlight(highlight_, f_, kActivityTabX);
            hint_->setVisible(false);
            // Set before reloadData, which asks for the row count and cells of this tab.
            huodongnum = 0;
            if (table_) table_->reloadData();
            break;
        case kRewardTab:
            services::slideHighlight(highlight_, f_, kRewardTabX);
            huodongnum = 1;
            hint_->setVisible(services::rewardCount() == 0);
            if (table_) table_->reloadData();
            break;
        default:
            break;
    }
}

void Activities::ActDetails(int row) {
    // Keeps a row outside the current list from opening a dialog.
    if (row < 0 || static_cast<unsigned>(row) >= services::activityRows()) return;
    actDetailID = row;
    const unsigned i = static_cast<unsigned>(row);
    detail_ = ui::openDialog(this, f_, DesignFrame::kWidth / 2, DesignFrame::kHeight / 2, 1, 1);
    if (!detail_) return;
    // Turned off only once the dialog exists, so the back key does not leave the screen beneath
    // it; closeDetail turns it on again.
    setKeypadEnabled(false);
    ui::addLabel(detail_, f_, services::entryOr(jnihost::ActTitle, i), 22, kTitleBrown,
                 DesignFrame::kWidth / 2, 126, 2);
    eng::LabelTTF* text =
        eng::LabelTTF::create(services::entryOr(jnihost::ActContent, i), "Arial", 18, {510, 300},
                              eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    text->setShrinkToFit(ui::kSmallestText);
    text->setColor(kTextBrown);
    text->setAnchorPoint(ui::kLeftMiddle);
    f_.place(text, 142, 240);
    detail_->addChild(text, 2);
    // Style 1 is for reading only: its button closes the dialog. With another style the button
    // leads to the market.
    const bool information = bridge::leadingNumber<int>(services::entryOr(jnihost::ActStyle, i)) == 1;
    eng::Menu* menu =
        ui::makeMenu(f_,
                     {{"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kDetailAction,
                       DesignFrame::kWidth / 2, 366},
                      {"slot/public/btn_close.png", "slot/public/btn_close.png", kDetailClose, 655, 105}},
                     [this, information](eng::Ref* sender) {
                         // The flag is captured by value because the callback runs after
                         // ActDetails has returned.
                         const int tag = static_cast<eng::Node*>(sender)->getTag();
                         if (tag == kDetailAction && !information) {
                             // Set before the change of screen, so it is in place when the market
                             // opens.
                             nav::returnTo().activities = true;
                             nav::fadeTo(nav::Screen::Market);
                         } else {
                             closeDetail();
                         }
                     });
    if (menu) detail_->addChild(menu, 3);
    // The caption is a separate sprite at the button's own position, one layer above the menu.
    ui::addSprite(detail_, f_,
                  information ? "slot/activity/words_close.png" : "slot/activity/words_participate.png",
                  DesignFrame::kWidth / 2, 366, 4);
}

void Activities::closeDetail() {
    if (detail_) detail_->removeFromParent();
    detail_ = nullptr;
    setKeypadEnabled(true);
}

void Activities::claim(unsigned reward) {
    if (reward >= services::rewardCount()) return;
    // A copy, since removeRewards needs the serial after the host call and the crediting.
    const std::string serial = jnihost::ActDetailBianHao[reward];
    JNImethod::UMengPoint("31", "46");
    JNImethod::cleanActNum(serial);
    const int kind = bridge::leadingNumber<int>(jnihost::ActDetailStyle[reward]);
    auto& store = eng::UserDefault::instance();
    // A kind without a key reads no stored value; rewardCredit then gets an empty string.
    const char* key = services::rewardKey(kind);
    const services::RewardCredit credit = services::rewardCredit(
        kind, jnihost::ActDetailNum[reward], key ? store.getStringForKey(key) : std::string());
    // A string_view must not be built from a null pointer, so a missing key becomes empty text,
    // which sends the code past both branches.
    const std::string_view credited = credit.key ? credit.key : "";
    if (credited == keys::InternetMoney || credited == keys::internetDiamonds) {
        // The balances are the wallet's.
        GameShared::setCoinAndDiamonds(credit.key, bridge::leadingNumber<int>(credit.value));
    } else if (credit.key) {
        // The value replaces the stored text, so it has to be the new total and not the amount
        // added. The flush writes it out before the reward leaves the list.
        store.setStringForKey(credit.key, credit.value);
        store.flush();
    }
    if (credit.capped) JNImethod::ShowToast(TextTable::text("ActUseVip"));
    JNImethod::ShowToast(TextTable::text("ActLingQu"));
    // Comes after the last use of the index: once entries are removed, the same number may mean
    // another reward.
    services::removeRewards(serial);
    if (services::rewardCount() == 0) {
        // Cleared before showRewardCount, which would otherwise keep the red point and show a 0.
        jnihost::ActDetailStatue = false;
        hint_->setVisible(true);
    }
    showRewardCount();
    table_->reloadData();
}

// Both the back key and the back button end here. ActivitysFlag picks the screen to go to: 0 main,
// 1 hall, 2 market; with another value the screen stays.
void Activities::keyBackClicked() {
    switch (ActivitysFlag) {
        case 0:
            nav::fadeTo(nav::Screen::Main);
            break;
        case 1:
            nav::fadeTo(nav::Screen::Hall);
            break;
        case 2:
            nav::fadeTo(nav::Screen::Market);
            break;
        default:
            break;
    }
}
