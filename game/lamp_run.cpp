// The lamp run: the start press, the running light's laps and slowing
// approach, the four blinks on the stop lamp, and the bonus and jackpot runs.
#include <cstdlib>

#include "bridge/jnihost.h"
#include "core/board.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "frame/profile_keys.h"
#include "game/game.h"
#include "game/game_util.h"

namespace {

constexpr float kBlinkSeconds = 0.4f;
constexpr int kBlinks = 4;

}  // namespace

void Game::startPress() {
    apply(machine_->start());
}

void Game::startLight() {
    // A step still queued on the light has to go first, or two chains would both advance runLamp.
    light_->stopAllActions();
    light_->runAction(eng::CallFuncN::create(this, &Game::Jumpnext));
    highlight_->setVisible(false);
}

void Game::moveLight() {
    const board::LampCentre centre = board::lampPosition(runLamp);
    light_->setPosition(frame_.at(static_cast<float>(centre.x), static_cast<float>(centre.d)));
}

// Scaling by 1.0 changes nothing on screen and serves only as the delay before the next step.
void Game::stepAfter(float seconds) {
    // The wait is an action of the light itself, so the steps chain without a frame between them.
    light_->runAction(eng::Sequence::create(eng::ScaleBy::create(seconds, 1.0f),
                                            eng::CallFuncN::create(this, &Game::Jumpnext)));
}

// One step of the run. A stop hands over to the blinks and a halt queues nothing, so in both cases
// the chain ends here; otherwise the light moves and the step queues its own successor.
void Game::Jumpnext(eng::Node*) {
    playEffect("slot/m5.wav");
    const board::RunStep step = board::stepRun(runLamp, runPhase, machine_->stopLamp());
    if (step.stopped) {
        spriteMovetoBlink(light_);
        return;
    }
    if (step.halted) return;
    moveLight();
    stepAfter(step.wait);
}

void Game::spriteMovetoBlink(eng::Node*) {
    ++blinkCount;
    playEffect("slot/m1.ogg");
    highlight_->setPosition(light_->getPosition());
    highlight_->setVisible(true);
    highlight_->runAction(eng::Sequence::create(eng::Blink::create(kBlinkSeconds, 1),
                                                eng::CallFuncN::create([this](eng::Node* node) {
                                                    // Counts 1, 2 and 3 blink again. At 4 the counter
                                                    // returns to 0 before the stop is settled, because
                                                    // settling may start another run that ends in blinks
                                                    // of its own.
                                                    if (blinkCount < kBlinks) {
                                                        spriteMovetoBlink(node);
                                                    } else {
                                                        blinkCount = 0;
                                                        spriteBlinkFinished(node);
                                                    }
                                                })));
}

void Game::spriteBlinkFinished(eng::Node*) {
    apply(machine_->settle(jnihost::LoginSuccess));
}

void Game::startBonusRun() {
    highlight_->setVisible(false);
    playEffect("slot/m2.wav");
    light_->stopAllActions();
    light_->runAction(
        eng::Sequence::create(eng::Blink::create(1.0f, 3), eng::CallFuncN::create(this, &Game::Jumpnext)));
}
