// The banker seat: the banker panel, asking for the seat, the seat dialog,
// new bankers of the three kinds, the bankruptcy and the big banker win.
#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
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

// ZhuangMySelf is the scene's own copy of the seat's owner, and 1 stands for the player.
// applyNewBanker replaces it with "-1" for the other bankers, so this turns false when someone
// else takes over.
bool Fight::playerIsBanker() const {
    return jnihost::getScore(ZhuangMySelf) == 1;
}

// Kind 2 shows the fixed house picture, kind 1 the player's stored head number, and any other kind
// the number in fightInfors[4]. If the number is not a head or the picture does not load, the old
// head stays.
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
    // The rectangle is set from the new texture's own size, so the whole picture is shown even if
    // the previous one was larger or smaller.
    bankerHead_->setTextureRect(
        eng::Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)));
}

void Fight::showBankerSex(const std::string& sex) {
    // Anything but "0" counts as female, an empty text included.
    const bool female = sex != "0";
    const char* mark = female ? "slot/info/radio_female.png" : "slot/info/radio_male.png";
    eng::Texture* texture = eng::TextureCache::instance().addImage(mark);
    if (!texture) return;
    bankerSex_->setTexture(texture);
    // The mark is a 30 by 30 cut-out of a larger picture and starts at a different x in each, so
    // the offset must change together with the picture.
    bankerSex_->setTextureRect(eng::Rect(female ? 25 : 29, 6, 30, 30));
}

void Fight::showBanker() {
    bankerCoins_->setString(localZhuangCoin);
    bankerName_->setString(localZhuangName);
}

// Fills the panel from the fightInfors entries. Unlike applyNewBanker it leaves the rounds count
// and the announcement alone, and it keeps ZhuangOwn in ZhuangMySelf as received, so
// playerIsBanker answers from that value.
void Fight::applyJoinBanker() {
    localZhuangName = jnihost::fightInfors[2];
    localZhuangCoin = jnihost::fightInfors[3];
    jnihost::ZhuangDengji = jnihost::fightInfors[7];
    jnihost::ZhuangSex = jnihost::fightInfors[9];
    ZhuangMySelf = jnihost::ZhuangOwn;
    showBanker();
    showBankerSex(jnihost::ZhuangSex);
    bankerVip_->setString(jnihost::ZhuangDengji);
    ChangeTou(jnihost::getScore(jnihost::ZhuangOwn));
}

// Reports the amounts stored in the wallet, not the balance in memory, so a caller that changed
// the balance has to store it first, as playerTakesSeat does.
void Fight::walletReport() {
    JNImethod::BackData(std::to_string(GameShared::getCoinAndDiamonds(keys::InternetMoney)), "0", "0",
                        std::to_string(GameShared::getCoinAndDiamonds(keys::internetDiamonds)),
                        FightUserDengJi);
}

// Takes over the banker announced by the host and clears ZhuangNew, which Results also reads. The
// common part sets names, coins and rounds; the switch then sets head, sex and level according to
// who holds the seat: 1 the player, 2 the house, anything else another player.
void Fight::applyNewBanker() {
    if (jnihost::getScore(jnihost::ZhuangOwn) != 2) {
        announcement_->setString(jnihost::ZhuangName + TextTable::text("FightShangZhuang"));
    }
    localZhuangCoin = jnihost::ZhuangCoin;
    localZhuangName = jnihost::ZhuangName;
    ZhuangMySelf = jnihost::ZhuangOwn;
    jnihost::ZhuangNew = false;
    // Going through a number gives bankerRounds a plain "2" to compare with, whatever text
    // surrounded it. It has to run before the switch puts "-1" in place, which would give the
    // house five rounds instead of one.
    ZhuangGames = banker::bankerRounds(std::to_string(jnihost::getScore(ZhuangMySelf)));
    roundsLabel_->setString(std::to_string(ZhuangGames));
    showBanker();

    switch (jnihost::getScore(ZhuangMySelf)) {
        case 1:
            playerTakesSeat();
            break;
        case 2:
            setButtonEnabled(true);
            ZhuangMySelf = "-1";
            ChangeTou(2);
            showBankerSex(jnihost::ZhuangSex);
            bankerVip_->setString(jnihost::ZhuangDengji);
            break;
        default:
            walletReport();
            setButtonEnabled(true);
            ZhuangMySelf = "-1";
            ChangeTou(0);
            showBankerSex(jnihost::ZhuangSex);
            bankerVip_->setString(jnihost::ZhuangDengji);
            break;
    }
}

// Shows the player as banker. The head, sex and level come from the player's own data rather than
// from the banker data sent by the host.
void Fight::playerTakesSeat() {
    if (jnihost::FirstTimesOwn) {
        jnihost::FirstTimesOwn = false;
        JNImethod::sendBuyCoin("102");
    }
    // On the seat the banker's coins are the player's own.
    localZhuangCoin = GameShared::mygoldnumber;
    showPlayerCoins();
    bankerCoins_->setString(GameShared::mygoldnumber);
    // The wallet is brought up to date before walletReport below, because that report reads the
    // wallet.
    GameShared::setCoinAndDiamonds(keys::InternetMoney, static_cast<int>(balance()));
    ChangeTou(1);
    walletReport();
    showBankerSex(jnihost::MyUserSex);
    bankerVip_->setString(FightUserDengJi);
}

