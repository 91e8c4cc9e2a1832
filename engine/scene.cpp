/*
 * Implements window-sized scenes and layers, and the timed hand-over between two scenes. A layer
 * keeps its input settings as fields and mirrors them in the dispatchers only while it is running.
 * A transition goes from begin(), which enters the incoming scene and starts a timer, to finish(),
 * which retires the outgoing scene and passes the incoming one to the director.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/director.h"

namespace eng {

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

// --- Layer ---

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::onEnter() {
    // Registered before the children enter: a menu inside this layer at the
    // same priority registers later and so is asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::instance().removeDelegate(this);
    if (keypadEnabled_) KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher.addStandardDelegate(this, touchPriority_);
    } else {
        dispatcher.addTargetedDelegate(this, touchPriority_, true);
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag changes; onEnter() registers later from it.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::instance().removeDelegate(this);
    }
}

void Layer::reregisterTouch() {
    if (!touchEnabled_ || !isRunning()) return;
    // Mode and priority are handed over at registration, so a change takes effect by removing and
    // adding again. This also puts the layer through registerWithTouchDispatcher(), which a
    // subclass may override.
    TouchDispatcher::instance().removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    reregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    reregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        KeypadDispatcher::instance().addDelegate(this);
    } else {
        KeypadDispatcher::instance().removeDelegate(this);
    }
}

// --- transitions ---

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    // Still set here if the transition goes away before finish() has run.
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    duration_ = secondsToTicks(seconds);
    in_ = incoming;
    in_->retain();
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration is answered here to avoid dividing by zero: 1 while running, 0 otherwise.
    if (!isRunning() || duration_ == 0) return isRunning() ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(now() - start_) / static_cast<float>(duration_), 0.0f, 1.0f);
}

void TransitionScene::begin(Scene* outgoing) {
    start_ = now();
    if (outgoing) {
        outgoing->retain();
        out_ = outgoing;
        // The outgoing scene is only told that it is leaving; its onExit() waits for finish(), so
        // both scenes are entered during the transition.
        out_->onExitTransitionDidStart();
    }
    // Touch events stay off until finish() turns them on again.
    TouchDispatcher::instance().setDispatchEvents(false);
    onEnter();
    in_->onEnter();
    scheduleOnce(
        "transition", [this](float) { finish(); }, getDuration());
}

void TransitionScene::finish() {
    if (out_) {
        out_->onExit();
        out_->cleanup();
        out_->release();
        // Cleared so that the destructor does not release the scene a second time.
        out_ = nullptr;
    }
    TouchDispatcher::instance().setDispatchEvents(true);
    in_->onEnterTransitionDidFinish();
    // Comes last, so nothing here uses this object after the director has taken over.
    Director::instance().transitionFinished(this, in_);
}

TransitionFade* TransitionFade::create(float seconds, Scene* scene, const Color3B& color) {
    return createWith(new TransitionFade(), [&](TransitionFade& fade) {
        if (!fade.initWithDuration(seconds, scene)) return false;
        fade.color_ = color;
        return true;
    });
}

}  // namespace eng
