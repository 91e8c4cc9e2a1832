/*
 * Declares the actions that drive position, scale, rotation, skew, visibility, colour, opacity,
 * camera and progress. Start values taken from a node are read anew in startWithTarget(), so one
 * object can run again, but on one node at a time, since target_ and the start values are single
 * fields. Actions with a relative change build their reverse by negating or inverting it. MoveTo,
 * ScaleTo and the like aim at a fixed value and return nullptr from reverse(), because the value
 * to go back to is known only once they run.
 */
#pragma once
// Actions that change a node over a duration (seconds).
#include <cstdint>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {

// What progress actions drive (bar-type progress timers implement it).
class ProgressTarget {
  public:
    // Found by dynamic_cast from Node, so a class must derive from both Node and ProgressTarget to
    // be driven.
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// Inherits the empty update(): its only effect is the time it takes up, for example in a Sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float seconds) { return autoreleased(new DelayTime(seconds)); }
    // A pause of the same length, so that a Sequence holding it can be reversed and keeps its
    // timing.
    FiniteTimeAction* reverse() const override { return create(getDuration()); }

  private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

// Moves by a delta from where the node stands at the start. Each update sets start_ + delta_ * t,
// so position changes made by others meanwhile are overwritten.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float seconds, const Vec2& delta) {
        return autoreleased(new MoveBy(seconds, delta));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(getDuration(), -delta_); }

  protected:
    MoveBy(float seconds, const Vec2& delta) : ActionInterval(seconds), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
};

// Reuses MoveBy's update(): only the delta is found differently, as end_ less the start.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float seconds, const Vec2& position) {
        return autoreleased(new MoveTo(seconds, position));
    }
    void startWithTarget(Node* target) override;
    // Needed because the inherited reverse() would give a MoveBy with a delta that depends on the
    // last start.
    FiniteTimeAction* reverse() const override { return nullptr; }

  private:
    MoveTo(float seconds, const Vec2& position) : MoveBy(seconds, {}), end_(position) {}

    Vec2 end_;
};

// `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, unsigned jumps) {
        return autoreleased(new JumpBy(seconds, delta, height, jumps));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Negates the way but keeps the height, so the way back arcs to the same side.
    FiniteTimeAction* reverse() const override { return create(getDuration(), -delta_, height_, jumps_); }

  protected:
    JumpBy(float seconds, const Vec2& delta, float height, unsigned jumps)
        : ActionInterval(seconds), delta_(delta), height_(height), jumps_(jumps) {}

    Vec2 delta_;
    float height_;
    // With 0 the phase stays 0 and the node moves in a straight line.
    unsigned jumps_;
    Vec2 start_;
};

// A JumpBy whose delta is found at the start, from end_ and the node's position.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float seconds, const Vec2& position, float height, unsigned jumps) {
        return autoreleased(new JumpTo(seconds, position, height, jumps));
    }
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override { return nullptr; }

  private:
    JumpTo(float seconds, const Vec2& position, float height, unsigned jumps)
        : JumpBy(seconds, {}, height, jumps), end_(position) {}

    Vec2 end_;
};

// Scales to absolute values, each axis on its own. It does not override reverse(), so it gives
// nullptr.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float sx, float sy) {
        return autoreleased(new ScaleTo(seconds, sx, sy));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float seconds, float sx, float sy) : ActionInterval(seconds), endX_(sx), endY_(sy) {}

    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float seconds, float factor) { return create(seconds, factor, factor); }
    static ScaleBy* create(float seconds, float fx, float fy) {
        return autoreleased(new ScaleBy(seconds, fx, fy));
    }
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;

  private:
    ScaleBy(float seconds, float fx, float fy) : ScaleTo(seconds, 0, 0), factorX_(fx), factorY_(fy) {}

    // Kept apart from endX_ and endY_ so that a second run multiplies the scale found then: with
    // factor 2, 1 to 2, then 2 to 4.
    float factorX_, factorY_;
};

// Degrees clockwise; RotateTo turns the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float seconds, float degrees) {
        return autoreleased(new RotateTo(seconds, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(float seconds, float degrees) : ActionInterval(seconds), end_(degrees) {}

    float end_;
    float start_ = 0;
    // Between -180 and 180; exactly half a turn keeps its sign.
    float delta_ = 0;
};

// Turns by the full angle, without reducing it: 720 makes two turns.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float seconds, float degrees) {
        return autoreleased(new RotateBy(seconds, degrees));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(getDuration(), -delta_); }

  private:
    RotateBy(float seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}

    float delta_;
    float start_ = 0;
};

// Adds to the skew found at the start; SkewTo shares update() and sets the deltas itself.
class SkewBy : public ActionInterval {
  public:
    static SkewBy* create(float seconds, float dx, float dy) {
        return autoreleased(new SkewBy(seconds, dx, dy));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(getDuration(), -deltaX_, -deltaY_); }

