/*
 * Runs the shop screen, where one panel sells coin packages and one shared table shows either the
 * prop or the diamond exchange, as mode_ says. Purchases go through payment::request(), whose
 * callback refreshes the view once the credit is made. An exchange runs from a row button through
 * the phone number form to submit(), which sets the diamonds aside, informs the host and starts a
 * timer. The timer polls jnihost::ChargeSuccess until endExchange() either confirms the exchange
 * or gives the diamonds back. The chosen face value and the tick count live in globals between
 * these steps.
 */
#include "services/market.h"

#include <utility>

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/store.h"
#include "frame/analytics_labels.h"
#include "frame/navigation.h"
#include "frame/payment_poll.h"
#include "frame/profile_keys.h"
#include "frame/purchases.h"
#include "frame/scene_ui.h"
#include "frame/shared_state.h"
#include "frame/text_table.h"
#include "frame/welcome.h"
#include "services/market_exchange.h"
#include "services/market_rules.h"
#include "services/service_ui.h"

// Display copies of the balances as text. They go stale when the wallet changes, so showBalance()
// reads both again before it draws one.
std::string internetgold;
std::string currentdiamonds;
int MarkUserDengJi = 0;
// Stays "0" until a payment request is accepted, then holds the package's label, or "15" for the
// prop.
std::string marketbuyCoin = "0";
// Face value of the chosen exchange row. exchange() sets it, and submit() derives the price from
// it, so it must not change while the form is open.
int duiHuanMoney = 0;
// Timer ticks since the current exchange was submitted; submit() and endExchange() both reset it.
int ShuaxinTimes = 0;

namespace {

constexpr eng::Color3B kCaptionColor{250, 210, 120};
constexpr eng::Color3B kPopupText{88, 44, 0};
constexpr eng::Color3B kRowText{234, 237, 148};
constexpr float kCoinsTabX = 294;
constexpr float kPropsTabX = 474;
constexpr float kExchangeTabX = 654;
// The table window is 320 units high, so about three and a half exchange rows or two prop rows fit
// before it scrolls.
constexpr float kExchangeRowHeight = 90;
constexpr float kPropRowHeight = 150;

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

void toast(const char* key) {
    JNImethod::ShowToast(TextTable::text(key));
}

std::string walletText(const char* key) {
    return std::to_string(GameShared::getCoinAndDiamonds(key));
}

// The shop's package buttons: tag 2 on, in the order of the package table.
const purchases::CoinPackage& packageOfShopTag(int tag) {
    // There is no range check, so callers must pass a package tag. With the first tag at 2, tag 5
    // reads entry 3.
    return purchases::kCoinPackages[static_cast<std::size_t>(tag - Market::kFirstPackage)];
}

// Where each package button stands: the SMS row, then the Alipay row (x, top
// d).
constexpr float kPackagePlace[][2] = {{232, 240}, {390, 240}, {548, 240}, {232, 400},
                                      {390, 400}, {548, 400}, {706, 400}};

// Row positions are design units from the row's bottom-left corner.
void placeInRow(const DesignFrame& f, eng::Node* node, float x, float y) {
    node->setPosition(x * f.sx, y * f.sy);
    f.fit(node);
}

// A missing picture returns nullptr and the row simply goes without it, so a caller that changes
// the sprite afterwards must test the result first.
eng::Sprite* rowSprite(const DesignFrame& f, eng::Node* cell, const char* path, float x, float y, int z) {
    eng::Sprite* sprite = eng::Sprite::create(path);
    if (!sprite) return nullptr;
    placeInRow(f, sprite, x, y);
    cell->addChild(sprite, z);
    return sprite;
}

eng::LabelTTF* rowLabel(const DesignFrame& f, eng::Node* cell, const std::string& text, float x, float y,
                        const eng::Size& box = {}, const eng::Vec2& anchor = {0.5f, 0.5f}) {
    eng::LabelTTF* label =
        eng::LabelTTF::create(text, "Arial", 20, box, eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kRowText);
    label->setAnchorPoint(anchor);
    placeInRow(f, label, x, y);
    cell->addChild(label, 1);
    return label;
}

}  // namespace

eng::Scene* Market::scene() {
    return eng::sceneWith<Market>();
}

