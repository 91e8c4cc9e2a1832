// The run: the running light's laps and slowing approach to the server's
// stop, the blinks on the stop, and the lucky specials with their walks,
// blinking groups and prize shows.
#include <algorithm>
#include <cstdlib>

#include "core/board.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/clock.h"
#include "engine/particle.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "fight/fight.h"

namespace {

// Highest lamp index; the lucky walk goes from here back to 0.
constexpr int kLastLamp = board::kLampCount - 1;
// Seconds the walking light rests on a lamp outside the lucky group; on a lamp of the group it
// rests for kGroupWait, ten times as long.
constexpr float kWalkWait = 0.05f;
constexpr float kGroupWait = 0.5f;
constexpr const char* kSparkle = "slot/public/stars.png";

// Null for a lamp without a sound of its own, 9, 14 and 20 among them, so the caller tests the
// result before playing it.
const char* stopSound(int lamp) {
    switch (lamp) {
        case 0:
        case 11:
            return "slot/Y102.ogg";
        case 1:
        case 12:
        case 21:
            return "slot/Y104.ogg";
        case 2:
        case 5:
        case 16:
            return "slot/Y103.ogg";
        case 3:
        case 4:
            return "slot/Y108.ogg";
        case 6:
        case 10:
        case 19:
            return "slot/Y101.ogg";
        case 7:
        case 8:
            return "slot/Y105.ogg";
        case 13:
        case 15:
            return "slot/Y107.ogg";
        case 17:
        case 18:
            return "slot/Y106.ogg";
        default:
            return nullptr;
    }
}

}  // namespace

// Puts a hidden picture of each lamp on the ring, for the lucky walk to reveal, then adds the two
// moving lights. The result reads layoutFailed_, which the layout helpers share, so a picture that
// failed earlier in the set-up makes this false too.
bool Fight::Lightinit() {
    for (int lamp = 0; lamp < board::kLampCount; ++lamp) {
        const char* picture = board::kLamps[lamp].picture;
        const board::LampCentre centre = board::lampPosition(lamp);
        ringLamps_[lamp] = placeSprite(this, eng::Sprite::create(picture, eng::Rect(0, 0, 118, 118)), picture,
                                       static_cast<float>(centre.x), static_cast<float>(centre.d), 5);
        ringLamps_[lamp]->setVisible(false);
    }
    const char* first = board::kLamps[0].picture;
    light_ = placeSprite(this, eng::Sprite::create(first, eng::Rect(0, 0, 118, 118)), first, 264, 52, 5);
    walkLight_ = placeSprite(this, eng::Sprite::create(first, eng::Rect(0, 0, 118, 118)), first, 264, 52, 5);
    walkLight_->setVisible(false);
    // Both lights were made with lamp 0's picture, so the run state has to begin at lamp 0 as
    // well.
    runLamp = 0;
    runPhase = 0;
    return !layoutFailed_;
}

// Each lamp has its own picture, so the light changes picture as it moves. If the texture cannot
// be had, the light keeps its former picture but still goes to the lamp.
void Fight::moveTo(eng::Sprite* light, int lamp) {
    if (eng::Texture* texture = eng::TextureCache::instance().addImage(board::kLamps[lamp].picture)) {
        light->setTexture(texture);
        light->setTextureRect(eng::Rect(0, 0, 118, 118));
    }
    const board::LampCentre centre = board::lampPosition(lamp);
    light->setPosition(frame_.at(static_cast<float>(centre.x), static_cast<float>(centre.d)));
}

void Fight::moveLight() {
    moveTo(light_, runLamp);
}

void Fight::markStop() {
    walkLight_->setPosition(light_->getPosition());
}

void Fight::showRunMask(bool on) {
    mask_->setVisible(on);
}

