/*
 * Lays out the hall's top bar from a PlayerInfo and tests touches against it. build keeps two of
 * the nodes it makes, the head sprite for hits to measure from and the coins label for showCoins
 * to rewrite. Both use those pointers unchecked, so build must have returned true first.
 */
#include "lobby/player_bar.h"

#include <cmath>

#include "frame/text_table.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

constexpr eng::Color3B kGold{252, 203, 0};
constexpr eng::Color3B kWhite{255, 255, 255};

}  // namespace

bool PlayerBar::build(eng::Node* parent, const DesignFrame& f, const PlayerInfo& player) {
    f_ = f;
    head_ = addSprite(parent, f, headPicture(player.head), 56.5f, 33.5f, 2, 0.667f, 0.667f);
    // A false return here or further down takes nothing back: what was added before it stays in
    // the parent.
    if (!head_ || !addSprite(parent, f, "slot/info/frame1.png", 56.5f, 33.5f, 3, 0.65f, 0.65f)) return false;
    addLabel(parent, f, TextTable::text("Level"), 18, kGold, 95, 47, 3, kLeftMiddle);
    addLabel(parent, f, std::to_string(player.level), 18, kGold, 136, 47, 3);

    if (!addSprite(parent, f, "slot/hall/bg_ex.png", 186, 47, 2) ||
        !addLevelBar(parent, f, "slot/hall/ex.png", 186, 47, 3, player.percent)) {
        return false;
    }

    addLabel(parent, f, player.name, 18, eng::Color3B(246, 227, 11), 95, 24, 2, kLeftMiddle);
    if (!addSprite(parent, f, "slot/public/jinbi.png", 321, 36, 2, 0.5f, 0.5f)) return false;
    coins_ = addLabel(parent, f, player.coins, 18, kWhite, 340, 36, 2, kLeftMiddle);
    if (!addSprite(parent, f, "slot/public/icon_diamond.png", 518, 36, 2)) return false;
    addLabel(parent, f, player.diamonds, 18, kWhite, 540, 36, 2, kLeftMiddle);
    return true;
}

bool PlayerBar::hits(const eng::Vec2& p) const {
    const eng::Size& size = head_->getContentSize();
    // The position is in window pixels like p, so the scale factors apply only to the half sizes
    // and the 600 limit.
    const eng::Vec2& at = head_->getPosition();
    return p.x > at.x - size.width / 2 * f_.sx && p.x < 600 * f_.sx &&
           std::fabs(p.y - at.y) <= size.height / 2 * f_.sy;
}

}  // namespace lobby