bool Market::init() {
    if (!eng::Layer::init()) return false;
    phoneEdited_ = false;
    marketbuyCoin = "0";
    // The VIP level is read here and used later as the analytics label of a prop purchase.
    MarkUserDengJi = GameShared::storedLevel(store().getStringForKey(keys::UserVip));
    currentdiamonds = walletText(keys::internetDiamonds);
    internetgold = walletText(keys::InternetMoney);
    // Set before the table is created, because the data source methods choose row count, height
    // and content by mode_.
    mode_ = Mode::Coins;

    setKeypadEnabled(true);
    f_ = DesignFrame::current();
    if (!services::buildScreen(this, f_, "slot/market/title_mall.png") ||
        !ui::addSprite(this, f_, "slot/public/line_top.png", DesignFrame::kWidth / 2, 148, 1, 1.2f, 1)) {
        return false;
    }
    caption_ = ui::addLabel(this, f_, TextTable::text("My"), 20, kCaptionColor, 35, 110, 2, ui::kLeftMiddle);
    balance_ = ui::addLabel(this, f_, internetgold, 20, kCaptionColor, 120, 110, 2, ui::kLeftMiddle);
    highlight_ = services::addTabHighlight(this, f_, kCoinsTabX, 110);
    if (!highlight_ || !buildTabs() || !buildCoinPanel()) return false;

    // Holds the table shared by the props and exchange tabs. It starts hidden because the screen
    // opens on the coins tab, and showMode() reveals it.
    listPanel_ = eng::Node::create();
    listPanel_->setContentSize({f_.W, 320 * f_.sy});
    listPanel_->setVisible(false);
    addChild(listPanel_, 2);
    table_ = eng::TableView::create(this, {700 * f_.sx, 320 * f_.sy});
    table_->setPosition(50 * f_.sx, 5 * f_.sy);
    table_->setDelegate(this);
    table_->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    listPanel_->addChild(table_);
    return true;
}

namespace {

// The exchange tab's place: beside the props tab, or in its place when the prop is switched off.
float exchangeTabX() {
    // Used both to place the button and to move the highlight, so the two stay aligned whichever
    // position applies.
    return Welcome::DaojuOpen ? kExchangeTabX : 554;
}

}  // namespace

bool Market::buildTabs() {
    std::vector<ui::ImageButton> buttons = {
        services::kBackButton,
        {"slot/market/btn_buycoins.png", "slot/market/btn_buycoins.png", kCoinsTab, kCoinsTabX, 110},
        {"slot/market/btn_conversioncharges.png", "slot/market/btn_conversioncharges.png", kExchangeTab,
         exchangeTabX(), 110},
        {"slot/market/btn_activity.png", "slot/market/btn_activity_press.png", kActivities, 728, 38}};
    if (Welcome::DaojuOpen) {
        // Position 2 is just after the back and coins buttons, so the props button comes before
        // the exchange one. With the prop switched off there is no button that leads to
        // Mode::Props.
        buttons.insert(buttons.begin() + 2, {"slot/market/btn_buyprops.png", "slot/market/btn_buyprops.png",
                                             kPropsTab, kPropsTabX, 110});
    }
    eng::Menu* menu = ui::makeMenu(f_, buttons, eng::menuSelector(this, &Market::menuCallback));
    if (!menu) return false;
    addChild(menu, 3);
    return true;
}

bool Market::buildCoinPanel() {
    coinPanel_ = eng::Node::create();
    coinPanel_->setContentSize({f_.W, 320 * f_.sy});
    addChild(coinPanel_, 2);
    ui::addLabel(coinPanel_, f_, TextTable::text("Duanxinbuy"), 20, kCaptionColor, 35, 180, 1,
                 ui::kLeftMiddle);
    ui::addLabel(coinPanel_, f_, TextTable::text("Alipay"), 20, kCaptionColor, 35, 330, 1, ui::kLeftMiddle);
    std::vector<ui::ImageButton> buttons;
    // Each tag picks both its place and its package, so kPackagePlace, the tag range and the
    // package table must keep the same order and cover the same entries. The first button at (232,
    // 240) gets its coins at (232, 255), words at (232, 190), price at (232, 290) and any badge at
    // (188, 279).
    for (int tag = kFirstPackage; tag <= kLastPackage; ++tag) {
        const float* at = kPackagePlace[tag - kFirstPackage];
        buttons.push_back(
            {"slot/public/icon_bg_blue.png", "slot/public/icon_bg_blue_press.png", tag, at[0], at[1]});
        const purchases::CoinPackage& package = packageOfShopTag(tag);
        // Drawn over the button, which still takes the touch.
        if (!ui::addSprite(coinPanel_, f_, package.coinsPicture, at[0], at[1] + 15, 3) ||
            !ui::addSprite(coinPanel_, f_, package.coinsWords, at[0], at[1] - 50, 3) ||
            !ui::addSprite(coinPanel_, f_, package.priceWords, at[0], at[1] + 50, 3)) {
            return false;
        }
        // The badge is optional decoration: a package may have none, and a failed picture here
        // does not stop the screen, unlike the three sprites above.
        if (package.badge) ui::addSprite(coinPanel_, f_, package.badge, at[0] - 44, at[1] + 39, 4);
    }
    eng::Menu* menu = ui::makeMenu(f_, buttons, eng::menuSelector(this, &Market::menuCallback));
    if (!menu) return false;
    coinPanel_->addChild(menu, 2);
    return true;
}