// Starts a run with the outcome already settled: the result is worked out and stopLamp fixed
// before the first step, so the light only acts out what is known. From here Jumpnext drives the
// light, and Results follows once the blinks, and any lucky show, are over.
void Fight::working() {
    setButtonEnabled(false);
    setButtonDown(true);
    showRunMask(true);
    srand48(static_cast<long>(eng::wallTime()));

    // The random side is drawn only when the stop needs one; otherwise the short circuit leaves
    // oddDraw false.
    const bool oddDraw = table_->stopNeedsSide() && lrand48() % 2 == 1;
    const banker::Events settlement = JiSuanResult(oddDraw);
    stopLamp = table_->stop().lamp;

    spinning = true;
    // Must come before stepAfter: the pending step is itself an action of the light, so stopping
    // the actions afterwards would cancel the run.
    light_->stopAllActions();
    stepAfter(1.0f);
    walkLight_->setVisible(false);
    playEffect("slot/slot_start.ogg");
    playEffect("slot/wrc_add_voice_0.ogg");

    // Waits out the same second as the light's first step, then blinks once a second for 4 s;
    // spriteBlinkFinished cuts this off if it is still going.
    jackpot_->stopAllActions();
    jackpot_->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::Blink::create(4.0f, 4),
                                              eng::Show::create()));

    apply(settlement);
    BroadTrue = false;
}

void Fight::starShowers() {
    struct Shower {
        float size;
        eng::Color4F colour;
    };
    // A red and a green shower fall together from the top centre. No pointer to them is kept, so
    // the three-second duration and the automatic removal are what clear them away.
    for (const Shower& s : {Shower{20, {1, 0, 0, 1}}, Shower{30, {0, 1, 0, 1}}}) {
        eng::ParticleSystem* shower = eng::ParticleSnow::create();
        shower->setTexture(eng::TextureCache::instance().addImage(kSparkle));
        shower->setDuration(3.0f);
        shower->setSpeed(200);
        shower->setStartSize(s.size);
        shower->setStartColor(s.colour);
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(frame_.W / 2, frame_.H);
        addChild(shower, 5);
    }
}

void Fight::flowerAt(float x, float top) {
    eng::ParticleSystem* flower = eng::ParticleFlower::create();
    flower->setTexture(eng::TextureCache::instance().addImage(kSparkle));
    flower->setDuration(3.0f);
    flower->setSpeed(200);
    flower->setAutoRemoveOnFinish(true);
    flower->setPosition(frame_.at(x, top));
    addChild(flower, 5);
}

// Called when the four blinks on the stop are over. A plain stop goes to Results at once; a
// special takes the longer path through Lucky, Luckynext, blinkGroup, lightblinkfinish and
// luckyshow, which calls Results at its end.
void Fight::spriteBlinkFinished(eng::Node*) {
    spinning = false;
    showRunMask(false);
    jackpot_->stopAllActions();
    jackpot_->setVisible(false);
    if ((stopLamp == 3 || stopLamp == 4) && table_->roundWin() > 0) starShowers();
    if (!board::isSpecialLamp(stopLamp) || table_->stop().special == 0) {
        // A plain stop, or a lucky lamp the server sent without a special: straight to the results.
        if (const char* sound = stopSound(stopLamp)) playEffect(sound);
        Results();
        return;
    }
    showRunMask(true);
    jackpot_->setVisible(true);
    flowerAt(490, 240);
    // Lucky hangs on the end of this blink, so stopping the light's actions here would leave the
    // special without its walk and results. Show makes sure the light is visible after the last
    // blink.
    light_->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 10), eng::Show::create(),
                                            eng::CallFuncN::create(this, &Fight::Lucky)));
    walkLight_->setVisible(false);
    jackpot_->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 10), eng::Show::create()));
    playEffect("slot/m2.wav");
}

// Remembers the stop in walkStart_, which picks the group and marks a full lap, so it must stay
// unchanged until blinkGroup has used it. The walking light starts as a copy of the resting one.
void Fight::Lucky(eng::Node*) {
    walkStart_ = runLamp;
    const char* picture = board::kLamps[walkStart_].picture;
    if (eng::Texture* texture = eng::TextureCache::instance().addImage(picture)) {
        walkLight_->setTexture(texture);
        walkLight_->setTextureRect(eng::Rect(0, 0, 118, 118));
    }
    walkLight_->setPosition(light_->getPosition());
    walkLight_->setVisible(true);
    walkLight_->runAction(eng::Sequence::create(eng::ScaleBy::create(kWalkWait, 1.0f),
                                                eng::CallFuncN::create(this, &Fight::Luckynext)));
}