  protected:
    SkewBy(float seconds, float dx, float dy) : ActionInterval(seconds), deltaX_(dx), deltaY_(dy) {}

    float deltaX_, deltaY_;
    float startX_ = 0, startY_ = 0;
};

class SkewTo : public SkewBy {
  public:
    static SkewTo* create(float seconds, float sx, float sy) {
        return autoreleased(new SkewTo(seconds, sx, sy));
    }
    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override { return nullptr; }

  private:
    SkewTo(float seconds, float sx, float sy) : SkewBy(seconds, 0, 0), endX_(sx), endY_(sy) {}

    float endX_, endY_;
};

// `times` hide-show cycles; the node's visibility is restored when it ends.
class Blink : public ActionInterval {
  public:
    static Blink* create(float seconds, unsigned times) { return autoreleased(new Blink(seconds, times)); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The same blinking again: there is no direction to turn round.
    FiniteTimeAction* reverse() const override { return create(getDuration(), times_); }

  private:
    Blink(float seconds, unsigned times) : ActionInterval(seconds), times_(times) {}

    // 0 makes update() leave the visibility alone.
    unsigned times_;
    // Read at each start and put back by stop(), so a node hidden before is hidden again.
    bool originalVisible_ = true;
};

// Blends each channel on its own from the node's colour at the start to to_.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return autoreleased(new TintTo(seconds, Color3B(r, g, b)));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo(float seconds, const Color3B& to) : ActionInterval(seconds), to_(to) {}

    Color3B to_;
    Color3B from_;
};

// Adds (dr, dg, db) to the colour the node has when it starts.
class TintBy : public ActionInterval {
  public:
    static TintBy* create(float seconds, int dr, int dg, int db) {
        return autoreleased(new TintBy(seconds, dr, dg, db));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(getDuration(), -dr_, -dg_, -db_); }

  private:
    TintBy(float seconds, int dr, int dg, int db) : ActionInterval(seconds), dr_(dr), dg_(dg), db_(db) {}

    // Plain int, so that channels can go down as well as up; the sum is limited to 0..255 in
    // update().
    int dr_, dg_, db_;
    Color3B from_;
};

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float seconds, std::uint8_t opacity) {
        return autoreleased(new FadeTo(seconds, opacity));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float seconds, std::uint8_t opacity) : ActionInterval(seconds), to_(opacity) {}

    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

// Fades to 255 from the current opacity, not from 0: a fully opaque node shows no change.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds) { return autoreleased(new FadeIn(seconds)); }
    FiniteTimeAction* reverse() const override;

  private:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds) { return autoreleased(new FadeOut(seconds)); }
    // Ends at 255, whatever opacity the node had before the fade.
    FiniteTimeAction* reverse() const override { return FadeIn::create(getDuration()); }

  private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

// Turns the node's camera (Node::Orbit): radius, z angle and x angle, each
// from a start by a delta, in degrees.
class OrbitCamera : public ActionInterval {
  public:
    // Arguments come in pairs of start and delta, and are regrouped below into two Node::Orbit
    // values, each in the order radius, angleZ, angleX.
    static OrbitCamera* create(float seconds, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX) {
        return autoreleased(
            new OrbitCamera(seconds, {radius, angleZ, angleX}, {deltaRadius, deltaAngleZ, deltaAngleX}));
    }
    void update(float t) override;

  private:
    OrbitCamera(float seconds, const Node::Orbit& from, const Node::Orbit& delta)
        : ActionInterval(seconds), from_(from), delta_(delta) {}

    // Given by create() and not read from the node, which is why there is no startWithTarget()
    // here.
    Node::Orbit from_;
    Node::Orbit delta_;
};

// Drives a ProgressTarget node; on other nodes it only takes its time.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage) {
        return autoreleased(new ProgressFromTo(seconds, fromPercentage, toPercentage));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return create(getDuration(), to_, from_); }

  protected:
    ProgressFromTo(float seconds, float from, float to) : ActionInterval(seconds), from_(from), to_(to) {}

    float from_;
    float to_;
    // The target under its other type, not owned; nullptr for other nodes. Found anew at each
    // start.
    ProgressTarget* progress_ = nullptr;
};

// From the target's percentage at the start.
class ProgressTo : public ProgressFromTo {
  public:
    static ProgressTo* create(float seconds, float percentage) {
        return autoreleased(new ProgressTo(seconds, percentage));
    }
    void startWithTarget(Node* target) override;
    // from_ holds the node's percentage only after a start, so there is no fixed value to go back
    // to.
    FiniteTimeAction* reverse() const override { return nullptr; }

  private:
    ProgressTo(float seconds, float percentage) : ProgressFromTo(seconds, 0, percentage) {}
};

}  // namespace eng
