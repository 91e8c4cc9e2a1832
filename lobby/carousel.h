#pragma once
// The main menu's carousel: three cards in a front, a right and a left slot.
// A rotation moves every card one slot on in 0.2 s; the card in front is the
// one "placenum" names.
#include <functional>

#include "engine/sprite.h"
#include "frame/design.h"

namespace lobby {

// Numbered as "placenum" stores them.
enum class Card { Banker = 1, Winnings = 2, Standalone = 3 };

class Carousel {
  public:
    // Left (`zheng`): the right card comes to the front. Right (`fan`): the left card.
    enum class Turn { Left, Right };

    // The first arrangement in `layer`: winnings in front, banker right,
    // stand-alone left; stores "placenum" = 2. False when a picture is missing.
    bool build(eng::Node* layer, const DesignFrame& f);

    // Starts a rotation; each of the six card moves calls `onMoved` when it ends.
    void rotate(Turn turn, const std::function<void(eng::Node*)>& onMoved);

    void showHighlight() { highlight_->setVisible(true); }

    // Touch geometry, window pixels from the bottom left.
    bool inFrontCard(const eng::Vec2& p) const;
    bool inBand(float y) const;
    bool leftOfFront(float x) const { return x < 260 * f_.sx; }
    bool rightOfFront(float x) const { return x > 540 * f_.sx; }

  private:
    enum Slot { kFront, kRight, kLeft };
    struct Nodes {
        eng::Sprite* background = nullptr;
        eng::Sprite* word = nullptr;
        eng::Sprite* tag = nullptr;  // the stand-alone card has none
        eng::Sprite* light = nullptr;
    };

    Nodes& nodes(Card card) { return cards_[static_cast<int>(card) - 1]; }
    bool addCard(eng::Node* layer, Card card, const char* word, const char* tag, const char* light, Slot slot,
                 int z);
    void setZ(Card card, int z);
    void tint(Card card, bool lit);

    DesignFrame f_;
    eng::Node* layer_ = nullptr;
    Nodes cards_[3];
    Card slots_[3] = {Card::Winnings, Card::Banker, Card::Standalone};
    eng::Sprite* highlight_ = nullptr;
};

}  // namespace lobby
