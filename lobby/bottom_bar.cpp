/*
 * Lays out the shared bottom-bar buttons and carries out presses on them and on the settings
 * panel's entries. A scene builds its menu from the button lists here, then passes a pressed tag
 * to pressBarButton; a false result means the tag is the scene's own to handle. What the next
 * screen needs to know about its origin goes into shared state before the fade is requested.
 */
#include "lobby/bottom_bar.h"

#include "bridge/jnihost.h"
#include "bridge/jnimethod.h"
#include "engine/store.h"
#include "frame/navigation.h"
#include "frame/profile_keys.h"
#include "frame/welcome.h"
#include "lobby/main.h"

namespace lobby {

// With the tree switch on the buttons leave room for the tree button at 560: activities moves from
// 490 to 416 and settings from 650 to 697.
std::vector<ImageButton> bottomBarButtons(float rankingXOff) {
    const bool tree = Welcome::YaoQianShuOpen;
    return {
        {"slot/public/btn_top.png", "slot/public/btn_top_press.png", kRankingTag, tree ? 128.0f : rankingXOff,
         447},
        {"slot/public/btn_market.png", "slot/public/btn_market_press.png", kShopTag, tree ? 278.0f : 332.0f,
         446},
        {"slot/public/btn_activity2.png", "slot/public/btn_activity2_press.png", kActivitiesTag,
         tree ? 416.0f : 490.0f, 446},
        {"slot/public/btn_setting.png", "slot/public/btn_setting_press.png", kSettingsTag,
         tree ? 697.0f : 650.0f, 446},
    };
}

void addTreeButton(std::vector<ImageButton>& buttons, int tag) {
    if (Welcome::YaoQianShuOpen)
        buttons.push_back({"slot/public/btn_tree.png", "slot/public/btn_tree_press.png", tag, 560, 444});
}

bool pressBarButton(int tag, Origin origin, SettingsPanel& settings) {
    const bool fromHall = origin == Origin::Hall;
    switch (tag) {
        case kRankingTag:
            Main::TiaoZhuanFlag = fromHall;
            nav::fadeTo(nav::Screen::Ranking);
            return true;
        // The two other flags are cleared so that a value left by an earlier jump does not reach
        // the shop.
        case kShopTag:
            Main::TiaoZhuanFlag = fromHall;
            Main::TiaoZhuanPaiHang = Main::TiaoZhuanHuoDong = false;
            nav::fadeTo(nav::Screen::Market);
            return true;
        case kActivitiesTag:
            // The host hears of it only when the screen really opens.
            nav::returnTo().activitiesBack = fromHall ? 1 : 0;
            // The fade is tried first, so a refused one leaves NewAct set. ActDetailStatue is not
            // cleared here.
            if (nav::fadeTo(nav::Screen::Activities) && (jnihost::NewAct || jnihost::ActDetailStatue)) {
                jnihost::NewAct = false;
                JNImethod::setNewActNo("");
            }
            return true;
        case kSettingsTag:
            settings.toggle();
            return true;
        case SettingsPanel::kHelpTag:
            Main::TiaoZhuanFlag = fromHall;
            nav::fadeTo(nav::Screen::Help);
            return true;
        case SettingsPanel::kSoundTag:
            toggleSound();
            return true;
        case SettingsPanel::kFeedbackTag:
            JNImethod::feedback("");
            return true;
        case SettingsPanel::kPersonalTag:
            openPlayerInfo(origin);
            return true;
        default:
            return false;
    }
}

// The origin has to be noted before the fade, because Info::leave asks nav::ReturnTo where to go
// back to.
void openPlayerInfo(Origin origin) {
    nav::ReturnTo::setInfoFromMain(origin == Origin::MainMenu);
    nav::fadeTo(nav::Screen::Info);
}

}  // namespace lobby
