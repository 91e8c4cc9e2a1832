#pragma once
// Actions: timed changes of a node. An action is stepped with the time
// elapsed since it started, in ticks, never backwards; the frame loop steps it
// exactly onto each of its boundaries (its end, the ends of the parts of a
// sequence), so call-backs run at their exact time (frame rule: scheduler.h).
#include <vector>

#include "engine/clock.h"
#include "engine/ref.h"
#include "engine/scheduler.h"  // kNever

namespace eng {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
  public:
    // Called at now() when the action starts (or restarts) on `target`.
    virtual void startWithTarget(Node* target);
    // Stops the action and its running parts; it does nothing further.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const = 0;
    // Advances to `elapsed` ticks since the start.
    virtual void stepTo(Ticks elapsed) = 0;
    // Elapsed ticks of the next boundary; kNever when there is none.
    virtual Ticks nextEvent() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    // Composite actions check this after every call into a part: a call-back
    // may have stopped (or restarted) the whole action.
    unsigned runId() const { return runId_; }
    bool stillRunning(unsigned id) const { return target_ && runId_ == id; }

    Node* target_ = nullptr;  // nullptr once stopped
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = kActionTagInvalid;
    unsigned runId_ = 0;
};

// An action with an end.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return static_cast<float>(ticksToSeconds(duration_)); }
    Ticks durationTicks() const { return duration_; }
    // The action undoing this one, or nullptr for actions without a reverse.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

  protected:
    explicit FiniteTimeAction(float seconds) : duration_(secondsToTicks(seconds)) {}
    explicit FiniteTimeAction(Ticks ticks) : duration_(ticks) {}

    Ticks duration_;
};

// A change spread over its duration: update() gets the progress 0..1.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override { return done_ ? kNever : duration_; }
    virtual void update(float progress) { (void)progress; }

  protected:
    using FiniteTimeAction::FiniteTimeAction;

    bool done_ = false;
};

// Happens at once when reached.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override { return done_ ? kNever : 0; }

  protected:
    ActionInstant() : FiniteTimeAction(Ticks{0}) {}
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

// The parts of a Sequence or a Spawn, retained while the group lives, and the
// ways to make one. nullptr entries are skipped, so the classic
// nullptr-terminated list works.
template <class Group>
class ActionGroup : public ActionInterval {
  public:
    template <class... A>
    static Group* create(FiniteTimeAction* first, A... rest) {
        return Group::create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Group* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return Group::create(std::vector<FiniteTimeAction*>{one, two});
    }
    ~ActionGroup() override {
        for (FiniteTimeAction* a : actions_) a->release();
    }

  protected:
    explicit ActionGroup(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(Ticks{0}) {
        actions_.reserve(actions.size());
        for (FiniteTimeAction* a : actions) {
            if (!a) continue;
            a->retain();
            actions_.push_back(a);
        }
    }

    std::vector<FiniteTimeAction*> actions_;  // retained
};

// Parts one after the other; a part starts exactly when the one before ends.
class Sequence : public ActionGroup<Sequence> {
  public:
    using ActionGroup::create;
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override;
    FiniteTimeAction* reverse() const override;

  private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    std::vector<Ticks> offsets_;  // start of each part
    std::size_t current_ = 0;
};

// Parts side by side, all started together; ends with the longest.
class Spawn : public ActionGroup<Spawn> {
  public:
    using ActionGroup::create;
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override;
    FiniteTimeAction* reverse() const override;

  private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
};

// The inner action `times` times in a row, each run restarted on the target.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override;
    FiniteTimeAction* reverse() const override;

  private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* inner_;  // retained
    unsigned times_;
    unsigned count_ = 0;
};

// The inner action again and again until stopped. An inner action that takes
// no time runs once a frame.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void stepTo(Ticks elapsed) override;
    Ticks nextEvent() const override;

  private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* inner_;  // retained
    Ticks cycleStart_ = 0;
    Ticks lastInstant_ = -1;  // elapsed at the last run of a timeless inner action
};

}  // namespace eng