void Market::onExit() {
    // Left before the host answered: the diamonds go back (a confirmation that
    // still comes takes them then).
    if (exchange::waiting()) exchange::giveBack();
    eng::Layer::onExit();
}

void Market::menuCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    // Package buttons form one run of tags, so they are caught as a range before the switch
    // handles the single ones.
    if (tag >= kFirstPackage && tag <= kLastPackage) return buyPackage(tag);
    switch (tag) {
        case kBack:
            keyBackClicked();
            break;
        case kCoinsTab:
            showMode(Mode::Coins, kCoinsTabX);
            break;
        case kPropsTab:
            showMode(Mode::Props, kPropsTabX);
            break;
        case kExchangeTab:
            showMode(Mode::Exchange, exchangeTabX());
            break;
        case kActivities:
            // The activities come back here; a way back to them from here is used up.
            nav::returnTo().activitiesBack = 2;
            nav::returnTo().activities = false;
            nav::fadeTo(nav::Screen::Activities);
            break;
        default:
            break;
    }
}

void Market::showMode(Mode mode, float highlightX) {
    services::slideHighlight(highlight_, f_, highlightX);
    // Must come before showBalance() and reloadData(), which both read mode_ to decide what to
    // show.
    mode_ = mode;
    caption_->setString(TextTable::text(mode == Mode::Exchange ? "Mydiamonds" : "My"));
    showBalance();
    coinPanel_->setVisible(mode == Mode::Coins);
    listPanel_->setVisible(mode != Mode::Coins);
    // Both list tabs use the same table with different row counts and heights, so switching has to
    // rebuild the rows.
    if (mode != Mode::Coins) table_->reloadData();
}

void Market::showBalance() {
    // Both texts are refreshed although one is shown: diamonds on the exchange tab, coins on the
    // others.
    internetgold = walletText(keys::InternetMoney);
    currentdiamonds = walletText(keys::internetDiamonds);
    balance_->setString(mode_ == Mode::Exchange ? currentdiamonds : internetgold);
}

void Market::buyPackage(int tag) {
    if (!jnihost::NetStatue) return toast("NoNetLog");
    const purchases::CoinPackage& package = packageOfShopTag(tag);
    payment::Purchase purchase = purchases::coinPurchase(package, "12", purchases::kCoinPackages.size());
    // The capture takes over the original credit function before the wrapper replaces it, so the
    // wrapper does not call itself. The credit runs first, and the balances reported to the host
    // are read after it.
    purchase.credit = [credit = std::move(purchase.credit)](int amount) {
        credit(amount);
        JNImethod::BackData(walletText(keys::InternetMoney), "0", "0", walletText(keys::internetDiamonds),
                            store().getStringForKey(keys::UserVip));
    };
    // Other outcomes leave the balance line alone.
    const payment::View view{this, [this](payment::Outcome outcome, int) {
                                 if (outcome == payment::Outcome::Credited) showBalance();
                             }};
    // One payment at a time: a press while one is pending asks for nothing.
    if (!payment::request(std::move(purchase), view))
        return JNImethod::ShowToast(TextTable::text("PayWaiting"));
    // Reached only when the request was accepted, so a refused press neither changes the label nor
    // sends the analytics points.
    marketbuyCoin = package.label;
    JNImethod::UMengPoint("9", package.label);
    JNImethod::UMengPoint("8", "12");
}

