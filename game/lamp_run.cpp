// The lamp run: the start press, where the light stops and what marks the
// stop, and the bonus and jackpot runs. The light's steps and its four blinks
// are the machine screens' (frame/machine_screen.h).
#include "bridge/jnihost.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/sprite.h"
#include "game/game.h"

void Game::startPress() {
    apply(machine_->start());
}

void Game::startLight() {
    light_->stopAllActions();
    light_->runAction(nextStep());
    highlight_->setVisible(false);
}

int Game::runStop() const {
    return machine_->stopLamp();
}

eng::Sprite* Game::stopBlinker() {
    return highlight_;
}

void Game::markStop() {
    highlight_->setPosition(light_->getPosition());
    highlight_->setVisible(true);
}

void Game::spriteBlinkFinished(eng::Node*) {
    apply(machine_->settle(jnihost::LoginSuccess));
}

void Game::startBonusRun() {
    highlight_->setVisible(false);
    playEffect("slot/m2.wav");
    light_->stopAllActions();
    light_->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 3), nextStep()));
}
