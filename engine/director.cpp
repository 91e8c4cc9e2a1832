/*
 * Owns the running scene and the one waiting to follow it, and drives each frame in a fixed order.
 * Input is queued between frames and handled near the start of the next one; timers and actions
 * run after it, and a requested scene change comes last. end() only sets a flag and tells
 * observers, and mainLoop() does the tear-down, so a scene is not destroyed beneath its own call
 * to end(). The director holds a reference to both scenes and to each live touch.
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/action_manager.h"
#include "engine/main_queue.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/store.h"

namespace eng {

Director& Director::instance() {
    static Director director;
    return director;
}

void Director::setFrameSize(float width, float height) {
    winSize_ = Size(width, height);
}

void Director::notifyScene(Scene* scene) {
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    // Observers get the scene a transition carries, not the transition.
    Scene* shown = transition ? transition->getInScene() : scene;
    // A copy: an observer may add observers.
    const std::vector<SceneObserver> observers = sceneObservers_;
    for (const SceneObserver& observer : observers) observer(shown);
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_ || ended_) return;
    notifyScene(scene);
    scene->retain();
    running_ = scene;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        // There is no outgoing scene to hand over here.
        transition->begin(nullptr);
    } else {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) return;
    if (!running_) return runWithScene(scene);
    notifyScene(scene);
    // Retained before the old request is released, so asking for the same scene twice cannot free
    // it in between.
    scene->retain();
    if (next_) next_->release();  // the last request of a frame wins
    next_ = scene;
}

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionScene*>(running_) != nullptr;
}

void Director::switchScene() {
    // A request made during a transition stays in next_ until the transition has finished.
    if (!next_ || isTransitionRunning()) return;
    Scene* incoming = std::exchange(next_, nullptr);
    Scene* outgoing = running_;
    running_ = incoming;  // takes over the reference
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming)) {
        // Runs before the release, while the director's reference still keeps the outgoing scene
        // alive.
        transition->begin(outgoing);  // the outgoing scene exits when it ends
        outgoing->release();
        return;
    }
    // The outgoing scene leaves completely before the incoming one enters, though running_ already
    // names the incoming one.
    outgoing->onExitTransitionDidStart();
    outgoing->onExit();
    outgoing->cleanup();
    outgoing->release();
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition, Scene* incoming) {
    // Ignores a transition that is no longer the running scene.
    if (running_ != transition) return;
    // Taken before the transition is released, since the transition may hold the last other
    // reference.
    incoming->retain();
    running_ = incoming;
    transition->onExit();
    transition->cleanup();
    transition->release();
}

void Director::end() {
    if (ended_) return;
    // Set before the observers run, so a nested end() returns at once.
    ended_ = true;
    const std::vector<EndObserver> observers = endObservers_;
    for (const EndObserver& observer : observers) observer();
}

void Director::tearDown() {
    tornDown_ = true;
    if (next_) {
        // The waiting scene was never entered, so it is released without onExit().
        next_->release();
        next_ = nullptr;
    }
    if (Scene* scene = std::exchange(running_, nullptr)) {
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& location) {
    input_.push_back({false, Key::Back, phase, id, location});
}

void Director::queueKey(Key key) {
    input_.push_back({true, key, TouchPhase::Began, 0, {}});
}

void Director::handleTouch(const InputEvent& event) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](Touch* t) { return t->getID() == event.id; });
    const bool ignored =
        std::find(ignoredTouches_.begin(), ignoredTouches_.end(), event.id) != ignoredTouches_.end();
    if (event.phase == TouchPhase::Began) {
        if (it != touches_.end() || ignored) return;  // already down
        // A touch that starts while touches are off stays ignored to its end.
        if (!TouchDispatcher::instance().isDispatchEvents()) {
            ignoredTouches_.push_back(event.id);
            return;
        }
        auto* touch = new Touch(event.id, event.location);
        // The list takes over the reference from new and gives it up when the touch ends.
        touches_.push_back(touch);
        TouchDispatcher::instance().dispatch(TouchPhase::Began, {touch});
        return;
    }
    if (ignored) {
        // Once the ignored touch has ended, its id can start a normal touch.
        if (event.phase != TouchPhase::Moved) std::erase(ignoredTouches_, event.id);
        return;
    }
    if (it == touches_.end()) return;  // never went down
    // Keeps the touch alive for the dispatch below, after the list has dropped it.
    RefPtr<Touch> touch(*it);
    touch->moveTo(event.location);
    if (event.phase != TouchPhase::Moved) {
        touches_.erase(it);
        touch->release();
    }
    TouchDispatcher::instance().dispatch(event.phase, {touch.get()});
}

void Director::handleInput() {
    std::vector<InputEvent> events;
    // Input queued by a handler lands in the emptied list and waits for the next frame.
    events.swap(input_);
    for (const InputEvent& event : events) {
        if (ended_) return;
        if (!event.isKey) {
            handleTouch(event);
        } else if (!isTransitionRunning()) {
            // Keys that arrive during a transition are dropped, not kept for later; touches still
            // go through.
            KeypadDispatcher::instance().dispatch(event.key);
        }
    }
}

bool Director::mainLoop() {
    if (ended_) {
        if (!tornDown_) tearDown();
        return false;
    }
    ++frames_;
    // One frame is 60000 / 60 = 1000 ticks.
    const Ticks frameEnd = now() + kTicksPerFrame;
    if (!animating_) {
        // Nothing the game sees moves; timers keep their time left.
        Scheduler::instance().shift(kTicksPerFrame);
        setNow(frameEnd);
        // Input that came in while stopped is discarded, so it does not burst out on restart.
        input_.clear();
        return true;
    }
    // Every flush the frame asks for is one write at its end.
    UserDefault::beginFrame();
    MainThreadQueue::instance().drain();
    handleInput();
    if (paused_) {
        // Timers move by the same amount as the clock, so their time left does not change.
        Scheduler::instance().shift(kTicksPerFrame);
        setNow(frameEnd);
    } else {
        Scheduler::instance().runFrame(frameEnd);
        if (!ended_) switchScene();
    }
    // Covers an end() called during this frame; tornDown_ keeps the next call from tearing down
    // again.
    if (ended_) tearDown();
    // Drained after the scene change or tear-down, so objects autoreleased there go in the same
    // frame.
    AutoreleasePool::instance().drain();
    // On disk before the next frame (or the end of the application).
    UserDefault::endFrame();
    return !ended_;
}

void Director::reset() {
    tearDown();
    // Cleared only after tearDown(), which sets it.
    tornDown_ = false;
    ended_ = false;
    paused_ = false;
    animating_ = true;
    frames_ = 0;
    input_.clear();
    // Touches still down hold the list's reference, which must be given up before the list is
    // cleared.
    for (Touch* t : touches_) t->release();
    touches_.clear();
    ignoredTouches_.clear();
    sceneObservers_.clear();
    endObservers_.clear();
    Scheduler::instance().reset();
    TouchDispatcher::instance().removeAllDelegates();
    TouchDispatcher::instance().setDispatchEvents(true);
    KeypadDispatcher::instance().removeAllDelegates();
    AutoreleasePool::instance().drain();
    setNow(0);
    winSize_ = Size(800, 480);
}

}  // namespace eng