void Market::buyProp() {
    if (!jnihost::NetStatue) return toast("NoNetLog");
    const std::string level = analytics::levelLabel(MarkUserDengJi);
    const payment::View view{this, [this](payment::Outcome outcome, int) {
                                 // The player may have changed tabs while the payment was pending.
                                 // The table is rebuilt only if it still shows the prop, and
                                 // showMode() reloads it on the next visit anyway.
                                 if (outcome == payment::Outcome::Credited && mode_ == Mode::Props) {
                                     table_->reloadData();
                                 }
                             }};
    if (!payment::request(purchases::propPurchase(level), view))
        return JNImethod::ShowToast(TextTable::text("PayWaiting"));
    marketbuyCoin = "15";
    JNImethod::UMengPoint("8", "26");
    JNImethod::UMengPoint("27", level);
}

unsigned Market::numberOfCellsInTableView(eng::TableView*) {
    // The prop tab has a single row. The coins tab also answers 1, but its table is hidden.
    return mode_ == Mode::Exchange ? static_cast<unsigned>(services::kExchangeRows.size()) : 1;
}

eng::Size Market::cellSizeForTable(eng::TableView*) {
    return {f_.W, (mode_ == Mode::Exchange ? kExchangeRowHeight : kPropRowHeight) * f_.sy};
}

eng::TableViewCell* Market::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        // A reused cell may still hold a row of the other tab or another index, so its old
        // children go before new ones are added.
        cell->removeAllChildren();
    } else {
        cell = eng::TableViewCell::create();
    }
    if (mode_ == Mode::Exchange) {
        fillExchangeRow(cell, idx);
    } else {
        fillPropRow(cell);
    }
    return cell;
}

namespace {

void addRowButton(const DesignFrame& f, eng::Node* cell, int tag, const char* normal, const char* pressed,
                  float x, float y, const eng::MenuCallback& callback) {
    eng::MenuItemImage* button = eng::MenuItemImage::create(normal, pressed, callback);
    // Without its picture the button is left out, and the rest of the row still appears.
    if (!button) return;
    button->setTag(tag);
    placeInRow(f, button, x, y);
    eng::Menu* menu = eng::Menu::create(button);
    // With the menu at the cell's origin, the button's position counts from the row's corner like
    // the row's sprites and labels.
    menu->setPosition(0, 0);
    // The menu must stay a direct child of the cell, because btnCallback() finds the row by going
    // from button to menu to cell.
    cell->addChild(menu, 2);
}

}  // namespace

void Market::fillExchangeRow(eng::TableViewCell* cell, unsigned idx) {
    if (idx >= services::kExchangeRows.size()) return;
    const services::ExchangeRow& row = services::kExchangeRows[idx];
    if (eng::Sprite* line = rowSprite(f_, cell, "slot/public/line_top.png", 35, 0, 0)) {
        // Anchored at its left end, the line starts at x 35 and runs along the row's bottom edge.
        line->setAnchorPoint({0, 0.5f});
    }
    rowSprite(f_, cell, row.icon, 91.5f, 45, 1);
    // A face value of 0 leaves this label empty, and exchange() refuses such a row.
    rowLabel(f_, cell, row.faceValue ? std::to_string(row.faceValue) : std::string(), 213, 45);
    // Beside the face value rather than centred on it, so a long name does not run over it.
    rowLabel(f_, cell, TextTable::text(row.nameKey), 236, 45, {150, 100}, ui::kLeftMiddle);
    rowLabel(f_, cell, TextTable::text("Jinbi2"), 390, 45);
    rowLabel(f_, cell, std::to_string(row.price), 445, 45, {}, ui::kLeftMiddle);
    addRowButton(f_, cell, kRowButtonTag + static_cast<int>(idx), "slot/public/btn_bg_green.png",
                 "slot/public/btn_bg_green_press.png", 592.5f, 45,
                 eng::menuSelector(this, &Market::btnCallback));
    rowSprite(f_, cell, "slot/market/words_exchange.png", 592.5f, 45, 3);
}