void Fight::Luckynext(eng::Node*) {
    playEffect("slot/m5.wav");
    runLamp = runLamp >= kLastLamp ? 0 : runLamp + 1;
    moveTo(walkLight_, runLamp);
    // The order of the list matters, as its last entry ends the walk. With a group of 5 and 9 and
    // a start at 3, lamp 4 passes in 0.05 s, 5 lights up and holds for 0.5 s, 6 to 8 pass, and 9
    // ends it.
    const std::vector<int>& lamps = banker::walkLamps(table_->stop().special, walkStart_);
    const auto at = std::find(lamps.begin(), lamps.end(), runLamp);
    if (at != lamps.end() && at + 1 != lamps.end()) {
        ringLamps_[runLamp]->setVisible(true);
        playEffect("slot/m4.wav");
        playEffect("slot/m2.wav");
    } else if (at != lamps.end() || lamps.empty() || runLamp == walkStart_) {
        // The last lamp of the group (a walk without one ends where it began).
        walkLight_->setVisible(false);
        ringLamps_[runLamp]->setVisible(true);
        // The walk used runLamp as its counter while light_ stayed on the stop; putting it back
        // makes the next run step from where the light really is.
        runLamp = walkStart_;
        playEffect("slot/m4.wav");
        blinkGroup();
        return;
    }
    // Scaling by 1 changes nothing on screen and serves as the wait before the next step.
    walkLight_->runAction(
        eng::Sequence::create(eng::ScaleBy::create(at != lamps.end() ? kGroupWait : kWalkWait, 1.0f),
                              eng::CallFuncN::create(this, &Fight::Luckynext)));
}

void Fight::blinkGroup() {
    const std::vector<int>& lamps = banker::walkLamps(table_->stop().special, walkStart_);
    for (std::size_t k = 0; k < lamps.size(); ++k) {
        eng::Sprite* lamp = ringLamps_[lamps[k]];
        if (k + 1 < lamps.size()) {
            lamp->runAction(eng::Sequence::create(eng::Blink::create(2.0f, 10), eng::Show::create()));
        } else {
            // Only the last lamp carries the call-back. All blink for the same 2 s, so
            // lightblinkfinish runs once for the whole group.
            lamp->runAction(eng::Sequence::create(eng::Blink::create(2.0f, 10), eng::Show::create(),
                                                  eng::CallFuncN::create(this, &Fight::lightblinkfinish)));
        }
    }
    // One sound per blink: ten blinks in 2 s are 0.2 s apart.
    schedule(&Fight::LightblinkEffect, 0.2f, 9);
}

void Fight::LightblinkEffect(float) {
    playEffect("slot/m1.ogg");
}

void Fight::lightblinkfinish(eng::Node*) {
    unschedule(&Fight::LightblinkEffect);
    const banker::Special* special = banker::special(table_->stop().special);
    // An unknown special has no pictures or sound to show, so the run goes straight to its
    // clean-up and results.
    if (!special) {
        luckyshow(nullptr);
        return;
    }
    playEffect("slot/main_fiev.mp3");
    playEffect(special->sound);
    const float sx = frame_.sx, sy = frame_.sy;
    // ScaleTo sets an absolute scale, so the screen's stretch is multiplied in: with sx at 1.5 the
    // width swings between 1.95 and 1.2. Each call builds fresh actions for one sprite, four of
    // 0.6 s, or 2.4 s before `end` runs.
    auto pulses = [sx, sy](eng::FiniteTimeAction* end) {
        return eng::Sequence::create({eng::ScaleTo::create(0.6f, 1.3f * sx, 1.3f * sy),
                                      eng::ScaleTo::create(0.6f, 0.8f * sx, 0.8f * sy),
                                      eng::ScaleTo::create(0.6f, 1.3f * sx, 1.3f * sy),
                                      eng::ScaleTo::create(0.6f, 0.8f * sx, 0.8f * sy), end});
    };
    eng::Sprite* prize = addSprite(this, special->prizePicture, 506, 190, 5);
    prize->runAction(pulses(eng::RemoveSelf::create()));
    eng::Sprite* name = addSprite(this, special->namePicture, 506, 190, 5);
    // The name's sequence, as long as the prize's, carries the run on; luckyshow receives this
    // sprite and removes it, while the prize removes itself.
    name->runAction(pulses(eng::CallFuncN::create(this, &Fight::luckyshow)));
}

// `node` is the name sprite, or null when there was no prize show. The ring lamps are stopped and
// hidden here so that none stays lit into the next run.
void Fight::luckyshow(eng::Node* node) {
    if (node) node->removeFromParent();
    for (eng::Sprite* lamp : ringLamps_) {
        lamp->stopAllActions();
        lamp->setVisible(false);
    }
    showRunMask(false);
    jackpot_->setVisible(false);
    Results();
}
