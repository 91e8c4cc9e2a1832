#pragma once
// A progress timer shows part of a sprite by a percentage. Bar type: the shown
// rectangle grows from the midpoint along the axes whose change rate is 1.
// Progress actions (ProgressTo, ProgressFromTo) drive it.
#include "engine/action_interval.h"
#include "engine/node.h"

namespace eng {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node, public ProgressTarget {
  public:
    // nullptr when there is no sprite (its picture was missing).
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Where the bar starts, in fractions of the sprite: (0, y) fills from the left.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // 1 on an axis lets the bar grow along it; 0 shows the full extent there.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // Clamped to [0, 100].
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }

    Sprite* getSprite() const { return sprite_; }
    // Bar type: the part of the sprite shown, in this node's space.
    Rect barRect() const;
    std::string describe() const override;

    ProgressTimer() = default;

  private:
    Sprite* sprite_ = nullptr;  // retained
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