void Market::fillPropRow(eng::TableViewCell* cell) {
    // Ownership is read on each fill, so a reload after a purchase drops the button and swaps the
    // price for the bought words.
    const bool owned = store().getBoolForKey(keys::isGameToolhave);
    rowSprite(f_, cell, "slot/props/icon_props_nvshen.png", 91.5f, 75, 1);
    rowSprite(f_, cell, "slot/props/bg_props_title.png", 216, 120, 1);
    eng::LabelTTF* title = rowLabel(f_, cell, TextTable::text("LuckyGoddess"), 216, 120);
    title->setColor({252, 237, 3});
    rowLabel(f_, cell, TextTable::text("LuckyGoddesswork"), 170, 65, {360, 100}, ui::kLeftMiddle);
    if (!owned) {
        addRowButton(f_, cell, kRowButtonTag, "slot/public/btn_bg_yellow.png",
                     "slot/public/btn_bg_yellow_press.png", 592.5f, 75,
                     eng::menuSelector(this, &Market::btnCallback));
    }
    // Drawn at z 3, above the button's menu at z 2, so the words lie on top of the button.
    rowSprite(f_, cell, owned ? "slot/props/words_buied.png" : "slot/props/price_6.png", 592.5f, 75, 3);
}

void Market::btnCallback(eng::Ref* sender) {
    // The row is the cell holding the button's menu.
    auto* menu = static_cast<eng::Node*>(sender)->getParent();
    auto* cell = menu ? dynamic_cast<eng::TableViewCell*>(menu->getParent()) : nullptr;
    if (!cell) return;
    if (mode_ == Mode::Props) {
        buyProp();
    } else if (mode_ == Mode::Exchange) {
        // The index comes from the cell, not from the button's tag, and exchange() checks it
        // against the table again.
        exchange(cell->getIdx());
    }
}

void Market::exchange(unsigned idx) {
    if (!jnihost::NetStatue) return toast("NoNetLog");
    if (idx >= services::kExchangeRows.size()) return;
    const services::ExchangeRow& row = services::kExchangeRows[idx];
    currentdiamonds = walletText(keys::internetDiamonds);
    // The balance has just been read again, so diamonds spent elsewhere are noticed. A balance
    // equal to the price is enough; one diamond less, or a row without a face value, gets the
    // toast.
    if (row.faceValue == 0 || bridge::leadingNumber<int>(currentdiamonds) < row.price)
        return toast("NoGoldDui");
    // No diamonds move yet: they are set aside only when the form is submitted, so cancelling has
    // nothing to undo.
    duiHuanMoney = row.faceValue;
    popupexchange();
}

