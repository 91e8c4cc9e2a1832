/*
 * Particle effects are stepped by hand in fixed frames here, with no scene or director involved.
 * The tests follow an effect from emission through the end of its duration to the death of its
 * last particle, and check that it draws nothing from the C library's random sequence. The last
 * test covers eng::Random, the seeded generator.
 */
#include "engine/particle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/random.h"
#include "engine/ref.h"

namespace {

using eng::ParticleSystem;
using eng::RefPtr;

constexpr float kFrame = 1.0f / 60;

void run(ParticleSystem* system, float seconds) {
    // The time is summed in floats, so the number of frames can be off by one; the tests leave a
    // margin around the moments they care about.
    for (float t = 0; t < seconds; t += kFrame) system->update(kFrame);
}

std::vector<long> draws(int n) {
    std::vector<long> out;
    for (int i = 0; i < n; ++i) out.push_back(lrand48());
    return out;
}

// The same seed is drawn from twice, the second time with effects running between draws 3 and 4. A
// single lrand48 call inside an effect would shift the later draws and the sequences would differ.
TEST(ParticleTest, EffectsLeaveTheGameRandomSequenceAlone) {
    srand48(20260101);
    const std::vector<long> untouched = draws(6);

    srand48(20260101);
    std::vector<long> seen = draws(3);
    RefPtr<ParticleSystem> flower = eng::ParticleFlower::create();
    RefPtr<ParticleSystem> snow = eng::ParticleSnow::create();
    RefPtr<ParticleSystem> stars = eng::ParticleFallingStars::create();
    for (ParticleSystem* s : {flower.get(), snow.get(), stars.get()}) run(s, 2);
    // Without live particles the comparison below would prove nothing.
    ASSERT_GT(flower->getParticleCount(), 0);
    for (long v : draws(3)) seen.push_back(v);
    EXPECT_EQ(seen, untouched);
}

TEST(ParticleTest, DurationEndsEmissionAndParticlesRunOut) {
    RefPtr<ParticleSystem> flower = eng::ParticleFlower::create();
    flower->setDuration(3);
    flower->setSpeed(200);
    run(flower, 1);
    const int early = flower->getParticleCount();
    EXPECT_GT(early, 0);
    EXPECT_LE(early, flower->getTotalParticles());
    // Now 3.1 seconds in, just past the duration of 3.
    run(flower, 2.1f);
    EXPECT_FALSE(flower->isActive());
    run(flower, flower->getLife() + 1.5f);  // the longest life is life + lifeVar
    EXPECT_EQ(flower->getParticleCount(), 0);
}

TEST(ParticleTest, NeverMoreThanTheTotal) {
    // At 1000 particles a second and a life of 100 seconds nothing dies during the run, so only
    // the total of 10 can hold the count down.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithTotalParticles(10);
    system->setLife(100);
    system->setEmissionRate(1000);
    run(system, 1);
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST(ParticleTest, AutoRemoveLeavesTheParentWhenDone) {
    RefPtr<eng::Node> parent = eng::Node::create();
    auto* shower = eng::ParticleFallingStars::create();
    shower->setDuration(0.5f);
    shower->setAutoRemoveOnFinish(true);
    parent->addChild(shower, 5);
    // Keeps the shower alive once the parent lets go of it; the checks after the removal still
    // read it.
    RefPtr<ParticleSystem> watch = shower;
    run(shower, 0.6f);
    EXPECT_EQ(shower->getParent(), parent.get());  // stopped, but particles still fall
    run(shower, 5);
    EXPECT_EQ(shower->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(ParticleTest, StartParametersShapeNewParticles) {
    RefPtr<ParticleSystem> shower = eng::ParticleFallingStars::create();
    shower->setStartSize(20);
    shower->setStartSizeVar(0);
    shower->setStartColor({1, 0, 0, 1});
    shower->setStartColorVar({0, 0, 0, 0});
    // One short step, so the first particle is still close to its start values; with the variances
    // at zero, the small tolerances only have to cover that step.
    shower->update(0.1f);
    ASSERT_GT(shower->getParticleCount(), 0);
    const ParticleSystem::Particle& p = shower->particles().front();
    EXPECT_NEAR(p.size, 20, 0.5f);
    EXPECT_LT(p.velocity.y, 0);  // falling
    EXPECT_GT(p.color.r, 0.9f);
    EXPECT_LT(p.color.g, 0.1f);
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random a(42), b(42), c(43);
    std::vector<std::uint32_t> va, vb, vc;
    for (int i = 0; i < 8; ++i) {
        va.push_back(a.next());
        vb.push_back(b.next());
        vc.push_back(c.next());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    for (int i = 0; i < 1000; ++i) {
        // The range is half open: 0 may come up, 1 may not.
        const float u = a.uniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

}  // namespace
