// The banker seat: the banker panel, asking for the seat, the seat dialog,
// new bankers of the three kinds, the bankruptcy and the big banker win.
#include "banker/round_clock.h"
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "bridge/number_text.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "fight/fight.h"
#include "fight/host_messages.h"
#include "frame/analytics_labels.h"
#include "frame/celebration.h"
#include "frame/popup_layer.h"
#include "frame/profile_keys.h"
#include "frame/scene_ui.h"
#include "frame/text_table.h"

// Kind 2 shows the house picture, kind 1 the head number stored for the player, and any other kind
// the number the host sent in fightInfors[4]. With no valid number or no loadable picture the head
// on screen stays as it was.
void Fight::ChangeTou(int kind) {
    const char* path = nullptr;
    if (kind == 2) {
        path = "slot/fight/avatar_makers.png";
    } else {
        const int number = kind == 1 ? eng::UserDefault::instance().getIntegerForKey(keys::headnumber)
                                     : jnihost::getScore(jnihost::fightInfors[4]);
        // Another number keeps the picture shown.
        if (ui::isHeadNumber(number)) path = ui::headPicture(number);
    }
    eng::Texture* texture = path ? eng::TextureCache::instance().addImage(path) : nullptr;
    if (!texture) return;
    bankerHead_->setTexture(texture);
    // The new picture may differ in size from the last one, so the visible part is set again to
    // the whole texture.
    bankerHead_->setTextureRect(
        eng::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)));
}

void Fight::showBankerSex(const std::string& sex) {
    // Only the exact text "0" means male; any other text, an empty one included, shows the female
    // mark.
    const bool female = sex != "0";
    const char* mark = female ? "slot/info/radio_female.png" : "slot/info/radio_male.png";
    eng::Texture* texture = eng::TextureCache::instance().addImage(mark);
    if (!texture) return;
    bankerSex_->setTexture(texture);
    // Both marks are cut to a 30 by 30 piece starting 6 down. The cut starts at x 25 in the female
    // picture and at x 29 in the male one.
    bankerSex_->setTextureRect(eng::Rect(female ? 25 : 29, 6, 30, 30));
}

void Fight::showBanker() {
    bankerCoins_->setString(std::to_string(table_->bankerCoins()));
    bankerName_->setString(table_->bankerName());
}

// Copies the seat's level and sex out of fightInfors first, because the labels below read them
// from the Zhuang fields. The table must join before showBanker, which takes the name and coins
// from the table and not from the host's fields.
void Fight::applyJoinBanker() {
    jnihost::ZhuangDengji = jnihost::fightInfors[7];
    jnihost::ZhuangSex = jnihost::fightInfors[9];
    const int owner = jnihost::getScore(jnihost::ZhuangOwn);
    table_->join(
        {owner, jnihost::fightInfors[2], bridge::leadingNumber<banker::Coins>(jnihost::fightInfors[3])},
        fightmsg::stopValue());
    showBanker();
    showBankerSex(jnihost::ZhuangSex);
    bankerVip_->setString(jnihost::ZhuangDengji);
    ChangeTou(owner);
}

// Seats the banker the host has announced. The table takes the new banker first; the rounds, name
// and level shown afterwards are read back from it.
void Fight::applyNewBanker() {
    const int owner = jnihost::getScore(jnihost::ZhuangOwn);
    // Owner 2 takes the seat without an announcement, so the line shown before stays.
    if (owner != 2) announcement_->setString(jnihost::ZhuangName + TextTable::text("FightShangZhuang"));
    jnihost::ZhuangNew = false;
    // True once at most until the flag is set again: it needs both owner 1 and FirstTimesOwn, and
    // the next line uses the flag up. Another owner taking the seat leaves the flag for the
    // player's own first time.
    const bool first = owner == 1 && jnihost::FirstTimesOwn;
    if (first) jnihost::FirstTimesOwn = false;
    const banker::Banker next{owner, jnihost::ZhuangName,
                              bridge::leadingNumber<banker::Coins>(jnihost::ZhuangCoin)};
    apply(table_->newBanker(next, first));
    roundsLabel_->setString(std::to_string(table_->games()));
    bankerName_->setString(table_->bankerName());
    showBankerKind(owner);
}

// The banker's picture, sex and level by who took the seat. The bet buttons
// keep their state for the player, who cannot bet on the seat.
void Fight::showBankerKind(int owner) {
    // The raw owner number is turned into a seat here, and ChangeTou then gets its own kind: 1 for
    // the player, 2 for the house, 0 for anyone else.
    switch (banker::seatOf(owner)) {
        case banker::Seat::Player:
            ChangeTou(1);
            showBankerSex(jnihost::MyUserSex);
            bankerVip_->setString(std::to_string(table_->level()));
            // Returns early because the two lines after the switch would replace the player's own
            // sex and level with those the host sent for the banker.
            return;
        case banker::Seat::House:
            setButtonEnabled(true);
            ChangeTou(2);
            break;
        case banker::Seat::Other:
            setButtonEnabled(true);
            ChangeTou(0);
            break;
    }
    showBankerSex(jnihost::ZhuangSex);
    bankerVip_->setString(jnihost::ZhuangDengji);
}