void Market::popupexchange() {
    form_ = ui::openDialog(this, f_, DesignFrame::kWidth / 2, DesignFrame::kHeight / 2, 0.94f, 0.83f);
    if (!form_) return;
    // The back key is off while the form is open, so it cannot leave the shop from under it. Code
    // that closes the form must turn the keypad on again.
    setKeypadEnabled(false);
    ui::addLabel(form_, f_, TextTable::text("Exchangetitle"), 18, kPopupText, DesignFrame::kWidth / 2, 157.5f,
                 2);
    ui::addSprite(form_, f_, "slot/market/inputbox.png", DesignFrame::kWidth / 2, 219, 2);
    phone_ = eng::TextFieldTTF::textFieldWithPlaceHolder(TextTable::text("Phonenum"), "Arial", 18);
    phone_->setColor(kPopupText);
    phone_->setDelegate(this);
    f_.place(phone_, DesignFrame::kWidth / 2, 219);
    form_->addChild(phone_, 3);

    // An invisible button over the field opens the keyboard on it.
    eng::LabelTTF* blanks = eng::LabelTTF::create(std::string(20, ' '), "Arial", 18);
    // The twenty blanks draw nothing but give the button a size that can take touches.
    eng::MenuItemSprite* field =
        eng::MenuItemSprite::create(blanks, nullptr, eng::menuSelector(this, &Market::textFieldPressed));
    field->setTag(kPhoneField);
    f_.place(field, DesignFrame::kWidth / 2, 219);
    // Stretches the touch area beyond the blank text, 1.1 times in width and 1.5 times in height,
    // on top of the screen scale.
    field->setScaleX(f_.sx * 1.1f);
    field->setScaleY(f_.sy * 1.5f);
    const eng::MenuCallback callback = eng::menuSelector(this, &Market::popupexchangeCallback);
    eng::MenuItemImage* submit = ui::makeButton(
        f_, {"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kSubmit, 324.5f, 284.5f},
        callback);
    eng::MenuItemImage* cancel = ui::makeButton(
        f_, {"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kCancel, 474.5f, 284.5f},
        callback);
    if (!submit || !cancel) {
        // A form that cannot be left is worse than none.
        closeExchangePopups();
        setKeypadEnabled(true);
        return;
    }
    eng::Menu* menu = eng::Menu::create(field, submit, cancel);
    menu->setPosition(0, 0);
    form_->addChild(menu, 3);
    ui::addSprite(form_, f_, "slot/market/words_submit.png", 324.5f, 284.5f, 4);
    ui::addSprite(form_, f_, "slot/market/words_cancel.png", 474.5f, 284.5f, 4);
}

void Market::textFieldPressed(eng::Ref*) {
    // phone_ is null once the form is closed.
    if (phone_) phone_->attachWithIME();
}

bool Market::onTextFieldDetachWithIME(eng::TextFieldTTF*) {
    // Records that the keyboard was closed at least once, not that the text is valid; submit()
    // checks the number itself.
    phoneEdited_ = true;
    return false;
}

void Market::popupexchangeCallback(eng::Ref* sender) {
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == kCancel) {
        closeExchangePopups();
        setKeypadEnabled(true);
    } else if (tag == kSubmit) {
        submit();
    }
}

void Market::submit() {
    // Tests whether the field was ever edited, so a player who never opened it is asked for a
    // number instead of being told it is wrong.
    if (!phoneEdited_) return toast("EditPhoneNumber");
    const std::string number = phone_->getString();
    if (!services::validPhoneNumber(number)) {
        toast("WrongEditPhoneNumber");
        // The form stays open with an empty field for another try, and no diamonds have been
        // touched.
        phone_->setString("");
        return;
    }
    // The diamonds are set aside before the host hears of the exchange, so a failure here sends
    // nothing. The price is looked up from the face value that exchange() stored.
    if (!exchange::setAside(services::exchangePrice(duiHuanMoney), duiHuanMoney)) return toast("NoGoldDui");
    // A confirmation left from an earlier exchange is not this one's.
    jnihost::ChargeSuccess = false;
    // Sent after the diamonds were set aside, so the balance given to the host is already without
    // them.
    JNImethod::BackputChargeData(number, std::to_string(duiHuanMoney), walletText(keys::internetDiamonds));
    // Reset before the timer starts, so ticks of an earlier exchange do not shorten this wait.
    ShuaxinTimes = 0;
    schedule(&Market::ShuaxinCharge, exchange::kTickSeconds);
    showBalance();  // without the diamonds set aside
    popuptishi();
}

void Market::popuptishi() {
    // Keeps the back key off during the wait; endExchange() turns it on again.
    setKeypadEnabled(false);
    notice_ = PopupLayer::create("slot/public/transparent.png");
    if (!notice_) return;
    ui::addSprite(notice_, f_, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2,
                  0);
    // Under the buttons, inside the dimmed dialog: the typed number stays in sight.
    ui::addLabel(notice_, f_, TextTable::text("Tishititle"), 18, eng::Color3B(255, 255, 255),
                 DesignFrame::kWidth / 2, 336, 1);
    addChild(notice_, 5);
}

void Market::ShuaxinCharge(float) {
    ++ShuaxinTimes;
    // Success is tested before the limit, so a confirmation seen on the last tick still counts.
    // The counter has already gone up, so giving up happens on tick kExchangeTicks + 1.
    if (jnihost::ChargeSuccess) {
        endExchange(true);
    } else if (ShuaxinTimes > kExchangeTicks) {
        endExchange(false);
    }
}

void Market::endExchange(bool confirmed) {
    // The timer stops first, so a later tick cannot settle the same exchange twice.
    unschedule(&Market::ShuaxinCharge);
    ShuaxinTimes = 0;
    if (confirmed) {
        // Here exchange names the namespace, not the method Market::exchange(), because a name
        // before :: is not looked up among functions.
        exchange::confirmed();
    } else {
        toast("ChargeFail");
        exchange::giveBack();
    }
    // Comes after the settlement, so returned diamonds show at once.
    showBalance();
    closeExchangePopups();
    setKeypadEnabled(true);
    // The next form starts with an empty field, so the player has to edit it again before
    // submitting.
    phoneEdited_ = false;
}

void Market::closeExchangePopups() {
    // Either popup may be absent: cancelling closes the form before any notice exists.
    if (notice_) notice_->removeFromParent();
    if (form_) form_->removeFromParent();
    notice_ = form_ = nullptr;
    // The text field is a child of the form and goes with it, so the pointer is cleared too and
    // textFieldPressed() can test it.
    phone_ = nullptr;
}

void Market::keyBackClicked() {
    // The back button and the back key both end here, and leaveShop() supplies the screen to
    // return to.
    nav::fadeTo(nav::returnTo().leaveShop());
}
