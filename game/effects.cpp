// The win effects: big-win and level-up popups, coins flying into the
// balance, diamonds flying into theirs, the winning lights and particles.
#include <cstdio>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/label.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "frame/celebration.h"
#include "frame/popup_layer.h"
#include "game/game.h"
#include "game/game_util.h"

namespace {

// Coin flights: first stop x reached in tt0 seconds, then three jumps to pp1 of height pp2.
constexpr float pp0[10] = {400, 380, 440, 390, 430, 350, 460, 410, 370, 450};
// Entry k of these tables belongs to coin k. The shortest time here, 0.1 s, decides when the first
// coin is home: 0.1 + 1 + 0.8 = 1.9 s. The balance ticks set up in coinflash have to be over by
// then.
constexpr float tt0[10] = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.25f, 0.2f, 0.15f, 0.15f, 0.15f};
constexpr float pp1[10] = {300, 280, 340, 290, 330, 450, 560, 540, 470, 550};
constexpr float pp2[10] = {100, 80, 70, 90, 110, 50, 130, 60, 120, 150};
// Diamond flights, the same way.
constexpr float dp0[4] = {375, 325, 425, 475};
constexpr float dt0[4] = {0.1f, 0.3f, 0.2f, 0.05f};
constexpr float dp1[4] = {325, 375, 475, 425};
constexpr float dp2[4] = {100, 150, 70, 130};

constexpr const char* kSparkle = "slot/public/stars.png";
constexpr int kCoinTicks = 9;

// One coin's or diamond's way: down to its first stop (design x, height from
// the bottom), three bounces in 1 s, then 0.8 s into its display.
struct Flight {
    // The time is used as it stands; the four distances are design units, which fly scales to the
    // screen.
    float seconds;
    float firstX, firstHeight;
    float bounceX, bounceHeight;
};

// The display point comes already in screen coordinates, unlike the values in Flight. The landed
// action is last in the sequence, so it runs only after w.seconds + 1.8 s.
eng::Action* fly(const DesignFrame& f, const Flight& w, eng::Vec2 display, eng::FiniteTimeAction* landed) {
    return eng::Sequence::create(
        eng::MoveTo::create(w.seconds, eng::Vec2(w.firstX * f.sx, w.firstHeight * f.sy)),
        eng::JumpTo::create(1.0f, eng::Vec2(w.bounceX * f.sx, 50 * f.sy), w.bounceHeight * f.sy, 3),
        eng::MoveTo::create(0.8f, display), landed);
}

}  // namespace

// The pictures the effects show only once a round pays: read with the scene,
// so the paying frame does not read them (and a renderer can have them ready).
void Game::loadEffectPictures() {
    static const char* const pictures[] = {
        "slot/game/lights_winning.png", "slot/game/lights_winning2.png", "slot/public/super_big_plist.png",
        "slot/public/effect_lvup.png",  "slot/public/jinbi.png",         kSparkle,
        "slot/game/diamond_1.png",      "slot/game/diamond_2.png",       "slot/game/diamond_3.png",
        "slot/game/diamond_4.png",
    };
    for (const char* picture : pictures) eng::TextureCache::instance().addImage(picture);
}

// --- particles ---

void Game::flowerEffect() {
    eng::ParticleSystem* flower = eng::ParticleFlower::create();
    flower->setTexture(eng::TextureCache::instance().addImage(kSparkle));
    flower->setDuration(1.0f);
    // The flower takes itself off the scene when it is done, so no pointer to it is kept.
    flower->setAutoRemoveOnFinish(true);
    flower->setPosition(frame_.W - 310 * frame_.sx, frame_.H / 2);
    addChild(flower, 5);
}

void Game::snowEffects() {
    // Shares of the real screen width, so they need no design scale.
    for (float x : {0.3f, 0.7f}) {
        eng::ParticleSystem* snow = eng::ParticleSnow::create();
        snow->setTexture(eng::TextureCache::instance().addImage(kSparkle));
        snow->setDuration(2.0f);
        snow->setAutoRemoveOnFinish(true);
        snow->setPosition(frame_.W * x, frame_.H);
        addChild(snow, 5);
    }
}

// --- big win and level-up ---

void Game::winflash(int kind) {
    // The sound depends on the popup: when celebrate reports failure, the effect stays silent too.
    if (celebrate(this, frame_,
                  kind == 0 ? "slot/public/super_big_plist.png" : "slot/public/effect_lvup.png")) {
        playEffect(kind == 0 ? "slot/zhuanfanla.ogg" : "slot/levelupmusic.mp3");
    }
}

// --- coins into the balance ---

