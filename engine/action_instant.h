/*
 * Defines actions without duration: each has its effect in execute(), which the base class calls
 * once per run, on the first step. Objects come from create(), which hands them out through
 * autoreleased(), so whoever keeps one must retain it, as the groups do.
 */
#pragma once
// Actions that happen at once: call-backs and visibility changes.
#include <functional>

#include "engine/action.h"

namespace eng {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }
    // The object is captured as a plain pointer and not retained, so it must live until the action
    // can no longer run.
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method] { (object->*method)(); });
    }

  private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

    // May be empty; execute() then does nothing.
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn) {
        return autoreleased(new CallFuncN(std::move(fn)));
    }
    template <class T>
    static CallFuncN* create(T* object, void (T::*method)(Node*)) {
        return create([object, method](Node* node) { (object->*method)(node); });
    }

  private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;

    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
  public:
    static Show* create() { return autoreleased(new Show()); }
    // Defined in the .cpp because Hide is not declared yet here.
    FiniteTimeAction* reverse() const override;

  private:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create() { return autoreleased(new Hide()); }
    FiniteTimeAction* reverse() const override { return Show::create(); }

  private:
    void execute() override;
};

// Removes the node from its parent (stopping its actions and timers when `cleanup`).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true) { return autoreleased(new RemoveSelf(cleanup)); }

  private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;

    bool cleanup_;
};

}  // namespace eng
