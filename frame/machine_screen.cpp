/*
 * Moves the running light lamp by lamp to its stop, blinks there, and hands over to the derived
 * screen, which supplies the stop, the blinking sprite and what comes next. The run is a chain of
 * actions: stepAfter waits on the light, Jumpnext takes one step and either waits again or starts
 * the blinks. runLamp, runPhase and blinkCount carry the state from one call-back to the next. The
 * layout helpers pass their work to a MachineLayout made for each call, which shares the frame and
 * the failure flag.
 */
#include "frame/machine_screen.h"

#include "core/board.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "frame/popup_layer.h"
#include "frame/profile_keys.h"

namespace {

// Four blinks of 0.4 s hold the light on its stop for about 1.6 s.
constexpr float kBlinkSeconds = 0.4f;
constexpr int kStopBlinks = 4;

}  // namespace

// --- the running light ---

void MachineScreen::moveLight() {
    // Reads runLamp, so that must already hold the new lamp. Only the place changes here; the
    // light keeps its picture.
    const board::LampCentre centre = board::lampPosition(runLamp);
    light_->setPosition(frame_.at(static_cast<float>(centre.x), static_cast<float>(centre.d)));
}

eng::CallFuncN* MachineScreen::nextStep() {
    return eng::CallFuncN::create(this, &MachineScreen::Jumpnext);
}

void MachineScreen::stepAfter(float seconds) {
    // Scaling by 1 leaves the light as it is and only takes up the time. The wait belongs to the
    // light, so stopping the light's actions also ends the run.
    light_->runAction(eng::Sequence::create(eng::ScaleBy::create(seconds, 1.0f), nextStep()));
}

void MachineScreen::Jumpnext(eng::Node*) {
    playEffect("slot/m5.wav");
    // Advances runLamp and runPhase in place; the returned step tells whether to go on and how
    // long to wait.
    const board::RunStep step = board::stepRun(runLamp, runPhase, runStop());
    // Nothing is queued on this path, so the chain ends here without blinks or a call to
    // spriteBlinkFinished.
    if (step.halted) return;
    moveLight();
    // The light has already moved to the stop by now, which markStop relies on when the blinks
    // begin.
    if (step.stopped) {
        spriteMovetoBlink(stopBlinker());
        return;
    }
    stepAfter(step.wait);
}

// Calls itself from the end of each blink. The count goes up first, so it reads 1, 2 and 3 when
// another blink follows and 4 when the last one ends.
void MachineScreen::spriteMovetoBlink(eng::Node* node) {
    ++blinkCount;
    playEffect("slot/m1.ogg");
    markStop();
    node->runAction(eng::Sequence::create(eng::Blink::create(kBlinkSeconds, 1),
                                          eng::CallFuncN::create([this](eng::Node* blinking) {
                                              // Makes sure the sprite is visible between blinks
                                              // and after the last one.
                                              blinking->setVisible(true);
                                              if (blinkCount < kStopBlinks) {
                                                  spriteMovetoBlink(blinking);
                                              } else {
                                                  // Cleared before the hand-over, so that a run
                                                  // started from there counts its blinks from zero.
                                                  blinkCount = 0;
                                                  spriteBlinkFinished(blinking);
                                              }
                                          })));
}

void MachineScreen::playEffect(const std::string& path) const {
    // Read afresh for each sound, so a changed setting counts from the next one; sound is on until
    // a setting is stored.
    if (eng::UserDefault::instance().getBoolForKey(keys::isplay, true)) {
        eng::AudioEngine::instance().playEffect(path);
    }
}

// --- layout ---

eng::Sprite* MachineScreen::addSprite(eng::Node* parent, const std::string& path, float x, float top, int z,
                                      float fx, float fy) {
    return layout().sprite(parent, path, x, top, z, fx, fy);
}

// For a sprite the caller has made itself, such as one cut to a part of its picture; addSprite
// loads the whole picture from the path.
eng::Sprite* MachineScreen::placeSprite(eng::Node* parent, eng::Sprite* sprite, const std::string& path,
                                        float x, float top, int z, float fx, float fy) {
    return layout().place(parent, sprite, path, x, top, z, fx, fy);
}

eng::Sprite* MachineScreen::addStrip(float x, float top, float width, float fx, float fy) {
    return layout().strip(this, x, top, width, fx, fy);
}

eng::LabelAtlas* MachineScreen::addNumber(eng::Node* parent, const std::string& value, float x, float top,
                                          int z, float fx, float fy) {
    return layout().number(parent, value, x, top, z, fx, fy);
}

eng::LabelTTF* MachineScreen::addText(const std::string& value, float size, const eng::Color3B& color,
                                      float x, float top, int z, const eng::Vec2& anchor) {
    return addText(this, value, size, color, x, top, z, anchor);
}

eng::LabelTTF* MachineScreen::addText(eng::Node* parent, const std::string& value, float size,
                                      const eng::Color3B& color, float x, float top, int z,
                                      const eng::Vec2& anchor, const eng::Size& box) {
    return layout().text(parent, value, size, color, x, top, z, anchor, box);
}

PopupLayer* MachineScreen::addPopup(int z) {
    PopupLayer* popup = PopupLayer::create("slot/public/transparent.png");
    // Nothing has been added to the screen at this point, so a caller that gets null has nothing
    // to undo.
    if (!popup) return nullptr;
    addChild(popup, z);
    // A missing backdrop is told like any missing picture; the popup still works.
    addSprite(popup, "slot/public/bg_black.png", DesignFrame::kWidth / 2, DesignFrame::kHeight / 2, 0);
    return popup;
}

eng::MenuItem* MachineScreen::addButton(eng::Menu* menu, const char* normal, const char* pressed, int tag,
                                        float x, float top, float factor) {
    // All buttons lead to the one virtual menuCallback, where the sender's tag can tell them
    // apart. The lambda holds `this`, so the menu must not outlive the screen.
    return layout().button(
        menu, [this](eng::Ref* sender) { menuCallback(sender); }, normal, pressed, tag, x, top, factor);
}
