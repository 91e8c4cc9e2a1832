#pragma once
// Particle effects: an emitter node with gravity-mode particles, and the
// presets the scenes use (flower, snow, falling stars). The simulation is a
// few numbers per particle, so headless runs keep it; randomness comes from
// the engine's own generator, never from lrand48.
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

struct Texture;

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

class ParticleSystem : public Node {
  public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSameAsStart = -1;  // end size equal to the start size

    static ParticleSystem* createWithTotalParticles(int total);
    bool initWithTotalParticles(int total);

    // Emitting stops after `duration` seconds (kDurationInfinity: never);
    // live particles still run out their life.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setTotalParticles(int total) { total_ = total; }
    int getTotalParticles() const { return total_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }

    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    void setAngle(float degrees) { angle_ = degrees; }  // 90 is up
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setPosVar(const Vec2& var) { posVar_ = var; }
    const Vec2& getPosVar() const { return posVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    void setEndSize(float size) { endSize_ = size; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }

    // Held by the texture cache; a missing picture leaves the effect untextured.
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_; }

    // When set, the emitter leaves its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    bool isActive() const { return active_; }
    void stopSystem();   // no more particles; the live ones run out
    void resetSystem();  // start over: no particles, emitting again
    int getParticleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vec2 position;  // in the emitter's space
        Vec2 velocity;
        float life = 0;  // seconds left
        float size = 0;
        float sizeDelta = 0;  // per second
        Color4F color;
        Color4F colorDelta;  // per second
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string describe() const override;

    ParticleSystem() = default;

  private:
    void emit();

    int total_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    Vec2 gravity_;
    Vec2 posVar_;
    float startSize_ = 10, startSizeVar_ = 0;
    float endSize_ = kSameAsStart;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0};
    Texture* texture_ = nullptr;

    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
};

// Presets (our own parameters). Each emits for ever until a duration is set.
// Petals thrown out in every direction from the emitter.
class ParticleFlower : public ParticleSystem {
  public:
    static ParticleFlower* create();
    bool init() override;
};

// Flakes drifting down from a line as wide as the emitter's spread.
class ParticleSnow : public ParticleSystem {
  public:
    static ParticleSnow* create();
    bool init() override;
};

// A quick shower: bigger, faster flakes falling straight down.
class ParticleFallingStars : public ParticleSystem {
  public:
    static ParticleFallingStars* create();
    bool init() override;
};

}  // namespace eng
