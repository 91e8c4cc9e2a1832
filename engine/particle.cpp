/*
 * Simulates an emitter whose particles are plain values in one vector. Each update turns elapsed
 * time into new particles, then ages and moves all of them, and finally drops the dead ones.
 * Emission and simulation are separate: a stopped system goes on updating until its last particle
 * is gone, and only then may it leave its parent. The presets at the end only choose parameters
 * for this shared machinery.
 */
#include "engine/particle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "engine/texture.h"

namespace eng {
namespace {

// Random variation and the per-second colour steps can both push a channel outside 0 to 1.
Color4F clampColor(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    return createWith(new ParticleSystem(),
                      [&](ParticleSystem& system) { return system.initWithTotalParticles(total); });
}

bool ParticleSystem::initWithTotalParticles(int total) {
    // The qualified call matters: the presets override init() and call this method from it, so a
    // virtual call would recurse without end.
    if (!Node::init() || total <= 0) return false;
    total_ = total;
    particles_.reserve(static_cast<std::size_t>(total));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Ticking only while in the running scene: a timer would retain an emitter
// that never joins a scene, and with it everything it holds.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Without the timer the particles freeze where they are, and they carry on if the node enters
    // a scene again.
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::emit() {
    Random& rng = effectsRandom();
    Particle p;
    p.life = std::max(0.0f, rng.spread(life_, lifeVar_));
    p.position = Vec2(rng.spread(0, posVar_.x), rng.spread(0, posVar_.y));
    const float radians = rng.spread(angle_, angleVar_) * std::numbers::pi_v<float> / 180;
    const float speed = rng.spread(speed_, speedVar_);
    // An angle of 90 with speed 90 gives a velocity of about (0, 90), straight up.
    p.velocity = Vec2(std::cos(radians) * speed, std::sin(radians) * speed);
    p.size = std::max(0.0f, rng.spread(startSize_, startSizeVar_));
    const float endSize = endSize_ == kSameAsStart ? p.size : std::max(0.0f, endSize_);
    p.color = clampColor(
        {rng.spread(startColor_.r, startColorVar_.r), rng.spread(startColor_.g, startColorVar_.g),
         rng.spread(startColor_.b, startColorVar_.b), rng.spread(startColor_.a, startColorVar_.a)});
    if (p.life > 0) {
        // Steps are spread over the whole life: size 28 shrinking to 6 in 3 seconds changes by
        // about -7.33 per second. The guard avoids dividing by zero; a particle born with no life
        // is erased in the same update.
        p.sizeDelta = (endSize - p.size) / p.life;
        p.colorDelta = {(endColor_.r - p.color.r) / p.life, (endColor_.g - p.color.g) / p.life,
                        (endColor_.b - p.color.b) / p.life, (endColor_.a - p.color.a) / p.life};
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        emitCounter_ += dt;
        const float interval = 1.0f / emissionRate_;
        // The remainder carries over between frames. At 200/3 per second the interval is 0.015, so
        // a frame of 1/60 s emits one particle and keeps about 0.0017 s.
        while (emitCounter_ >= interval && getParticleCount() < total_) {
            emit();
            emitCounter_ -= interval;
        }
        // A full system does not bank emissions for later.
        if (getParticleCount() >= total_) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    }

    // Particles emitted above also age by the full dt. Velocity changes before position: with
    // gravity -8, speed -60 and dt 0.5, velocity becomes -64 and the particle moves by -32.
    for (Particle& p : particles_) {
        p.life -= dt;
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.color = clampColor({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                              p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Keep this node alive until the frame's pool drain: it is still inside its own update.
        retain();
        autorelease();
        // Must stay the last step: under a running parent it calls onExit, which unschedules the
        // timer now executing.
        removeFromParent();
    }
}

std::string ParticleSystem::describe() const {
    return texture_ ? texture_->path : std::string();
}

ParticleFlower* ParticleFlower::create() {
    return createWithInit<ParticleFlower>();
}

bool ParticleFlower::init() {
    if (!initWithTotalParticles(200)) return false;
    setLife(3);
    setLifeVar(0.8f);
    // Rate times life is 200, so the flower hovers around its particle limit.
    setEmissionRate(200 / 3.0f);
    setSpeed(90);
    setSpeedVar(20);
    setAngle(90);
    setAngleVar(180);
    setStartSize(28);
    setStartSizeVar(8);
    setEndSize(6);
    setStartColor({0.9f, 0.6f, 0.7f, 1});
    setStartColorVar({0.1f, 0.3f, 0.3f, 0});
    setEndColor({1, 1, 1, 0});
    return true;
}

ParticleSnow* ParticleSnow::create() {
    return createWithInit<ParticleSnow>();
}

bool ParticleSnow::init() {
    if (!initWithTotalParticles(300)) return false;
    setLife(4);
    setLifeVar(1);
    // About 30 * 4 = 120 flakes live at once, well below the limit of 300.
    setEmissionRate(30);
    setSpeed(60);
    setSpeedVar(20);
    setAngle(-90);
    setAngleVar(8);
    setGravity(Vec2(0, -8));
    setPosVar(Vec2(400, 0));
    setStartSize(12);
    setStartSizeVar(6);
    setStartColor({1, 1, 1, 1});
    // Alpha varies around 1, and clampColor cuts off whatever goes above it.
    setStartColorVar({0, 0, 0, 0.2f});
    setEndColor({1, 1, 1, 0});
    return true;
}

ParticleFallingStars* ParticleFallingStars::create() {
    return createWithInit<ParticleFallingStars>();
}

bool ParticleFallingStars::init() {
    if (!initWithTotalParticles(150)) return false;
    setLife(2.5f);
    setLifeVar(0.5f);
    setEmissionRate(60);
    setSpeed(200);
    setSpeedVar(40);
    setAngle(-90);
    setAngleVar(12);
    // Over a life of 2.5 seconds this adds 150 to the falling speed, taking a typical star from
    // 200 to 350.
    setGravity(Vec2(0, -60));
    setPosVar(Vec2(300, 0));
    setStartSize(24);
    setStartSizeVar(8);
    setStartColor({1, 0.95f, 0.6f, 1});
    setStartColorVar({0, 0.05f, 0.3f, 0});
    // Stars end at alpha 0.2, so they vanish while still faintly visible instead of fading out
    // completely.
    setEndColor({1, 1, 1, 0.2f});
    return true;
}

}  // namespace eng
