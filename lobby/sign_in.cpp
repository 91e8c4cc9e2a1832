#include "lobby/sign_in.h"

#include <algorithm>

#include "bridge/jnihost.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "frame/wallet.h"
#include "lobby/lobby_ui.h"
#include "lobby/sign_in_rules.h"

namespace lobby {
namespace {

constexpr float kCentre = DesignFrame::kWidth / 2;
constexpr int kFrames = 5;
constexpr eng::Color3B kClaimedTint{110, 110, 110};

eng::UserDefault& store() {
    return eng::UserDefault::instance();
}

int storedDay() {
    return store().getIntegerForKey(keys::Visited, 1);
}

int owedReward() {
    return std::max(store().getIntegerForKey(keys::signInReward), 0);
}

}  // namespace

bool checkSignIn() {
    // A reward decided before the process was killed is still to be received.
    const int owed = owedReward();
    const signin::Decision d =
        signin::decide(store().getBoolForKey(keys::isHaveSaveTime), storedDay(), jnihost::visitedStatue);
    if (!d.changes) return owed > 0;
    store().setBoolForKey(keys::isHaveSaveTime, true);
    store().setIntegerForKey(keys::Visited, d.day);
    // The day and its reward in one flush: a kill before the receive button loses neither.
    if (d.reward)
        store().setIntegerForKey(keys::signInReward, wallet::saturatingInt(static_cast<wallet::Amount>(owed) +
                                                                           signin::reward(d.day)));
    store().flush();
    // A later check grants nothing until the host reports a new day.
    jnihost::visitedStatue = signin::kHandled;
    return d.reward || owed > 0;
}

PopupLayer* openSignInReward(eng::Node* scene, const DesignFrame& f, const eng::MenuCallback& onReceive) {
    eng::Menu* menu = makeMenu(
        f,
        {{"slot/public/btn_bg_green.png", "slot/public/btn_bg_green_press.png", kReceiveTag, kCentre, 333}},
        onReceive);
    PopupLayer* popup = menu ? PopupLayer::create("slot/public/transparent.png") : nullptr;
    if (!popup) return nullptr;
    scene->addChild(popup, 5);
    addSprite(popup, f, "slot/public/bg_black.png", kCentre, DesignFrame::kHeight / 2, 0);
    addSprite(popup, f, "slot/public/bg_popup.png", kCentre, 256.5f, 1, 0.94f, 0.83f);
    addSprite(popup, f, "slot/public/banner2.png", kCentre, 100, 2);
    addSprite(popup, f, "slot/public/words_reward.png", kCentre, 120, 3);
    addSprite(popup, f, "slot/public/lights.png", kCentre, 375, 2);
    const int lit = std::min(signin::litFrames(storedDay()), kFrames);
    for (int i = 0; i < lit; ++i) {
        // Frames 103 apart across the middle, 15 above the centre.
        eng::Sprite* frame = addSprite(popup, f, "slot/public/bg_red.png", kCentre + 103 * (i - 2),
                                       DesignFrame::kHeight / 2 - 15, 2);
        // The days claimed before are dimmed: the last lit frame is today's.
        if (frame && i < lit - 1) frame->setColor(kClaimedTint);
    }
    addSprite(popup, f, "slot/public/badge.png", kCentre, DesignFrame::kHeight / 2 - 10, 3);
    popup->addChild(menu, 2);
    addSprite(popup, f, "slot/public/words_receive.png", kCentre, 333, 3);
    return popup;
}

int creditSignInReward() {
    const int coins = owedReward();
    if (coins <= 0) return 0;
    // Written first without a flush: the balance's write flushes both at once.
    store().setIntegerForKey(keys::signInReward, 0);
    wallet::shared().credit(wallet::Money::Coins, coins, "sign-in reward");
    return coins;
}

}  // namespace lobby
