/*
 * Draws the coin balance on a plate and polls the wallet to keep it current. shown_ holds the
 * balance last displayed, and each refresh compares the wallet with it to decide whether to redraw
 * and whether to float a gain.
 */
#include "lobby/balance_badge.h"

#include <string>

#include "engine/action.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "frame/profile_keys.h"
#include "frame/shared_state.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

// A dark plate left of the logo holds the coin, the balance and, at its
// right end, what just came in.
constexpr float kPlateX = 78, kTop = 30, kPlateScale = 0.78f;
constexpr float kCoinX = 22, kLabelX = 40, kGainRight = 148;
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kGain{255, 226, 90};
const eng::Vec2 kRightMiddle{1.0f, 0.5f};

}  // namespace

bool BalanceBadge::build(eng::Node* scene, const DesignFrame& f, int z) {
    scene_ = scene;
    f_ = f;
    z_ = z;
    if (!addSprite(scene, f, "slot/tree/bg_output.png", kPlateX, kTop, z, kPlateScale, 1) ||
        !addSprite(scene, f, "slot/public/jinbi.png", kCoinX, kTop, z, 0.4f, 0.4f)) {
        return false;
    }
    // Read before the timer starts, so the opening balance does not appear as a gain.
    shown_ = GameShared::getCoinAndDiamonds(keys::InternetMoney);
    label_ = addLabel(scene, f, std::to_string(shown_), 20, kWhite, kLabelX, kTop, z, kLeftMiddle);
    if (!label_) return false;
    scene->schedule(
        "balance badge", [this](float) { refresh(); }, 0.5f);
    return true;
}

void BalanceBadge::refresh() {
    const std::int64_t now = GameShared::getCoinAndDiamonds(keys::InternetMoney);
    if (now == shown_) return;
    // From 500 to 650 a "+150" label appears; a fall only changes the number.
    if (now > shown_) {
        if (eng::LabelTTF* gain = addLabel(scene_, f_, "+" + std::to_string(now - shown_), 20, kGain,
                                           kGainRight, kTop, z_, kRightMiddle)) {
            // The label removes itself after 1.5 s, so no pointer to it is kept. Gains in quick
            // succession overlap for that time.
            gain->runAction(eng::Sequence::create(
                {eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f), eng::RemoveSelf::create()}));
        }
    }
    shown_ = now;
    label_->setString(std::to_string(now));
}

}  // namespace lobby