void Game::coinflash(std::int64_t amount) {
    playEffect("slot/wincoin.mp3");
    // Whole division drops the remainder: 100 coins give a step of 11, and nine ticks land 99. The
    // ticks alone may fall short of the amount; stopCoinFlash then ends the flight in the model.
    coinStep_ = amount / kCoinTicks;
    const eng::Vec2 start(frame_.W / 2, frame_.H + 25 * frame_.sy);
    for (int k = 0; k < 10; ++k) {
        eng::Sprite* coin = eng::Sprite::create("slot/public/jinbi.png");
        if (!coin) continue;
        coin->setPosition(start);
        frame_.fit(coin, 0.75f);
        addChild(coin, 2);
        coins_.push_back(coin);
        coin->runAction(fly(frame_, {tt0[k], pp0[k], 100, pp1[k], pp2[k]}, frame_.at(40, 99),
                            eng::CallFuncN::create(this, &Game::coinflashback)));
    }
    // One tick after 1.3 s and eight repeats 0.05 s apart put the last at about 1.7 s, ahead of
    // the first coin's arrival at 1.9 s, which cancels the timer.
    schedule(&Game::PlusNumber, 0.05f, kCoinTicks - 1, 1.3f);
}

void Game::PlusNumber(float) {
    // The order matters: the model takes the step, syncShared copies its balance into
    // mygoldnumber, and showCoins draws that text.
    machine_->landCoins(coinStep_);
    syncShared();
    showCoins();
}

void Game::coinflashback(eng::Node*) {
    if (coins_.empty()) return;  // the first coin home settles the flight
    stopCoinFlash();
    winLabel_->setString("0");
}

void Game::clearCoinPictures() {
    unschedule(&Game::PlusNumber);
    for (eng::Sprite* coin : coins_) {
        coin->stopAllActions();
        coin->removeFromParent();
    }
    coins_.clear();
}

void Game::stopCoinFlash() {
    clearCoinPictures();
    // Asked before endFlight, which may change the answer. The back key and the scene's exit also
    // come through here, often with nothing in flight, and then the label is left alone.
    const bool flying = machine_->coinsInFlight() != 0;
    machine_->endFlight();
    syncShared();
    if (flying) showCoins();
}

// --- diamonds into theirs ---

void Game::diamondflash() {
    // Clears diamonds left from an earlier flight, so the list holds one flight at a time.
    diamondflashback(nullptr);
    playEffect("slot/wincoin.mp3");
    for (int k = 0; k < 4; ++k) {
        char path[32];
        std::snprintf(path, sizeof path, "slot/game/diamond_%d.png", k + 1);
        eng::Sprite* diamond = eng::Sprite::create(path);
        if (!diamond) continue;
        // The diamonds start in a column above the screen, 40, 50, 60 and 70 design units over its
        // top edge.
        diamond->setPosition(frame_.W / 2,
                             frame_.H + 40 * frame_.sy + 10.0f * static_cast<float>(k) * frame_.sy);
        frame_.fit(diamond);
        addChild(diamond, 2);
        diamonds_.push_back(diamond);
        diamond->runAction(fly(frame_, {dt0[k], dp0[k], 150, dp1[k], dp2[k]}, frame_.at(42, 140),
                               eng::CallFuncN::create(this, &Game::diamondflashback)));
    }
}

void Game::diamondflashback(eng::Node*) {
    // The first diamond home takes all four away, and stopping their actions keeps the others from
    // calling back. The balance is not touched here.
    for (eng::Sprite* diamond : diamonds_) {
        diamond->stopAllActions();
        diamond->removeFromParent();
    }
    diamonds_.clear();
}

// --- winning lights ---

void Game::winningLights() {
    // Removes a pair still blinking before its pointers are overwritten.
    lights_winningcallback(nullptr);
    for (int i = 0; i < 2; ++i) {
        winningLights_[i] =
            addSprite(this, i == 0 ? "slot/game/lights_winning.png" : "slot/game/lights_winning2.png", 502.5f,
                      193.5f, 1);
    }
    lightBlinks_ = 0;
    TwoBlink(nullptr);
}

void Game::TwoBlink(eng::Node*) {
    ++lightBlinks_;
    // Odd counts blink the first picture, even counts the second.
    eng::Sprite* light = winningLights_[lightBlinks_ % 2 == 1 ? 0 : 1];
    // Each blink starts the next until the count reaches 16: eight per picture, 16 x 0.15 = 2.4 s
    // in all.
    auto* next = lightBlinks_ < 16 ? eng::CallFuncN::create(this, &Game::TwoBlink)
                                   : eng::CallFuncN::create(this, &Game::lights_winningcallback);
    light->runAction(eng::Sequence::create(eng::Blink::create(0.15f, 1), next));
}

void Game::lights_winningcallback(eng::Node*) {
    // Taken by reference so that the null below lands in the array and a repeated call finds
    // nothing to remove.
    for (eng::Sprite*& light : winningLights_) {
        if (!light) continue;
        light->stopAllActions();
        light->removeFromParent();
        light = nullptr;
    }
}