// The request returns no answer here; getZhuangBack asks for it once a second until one arrives.
void Fight::askSeat() {
    JNImethod::UMengPoint("33", analytics::coinBandLabel(balance()));
    fightmsg::askSeat(jnihost::UserNameOnly, GameShared::getCoinAndDiamonds(keys::InternetMoney));
    schedule(&Fight::getZhuangBack, 1.0f);
}

// A 0 means no answer yet, so the timer runs on. -2 opens the dialog for too few coins, -1 is
// recorded as a service failure without telling the player, and any other value shows the place in
// the queue.
void Fight::getZhuangBack(float) {
    const int rank = fightmsg::seatAnswer();
    if (rank == 0) return;
    // The timer stops before the answer is handled, so one request leads to one dialog or toast.
    unschedule(&Fight::getZhuangBack);
    if (rank == -2) {
        JNImethod::UMengPoint("35", "No_Enough_coin");
        QiangzhuangTishi();
    } else if (rank == -1) {
        JNImethod::UMengPoint("35", "service_fail");
    } else {
        JNImethod::UMengPoint("34", "success");
        JNImethod::ShowQiutToast(TextTable::text("zuangrank"), jnihost::ZhuangRank, "");
    }
}

// Tells the player that the seat needs more coins and offers the purchase. Without a popup it
// returns before seatDialogOpen_ is set, so the flag does not claim a dialog that is not there.
void Fight::QiangzhuangTishi() {
    PopupLayer* popup = openPopup(6);
    if (!popup) return;
    seatDialogOpen_ = true;
    updateBackKey();
    if (eng::Sprite* panel = eng::Sprite::create("slot/public/bg_popup.png")) {
        panel->setPosition(frame_.W / 2, frame_.H / 2);
        frame_.fit(panel, 0.8457f, 0.5014f);
        popup->addChild(panel, 1);
    }
    const eng::Color3B brown(128, 78, 18);
    addText(popup, TextTable::text("Qiangzhuangts"), 18, brown, 400, 212, 2);
    addText(popup, jnihost::lowcoin, 14, brown, 400, 235, 2);
    eng::Menu* menu = popup->getMenuButton();
    // Both buttons share this callback, which tells them apart by tag.
    const eng::MenuCallback callback = eng::menuSelector(this, &Fight::QiangzhuangTishiCallback);
    if (eng::MenuItem* close = eng::MenuItemImage::create("slot/public/btn_close.png", "", callback)) {
        close->setTag(kSeatCloseTag);
        close->setPosition(frame_.at(620, 180));
        frame_.fit(close, 0.8f);
        menu->addChild(close);
    }
    if (eng::MenuItem* buy = eng::MenuItemImage::create("slot/public/btn_bg_green.png",
                                                        "slot/public/btn_bg_green_press.png", callback)) {
        buy->setTag(kSeatBuyTag);
        buy->setPosition(frame_.at(400, 280));
        frame_.fit(buy);
        menu->addChild(buy);
        if (eng::Sprite* words = eng::Sprite::create("slot/fight/words_huoqu.png")) {
            words->setPosition(frame_.at(400, 280));
            frame_.fit(words);
            popup->addChild(words, 3);
        }
    }
}

void Fight::QiangzhuangTishiCallback(eng::Ref* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    eng::Node* menu = item->getParent();
    // The item sits in the popup's menu, so the popup is two parents up. Removing it takes the
    // panel, the texts and both buttons away together.
    if (eng::Node* popup = menu ? menu->getParent() : nullptr) popup->removeFromParent();
    seatDialogOpen_ = false;
    updateBackKey();
    // The green button leads to the packages big enough for the seat.
    if (item->getTag() == kSeatBuyTag) Buygoldcoin(2);
}

// Plays the bankruptcy. The announcement uses localZhuangName, so this has to run before
// applyNewBanker puts the next banker's name there. A missing picture drops the animation, while
// the sounds and the text still come.
void Fight::Baozhuang() {
    if (eng::Sprite* lost = eng::Sprite::create("slot/fight/effect_lost.png")) {
        lost->setPosition(frame_.at(506, 190));
        frame_.fit(lost);
        addChild(lost, 5);
        const float sx = frame_.sx, sy = frame_.sy;
        // Two pulses and a shrink to nothing take 2.6 seconds in total, then the sprite removes
        // itself. The scales are multiplied by sx and sy because ScaleTo sets absolute values and
        // would otherwise undo the fit to the window.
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
    announcement_->setString(localZhuangName + TextTable::text("FightBaoZhuang"));
}

void Fight::winflash(int) {
    playEffect("slot/zhuanfanla.ogg");
    celebrate(this, frame_, "slot/public/super_big_plist.png");
}
