/*
 * Steps a ParticleEmitter by hand in frames of a sixtieth of a second and checks births, ageing,
 * movement and deaths. Each test starts from steadyConfig(), often with a few fields changed, then
 * calls start() and lets runFrames() advance the time. The frame counts decide which particles
 * should exist at each check, and comparisons with a particle's own age avoid depending on the
 * exact moment of its birth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Clock.h"
#include "platform/display/ParticleEmitter.h"

namespace zt {
namespace {

// Ten particles a second, each living exactly one second, born at (0, 0).
ParticleConfig steadyConfig() {
    // The birth rate follows as maxParticles / lifespan, here 10 / 1. Fields left at their
    // defaults matter too: the tests count on no variance in position or lifespan.
    ParticleConfig c;
    c.maxParticles = 10;
    c.lifespan = 1;
    c.startSize = 10;
    c.endSize = 10;
    c.speed = 0;
    return c;
}

void runFrames(ParticleEmitter& e, int frames) {
    for (int i = 0; i < frames; ++i) e.advanceTime(kFrameSeconds);
}

TEST(ParticleEmitter, ParticlesAreBornAgeAndDie) {
    ParticleEmitter e(steadyConfig());
    EXPECT_EQ(e.numParticles(), 0u);
    e.start();
    EXPECT_TRUE(e.isEmitting());
    runFrames(e, 30);  // half a second at ten a second
    // One particle of slack, as the count depends on where births fall within the frames.
    EXPECT_NEAR(static_cast<double>(e.numParticles()), 5.0, 1.0);
    for (auto& p : e.particles()) {
        EXPECT_GT(p.age, 0.0f);
        EXPECT_LE(p.age, 0.5f + 1e-4f);
    }
    runFrames(e, 60);
    EXPECT_EQ(e.numParticles(), 10u);  // capped by maxParticles
    for (auto& p : e.particles()) EXPECT_LT(p.age, p.lifespan);

    e.stop();
    EXPECT_FALSE(e.isEmitting());
    EXPECT_EQ(e.numParticles(), 10u);  // the living finish their lives
    runFrames(e, 30);
    EXPECT_GT(e.numParticles(), 0u);
    EXPECT_LT(e.numParticles(), 10u);
    // One frame more than the 60 that make up a lifespan, so rounding in the summed ages cannot
    // leave the youngest alive.
    runFrames(e, 31);
    EXPECT_EQ(e.numParticles(), 0u);
}

TEST(ParticleEmitter, EmitsOnlyForTheGivenDuration) {
    ParticleEmitter e(steadyConfig());
    e.start(0.5);
    // Half a second is 30 frames: emission must still run after 29 and end with the 30th.
    runFrames(e, 29);
    EXPECT_TRUE(e.isEmitting());
    runFrames(e, 1);
    EXPECT_FALSE(e.isEmitting());
    const auto born = e.numParticles();
    EXPECT_NEAR(static_cast<double>(born), 5.0, 1.0);
    // After 60 frames in all even the oldest particle is still expected to live, so a changed
    // count would mean a late birth.
    runFrames(e, 30);
    EXPECT_EQ(e.numParticles(), born);  // no births after the duration
    runFrames(e, 31);
    EXPECT_EQ(e.numParticles(), 0u);
}

TEST(ParticleEmitter, StartWithoutTimeUsesTheConfiguredDuration) {
    ParticleConfig c = steadyConfig();
    c.duration = 0.25f;
    ParticleEmitter e(c);
    e.start();
    runFrames(e, 15);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_GT(e.numParticles(), 0u);
}

TEST(ParticleEmitter, ClearDropsEveryParticleAtOnceAndKeepsEmitting) {
    ParticleEmitter e(steadyConfig());
    e.start();
    runFrames(e, 60);
    ASSERT_GT(e.numParticles(), 0u);
    e.clear();
    EXPECT_EQ(e.numParticles(), 0u);
    EXPECT_TRUE(e.isEmitting());
    runFrames(e, 12);
    EXPECT_GT(e.numParticles(), 0u);
}

TEST(ParticleEmitter, RunTimeChangesApplyToParticlesBornAfterwards) {
    ParticleEmitter e(steadyConfig());
    e.start();
    runFrames(e, 30);
    const auto before = e.numParticles();
    e.setStartSize(40);
    e.setEndSize(40);
    e.setEmitterPosition(200, 100);
    // 42 frames in all are 0.7 s, short of a lifespan, so the earlier particles are all still
    // there to be counted as small.
    runFrames(e, 12);
    int big = 0, small = 0;
    for (auto& p : e.particles()) {
        // Start and end size are equal, so the size stays constant through life and tells which
        // settings a particle was born with.
        if (std::fabs(p.size - 40) < 1e-3f) {
            ++big;
            EXPECT_FLOAT_EQ(p.x, 200);
            EXPECT_FLOAT_EQ(p.y, 100);
        } else {
            EXPECT_NEAR(p.size, 10, 1e-3f);
            EXPECT_FLOAT_EQ(p.x, 0);
            ++small;
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(small), before);
    EXPECT_GE(big, 1);
}

TEST(ParticleEmitter, LifespanAndSpeedChangesTakeEffect) {
    ParticleEmitter e(steadyConfig());
    e.setLifespan(2);
    EXPECT_DOUBLE_EQ(e.emissionRate(), 5.0);  // ten alive over two seconds
    e.setSpeed(60);
    e.setSpeedVariance(0);
    e.start();
    runFrames(e, 60);
    ASSERT_FALSE(e.particles().empty());
    for (auto& p : e.particles()) {
        EXPECT_LT(p.lifespan, 2.0f + 1e-4f);
        EXPECT_GT(p.lifespan, 2.0f - 1e-4f);
        // Angle 0: moving right at 60 points a second since birth.
        EXPECT_NEAR(p.x, 60 * p.age, 1e-2f);
    }
}

TEST(ParticleEmitter, SizeAndColourMoveFromStartToEndOverALife) {
    ParticleConfig c = steadyConfig();
    c.startSize = 20;
    c.endSize = 0;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    ParticleEmitter e(c);
    // An emission one frame long yields a single particle: births are 0.1 s apart, and the first
    // comes in the first frame.
    e.start(kFrameSeconds);
    runFrames(e, 1);
    ASSERT_EQ(e.numParticles(), 1u);
    runFrames(e, 29);
    const Particle& p = e.particles().front();
    // After 30 frames t is about 0.5, so the size should be near 10 and the colour near (0.5, 0,
    // 0.5, 0.5).
    const float t = p.age / p.lifespan;
    EXPECT_NEAR(p.size, 20 * (1 - t), 1e-3f);
    EXPECT_NEAR(p.color.r, 1 - t, 1e-3f);
    EXPECT_NEAR(p.color.b, t, 1e-3f);
    EXPECT_NEAR(p.color.a, 1 - t, 1e-3f);
}

TEST(ParticleEmitter, GravityAcceleratesParticles) {
    ParticleConfig c = steadyConfig();
    c.gravityY = 100;
    ParticleEmitter e(c);
    e.start(kFrameSeconds);
    runFrames(e, 31);
    ASSERT_EQ(e.numParticles(), 1u);
    const Particle& p = e.particles().front();
    // Speed grows by 100 a second, so at age 0.5 it is 50. Half a step at that speed is 50 / 120,
    // about 0.42, which is why the position below is allowed 0.6.
    EXPECT_NEAR(p.velocityY, 100 * p.age, 1e-2f);
    // Stepped integration runs ahead of the exact curve by about half a step.
    EXPECT_NEAR(p.y, 0.5f * 100 * p.age * p.age, 0.6f);
}

TEST(ParticleEmitter, RadialParticlesCircleInFromTheMaximumRadius) {
    ParticleConfig c = steadyConfig();
    c.emitterType = ParticleConfig::EmitterType::RADIAL;
    c.emitterX = 50;
    c.emitterY = 50;
    c.maxRadius = 40;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    ParticleEmitter e(c);
    e.start(kFrameSeconds);
    runFrames(e, 1);
    ASSERT_EQ(e.numParticles(), 1u);
    auto radius = [](const Particle& p) { return std::hypot(p.x - 50, p.y - 50); };
    // One frame may already have taken up to 40 / 60, about 0.67, off the radius.
    EXPECT_NEAR(radius(e.particles()[0]), 40, 1.0f);
    runFrames(e, 30);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(radius(p), 40 * (1 - p.age), 0.05f);
    // 90 degrees a second are pi / 2 radians, so emitRotation is kept in radians.
    EXPECT_NEAR(p.emitRotation, p.age * 3.14159265f / 2, 1e-3f);
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameRun) {
    ParticleConfig c = steadyConfig();
    c.emitterXVariance = 100;
    c.speed = 30;
    c.angleVariance = 180;
    ParticleEmitter a(c), b(c);
    // Both are seeded before start(), so that the random draws of the births come from the same
    // sequence.
    a.seed(42);
    b.seed(42);
    a.start();
    b.start();
    runFrames(a, 40);
    runFrames(b, 40);
    ASSERT_EQ(a.numParticles(), b.numParticles());
    for (std::size_t i = 0; i < a.numParticles(); ++i) {
        EXPECT_FLOAT_EQ(a.particles()[i].x, b.particles()[i].x);
        EXPECT_FLOAT_EQ(a.particles()[i].y, b.particles()[i].y);
    }
}

TEST(ParticleEmitter, DegenerateSettingsNeitherHangNorGrowWithoutBound) {
    ParticleConfig c = steadyConfig();
    c.maxParticles = ParticleConfig::kMaxParticlesLimit;
    c.lifespan = 1e-6f;  // an absurd birth rate
    ParticleEmitter e(c);
    e.start();
    runFrames(e, 3);
    EXPECT_LE(e.numParticles(), static_cast<std::size_t>(c.maxParticles));

    ParticleEmitter none(steadyConfig());
    none.setLifespan(0);  // nothing can live: nothing is born
    none.start();
    runFrames(none, 10);
    EXPECT_EQ(none.numParticles(), 0u);

    ParticleEmitter odd(steadyConfig());
    odd.start();
    // A normal first frame would bring a birth, so zero particles shows that negative and NaN
    // times are ignored.
    odd.advanceTime(-1);
    odd.advanceTime(std::nan(""));
    EXPECT_EQ(odd.numParticles(), 0u);
}

}  // namespace
}  // namespace zt
