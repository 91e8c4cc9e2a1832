#pragma once
// What the two machine screens (the single-player machine and banker mode)
// share as layers: the layout helpers in the design frame, where a missing
// picture fails the set-up, and the running light's glue: its steps toward
// the stop lamp and the four blinks on it. Each screen says where the light
// stops, which sprite blinks and what follows the blinks.
#include <string>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "frame/design.h"
#include "frame/machine_layout.h"

class PopupLayer;
namespace eng {
class CallFuncN;
}  // namespace eng

class MachineScreen : public eng::Layer {
  public:
    // The menu buttons' call-back.
    virtual void menuCallback(eng::Ref* sender) = 0;

    // --- the running light ---
    // One step toward the stop lamp, called back after each step's wait.
    void Jumpnext(eng::Node* node);
    // One of the four blinks on the stop; `node` is the sprite that blinks.
    void spriteMovetoBlink(eng::Node* node);
    // The four blinks are over.
    virtual void spriteBlinkFinished(eng::Node* node) = 0;

    int runLamp = 0;
    int runPhase = 0;
    int blinkCount = 0;

  protected:
    // `who` names the screen in the log line of a missing picture.
    explicit MachineScreen(const char* who) : who_(who) {}

    // Where the light stops this run.
    virtual int runStop() const = 0;
    // The sprite that blinks on the stop lamp.
    virtual eng::Sprite* stopBlinker() = 0;
    // Before each blink: what marks the stop goes to the light.
    virtual void markStop() = 0;
    // The light goes to runLamp.
    virtual void moveLight();
    // The next step after `seconds`: a wait of the light itself, so the steps
    // chain without a frame between them.
    void stepAfter(float seconds);
    // The call-back of the light's next step, to end an action with.
    eng::CallFuncN* nextStep();
    // A sound effect, when sound is on.
    void playEffect(const std::string& path) const;

    // --- layout: a failed creation marks the set-up failed ---
    MachineLayout layout() { return MachineLayout(frame_, layoutFailed_, who_); }
    eng::Sprite* addSprite(eng::Node* parent, const std::string& path, float x, float top, int z,
                           float fx = 1, float fy = 1);
    eng::Sprite* placeSprite(eng::Node* parent, eng::Sprite* sprite, const std::string& path, float x,
                             float top, int z, float fx = 1, float fy = 1);
    // The number strip behind a display on this layer, `width` pixels of it.
    eng::Sprite* addStrip(float x, float top, float width = 288, float fx = 0.5f, float fy = 0.5f);
    eng::LabelAtlas* addNumber(eng::Node* parent, const std::string& text, float x, float top, int z,
                               float fx = 0.5f, float fy = 0.5f);
    eng::LabelTTF* addText(const std::string& text, float size, const eng::Color3B& color, float x, float top,
                           int z, const eng::Vec2& anchor);
    eng::LabelTTF* addText(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color,
                           float x, float top, int z, const eng::Vec2& anchor = {0.5f, 0.5f},
                           const eng::Size& box = {});
    // A popup over the screen at z with the black backdrop; nullptr when it cannot be made.
    PopupLayer* addPopup(int z);
    eng::MenuItem* addButton(eng::Menu* menu, const char* normal, const char* pressed, int tag, float x,
                             float top, float factor = 1);

    DesignFrame frame_;
    bool layoutFailed_ = false;
    eng::Sprite* light_ = nullptr;  // the running light

  private:
    const char* who_;
};
