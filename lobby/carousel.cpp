/*
 * Keeps three cards in three slots and turns them by one place per rotation. build comes first,
 * since the other calls rely on the sprites, layer and frame it sets. rotate works out the new
 * arrangement, restacks and tints the cards, starts their moves and records the result in slots_
 * at once, while the sprites are still travelling. The touch tests scale design coordinates to
 * window pixels.
 */
#include "lobby/carousel.h"

#include "engine/action.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/store.h"
#include "frame/profile_keys.h"
#include "lobby/lobby_ui.h"

namespace lobby {
namespace {

constexpr float kMoveSeconds = 0.2f;
constexpr eng::Color3B kLit{255, 255, 255};
constexpr eng::Color3B kDim{150, 150, 150};

// Card places (x, top d) of the front, right and left slots, and of their corner tags.
constexpr float kSlotX[] = {400, 600, 200};
// Measured down from the top edge, so the side cards stand 30 units higher than the front one.
constexpr float kSlotTop[] = {264, 234, 234};
// Each corner tag sits 86 to the right of its card's centre and 30 above it, as in 486 - 400 and
// 264 - 234.
constexpr float kTagX[] = {486, 686, 286};
constexpr float kTagTop[] = {234, 204, 204};

eng::Action* blinkForever() {
    return eng::RepeatForever::create(eng::Blink::create(3, 3));
}

void storePlace(Card card) {
    auto& store = eng::UserDefault::instance();
    store.setIntegerForKey(keys::placenum, static_cast<int>(card));
    store.flush();
}

}  // namespace

bool Carousel::build(eng::Node* layer, const DesignFrame& f) {
    f_ = f;
    layer_ = layer;
    slots_[kFront] = Card::Winnings;
    slots_[kRight] = Card::Banker;
    slots_[kLeft] = Card::Standalone;
    if (!addCard(layer, Card::Winnings, "slot/main/words_winnings.png", "slot/main/tag_wincalls.png",
                 "slot/main/words_winnings_light.png", kFront, 3) ||
        !addCard(layer, Card::Banker, "slot/main/words_makers.png", "slot/main/tag_pk.png",
                 "slot/main/words_makers_light.png", kRight, 2) ||
        !addCard(layer, Card::Standalone, "slot/main/words_standalone.png", nullptr,
                 "slot/main/words_standalone_light.png", kLeft, 1)) {
        return false;
    }
    // Reached only when all three cards exist; a failed card leaves the stored number as it was.
    storePlace(Card::Winnings);
    nodes(Card::Winnings).light->setVisible(true);
    nodes(Card::Winnings).light->runAction(blinkForever());
    highlight_ = addSprite(layer, f, "slot/main/btn_bg_enter_light.png", kSlotX[kFront], kSlotTop[kFront], 5);
    if (!highlight_) return false;
    highlight_->setVisible(false);
    return true;
}

// Background, word and tag share one z, so the order in which they are added decides which covers
// which. A null `tag` means a card without a corner tag and does not count as a failure.
bool Carousel::addCard(eng::Node* layer, Card card, const char* word, const char* tag, const char* light,
                       Slot slot, int z) {
    Nodes& n = nodes(card);
    n.background = addSprite(layer, f_, "slot/main/btn_bg_enter.png", kSlotX[slot], kSlotTop[slot], z);
    n.word = addSprite(layer, f_, word, kSlotX[slot], kSlotTop[slot], z);
    if (tag) n.tag = addSprite(layer, f_, tag, kTagX[slot], kTagTop[slot], z);
    // Every light word waits on the front slot; only the front card's shows.
    n.light = addSprite(layer, f_, light, kSlotX[kFront], kSlotTop[kFront], 4);
    if (!n.background || !n.word || (tag && !n.tag) || !n.light) return false;
    n.light->setVisible(false);
    tint(card, slot == kFront);
    return true;
}

void Carousel::setZ(Card card, int z) {
    Nodes& n = nodes(card);
    // In this order the word stays over its background and the tag over both.
    layer_->reorderChild(n.background, z);
    layer_->reorderChild(n.word, z);
    if (n.tag) layer_->reorderChild(n.tag, z);
}

void Carousel::tint(Card card, bool lit) {
    Nodes& n = nodes(card);
    const eng::Color3B& colour = lit ? kLit : kDim;
    n.background->setColor(colour);
    n.word->setColor(colour);
    if (n.tag) n.tag->setColor(colour);
}

// From the first arrangement, Turn::Left puts Banker in front, Winnings left and Standalone right.
// The third card, here Standalone, crosses from one side to the other and gets the lowest z so
// that it passes behind both others. Call it only with the cards at rest: positions read in
// mid-move would become the new slots.
void Carousel::rotate(Turn turn, const std::function<void(eng::Node*)>& onMoved) {
    Card next[3];
    if (turn == Turn::Left) {
        next[kFront] = slots_[kRight];
        next[kLeft] = slots_[kFront];
        next[kRight] = slots_[kLeft];
    } else {
        next[kFront] = slots_[kLeft];
        next[kRight] = slots_[kFront];
        next[kLeft] = slots_[kRight];
    }
    const Card arriving = next[kFront];
    const Card leaving = slots_[kFront];
    const Card third = turn == Turn::Left ? next[kRight] : next[kLeft];

    setZ(arriving, 3);
    setZ(leaving, 2);
    setZ(third, 1);

    // The blink is stopped before hiding, or it would go on changing the word's visibility.
    nodes(leaving).light->stopAllActions();
    nodes(leaving).light->setVisible(false);
    nodes(arriving).light->runAction(blinkForever());

    tint(arriving, true);
    tint(leaving, false);
    tint(third, false);

    // Destinations are where the cards stand now, read before anything moves.
    eng::Vec2 place[3];
    for (int s = 0; s < 3; ++s) place[s] = nodes(slots_[s]).word->getPosition();

    // Tags move without a callback, so only the backgrounds and words count towards the six
    // `onMoved` calls.
    for (int s = 0; s < 3; ++s) {
        Nodes& n = nodes(next[s]);
        if (n.tag) n.tag->runAction(eng::MoveTo::create(kMoveSeconds, f_.at(kTagX[s], kTagTop[s])));
    }
    storePlace(arriving);
    for (int s = 0; s < 3; ++s) {
        Nodes& n = nodes(next[s]);
        for (eng::Sprite* sprite : {n.background, n.word}) {
            sprite->runAction(eng::Sequence::create(eng::MoveTo::create(kMoveSeconds, place[s]),
                                                    eng::CallFuncN::create(onMoved)));
        }
    }
    for (int s = 0; s < 3; ++s) slots_[s] = next[s];
    highlight_->setVisible(false);
}

// The bounds are strict: with sx = 1.5 the card spans 390 to 810, and a touch at exactly 390 is
// neither inside it nor leftOfFront.
bool Carousel::inFrontCard(const eng::Vec2& p) const {
    return p.x > 260 * f_.sx && p.x < 540 * f_.sx && p.y > 133 * f_.sy && p.y < 297 * f_.sy;
}

bool Carousel::inBand(float y) const {
    return y > 100 * f_.sy && y < 380 * f_.sy;
}

}  // namespace lobby
