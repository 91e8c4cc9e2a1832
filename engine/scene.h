#pragma once
// Scenes, layers (touch and keypad handling) and the fade transition.
#include "engine/keypad.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace eng {

// The root of what the director runs; as large as the window.
class Scene : public Node {
  public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;
};

enum class TouchMode { AllAtOnce, OneByOne };

// A window-sized node that receives touches while touch-enabled and keys
// while keypad-enabled, as long as it is in the running scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
  public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers this layer: all-at-once as a standard handler, one-by-one as a
    // swallowing targeted handler, both at the layer's touch priority.
    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

  private:
    void reregisterTouch();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

// A new scene holding a new layer of type L; nullptr when the layer cannot be built.
template <class L>
Scene* sceneWith() {
    L* layer = L::create();
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

// A scene that stands in while it carries the director from one scene to the next.
class TransitionScene : public Scene {
  public:
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getDuration() const { return static_cast<float>(ticksToSeconds(duration_)); }
    // 0 when it begins, 1 when the incoming scene takes over.
    float getProgress() const;
    ~TransitionScene() override;

    // Called by the director when the transition becomes the running scene.
    void begin(Scene* outgoing);

  protected:
    bool initWithDuration(float seconds, Scene* incoming);
    // Called when the time is over: hands the director the incoming scene.
    void finish();

  private:
    Ticks duration_ = 0;
    Ticks start_ = 0;
    Scene* in_ = nullptr;   // retained
    Scene* out_ = nullptr;  // retained while the transition runs
};

// Fades the outgoing scene to a colour, then the incoming scene in. The
// incoming scene enters (its timers start) when the fade begins; the outgoing
// one exits when it ends.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float seconds, Scene* scene, const Color3B& color = colors::kBlack);
    const Color3B& getFadeColor() const { return color_; }

  private:
    Color3B color_;
};

}  // namespace eng
