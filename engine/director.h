#pragma once
// The director: runs one scene at a time and drives every frame.
//
// One frame (mainLoop), 1/60 s of virtual time:
//   1. the main-thread queue is drained (host in-calls);
//   2. input queued since the last frame is handled: touches, then keys;
//   3. timers and actions run, event-exact (scheduler.h);
//   4. a scene change asked for during the frame takes place;
//   5. the autorelease pool is drained;
//   6. the profile flushes the frame asked for are done, in one write
//      (UserDefault::endFrame), so what the frame stored is on disk before
//      the next frame.
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/keypad.h"
#include "engine/touch.h"

namespace eng {

class Scene;
class TransitionScene;

class Director {
  public:
    using SceneObserver = std::function<void(Scene* scene)>;
    using EndObserver = std::function<void()>;

    static Director& instance();

    // Window size in pixels; nodes are laid out in pixels too.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return winSize_; }
    const Size& getWinSize() const { return winSize_; }
    const Size& getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // The first scene; enters at once.
    void runWithScene(Scene* scene);
    // The scene (or a transition carrying it) takes over at the end of this frame.
    void replaceScene(Scene* scene);
    // The running scene; a transition while one runs.
    Scene* getRunningScene() const { return running_; }
    bool isTransitionRunning() const;

    // Ends the application: the running scene exits at the end of the frame
    // and mainLoop() returns false from then on.
    void end();
    bool hasEnded() const { return ended_; }

    // While paused, input is still handled but timers, actions and scene
    // changes wait; they resume with the same time left.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // While stopped, frames only let virtual time pass: no queue, input,
    // timers or actions; timers resume with the same time left.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // How often a windowed back end calls mainLoop; virtual time is always
    // advanced by 1/60 s a frame.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // Runs one frame; false once the application has ended.
    bool mainLoop();
    std::uint64_t frameCount() const { return frames_; }

    // Input for the next frame. Touch coordinates are pixels from the bottom left.
    void queueTouch(TouchPhase phase, int id, const Vec2& location);
    void queueKey(Key key);

    // Called when a scene change is asked for (with the scene, not the transition).
    void addSceneObserver(SceneObserver observer) { sceneObservers_.push_back(std::move(observer)); }
    // Called when end() is called.
    void addEndObserver(EndObserver observer) { endObservers_.push_back(std::move(observer)); }

    TouchDispatcher& getTouchDispatcher() { return TouchDispatcher::instance(); }
    KeypadDispatcher& getKeypadDispatcher() { return KeypadDispatcher::instance(); }

    // Back to a fresh start (tests and back ends): no scene, no timers,
    // actions, handlers, input or observers; time 0.
    void reset();

  private:
    friend class TransitionScene;

    struct InputEvent {
        bool isKey;
        Key key;
        TouchPhase phase;
        int id;
        Vec2 location;
    };

    Director() = default;
    void handleInput();
    void handleTouch(const InputEvent& event);
    void switchScene();
    void transitionFinished(TransitionScene* transition, Scene* incoming);
    void tearDown();
    void notifyScene(Scene* scene);

    Size winSize_{800, 480};
    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;     // retained
    bool ended_ = false;
    bool tornDown_ = false;
    bool paused_ = false;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    std::uint64_t frames_ = 0;

    std::vector<InputEvent> input_;
    std::vector<Touch*> touches_;  // live touches by id, retained
    std::vector<int> ignoredTouches_;
    std::vector<SceneObserver> sceneObservers_;
    std::vector<EndObserver> endObservers_;
};

}  // namespace eng