// Sends the request and returns at once. The answer is polled by getZhuangBack once a second until
// one is there.
void Fight::askSeat() {
    JNImethod::UMengPoint("33", analytics::coinBandLabel(table_->coins()));
    fightmsg::askSeat(jnihost::UserNameOnly, table_->coins());
    schedule(&Fight::getZhuangBack, 1.0f);
}

void Fight::getZhuangBack(float) {
    const banker::SeatAnswer answer = banker::seatAnswer(fightmsg::seatAnswer());
    // No answer yet: the timer stays on and asks again in a second.
    if (answer == banker::SeatAnswer::None) return;
    // Any real answer ends the polling before it is handled, so one request leads to one dialog or
    // toast.
    unschedule(&Fight::getZhuangBack);
    switch (answer) {
        case banker::SeatAnswer::NotEnoughCoins:
            JNImethod::UMengPoint("35", "No_Enough_coin");
            QiangzhuangTishi();
            break;
        case banker::SeatAnswer::ServiceFailed:
            JNImethod::UMengPoint("35", "service_fail");
            break;
        case banker::SeatAnswer::Queued:
            JNImethod::UMengPoint("34", "success");
            JNImethod::ShowQiutToast(TextTable::text("zuangrank"), jnihost::ZhuangRank, "");
            break;
        // Already returned above; the case is here so that the switch names every answer.
        case banker::SeatAnswer::None:
            break;
    }
}

void Fight::QiangzhuangTishi() {
    // One seat dialog at a time: seatDialog_ stays set until closeSeatDialog clears it.
    if (seatDialog_) return;
    PopupLayer* popup = addPopup(6);
    if (!popup) return;
    seatDialog_ = popup;
    updateBackKey();
    addSprite(popup, "slot/public/bg_popup.png", 400, 240, 1, 0.8457f, 0.5014f);
    const eng::Color3B brown(128, 78, 18);
    addText(popup, TextTable::text("Qiangzhuangts"), 18, brown, 400, 212, 2);
    addText(popup, jnihost::lowcoin, 14, brown, 400, 235, 2);
    // The buttons above the panel, where they can be seen and pressed.
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    popup->addChild(menu, 2);
    const eng::MenuCallback callback = eng::menuSelector(this, &Fight::QiangzhuangTishiCallback);
    layout().button(menu, callback, "slot/public/btn_close.png", "", kSeatCloseTag, 620, 180, 0.8f);
    layout().button(menu, callback, "slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png",
                    kSeatBuyTag, 400, 280, 1);
    // The words are a separate sprite at order 3, above the menu at order 2, or the green button
    // would cover them.
    addSprite(popup, "slot/fight/words_huoqu.png", 400, 280, 3);
}

// Does nothing when no dialog is open. Clearing the pointer is what lets QiangzhuangTishi open the
// dialog again.
void Fight::closeSeatDialog() {
    if (!seatDialog_) return;
    seatDialog_->removeFromParent();
    seatDialog_ = nullptr;
    updateBackKey();
}

void Fight::QiangzhuangTishiCallback(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    closeSeatDialog();
    // The green button leads to the packages big enough for the seat.
    if (item->getTag() == kSeatBuyTag) Buygoldcoin(2);
}

// Pulses the picture twice, shrinks it away and removes it, 2.6 seconds in all (four steps of 0.5,
// then 0.3, 0.2 and 0.1). The sounds and the announcement come even when the picture can't be
// created.
void Fight::Baozhuang() {
    if (eng::Sprite* lost = eng::Sprite::create("slot/fight/effect_lost.png")) {
        lost->setPosition(frame_.at(506, 190));
        frame_.fit(lost);
        addChild(lost, 5);
        // ScaleTo sets the final scale and does not multiply the present one, so each step carries
        // the frame's factors; without them the picture would lose its fit to the screen.
        const float sx = frame_.sx, sy = frame_.sy;
        lost->runAction(eng::Sequence::create({eng::ScaleTo::create(0.5f, 1.3f * sx, 1.3f * sy),
                                               eng::ScaleTo::create(0.5f, 0.8f * sx, 0.8f * sy),
                                               eng::ScaleTo::create(0.5f, 1.3f * sx, 1.3f * sy),
                                               eng::ScaleTo::create(0.5f, 0.8f * sx, 0.8f * sy),
                                               eng::ScaleTo::create(0.3f, 0.5f * sx, 0.5f * sy),
                                               eng::ScaleTo::create(0.2f, 0.2f * sx, 0.2f * sy),
                                               eng::ScaleTo::create(0.1f, 0), eng::RemoveSelf::create()}));
    }
    playEffect("slot/bang.ogg");
    playEffect("slot/Audio_Bank_Ruptcy.ogg");
    announcement_->setString(table_->bankerName() + TextTable::text("FightBaoZhuang"));
}

// The number passed in is not used: the sound and the celebration are the same for each win.
void Fight::winflash(int) {
    playEffect("slot/zhuanfanla.ogg");
    celebrate(this, frame_, "slot/public/super_big_plist.png");
}
