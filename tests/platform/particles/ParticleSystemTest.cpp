/*
 * Drives a ParticleSystem, the display object around an emitter, and checks its drawing, its place
 * on the frame clock and its events. Time comes from advanceTime() called directly or from a Stage
 * that holds the system. Pictures are drawn into a small software canvas and read back pixel by
 * pixel, so particle sizes and positions decide which pixels should be lit.
 */
#include <gtest/gtest.h>

#include "../effects/SoftwareCanvas.h"
#include "platform/display/ParticleSystem.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace zt {
namespace {

// Forty births a second, spread up to 40 to each side of (50, 50); white throughout life, so a
// covered pixel differs from black.
ParticleConfig burstConfig() {
    ParticleConfig c;
    c.maxParticles = 40;
    c.lifespan = 1;
    c.startSize = 6;
    c.endSize = 6;
    c.emitterX = 50;
    c.emitterY = 50;
    c.emitterXVariance = 40;
    c.emitterYVariance = 40;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 1};
    return c;
}

Texture::Ptr whiteTexture() { return Texture::fromPixels(test::solidPixels(4, 4, 0xFFFFFF), 4, 4); }

TEST(ParticleSystem, DrawsEveryParticleInOneBatch) {
    test::SoftwareCanvas canvas(100, 100);
    ParticleSystem ps(burstConfig(), whiteTexture());
    ps.seed(7);
    ps.start();
    for (int i = 0; i < 60; ++i) ps.advanceTime(kFrameSeconds);
    ASSERT_GT(ps.numParticles(), 20u);
    // Reset first so that only the draw below is counted.
    canvas.renderer->resetDrawCalls();
    canvas.draw(ps);
    EXPECT_EQ(canvas.renderer->drawCalls(), 1);
    // Every particle shows at its place.
    for (const Particle& p : ps.emitter().particles()) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= 100 || y >= 100) continue;
        EXPECT_NE(canvas.rgb(x, y), 0u) << x << "," << y;
    }
    EXPECT_EQ(canvas.rgb(0, 99), 0u) << "outside the field stays dark";
}

TEST(ParticleSystem, AdvancesOnItsOwnWhileOnTheStage) {
    Stage stage(100, 100);
    auto ps = std::make_shared<ParticleSystem>(burstConfig(), whiteTexture());
    stage.addChild(ps);
    ps->start();
    for (int i = 0; i < 30; ++i) stage.advanceFrame();
    const auto n = ps->numParticles();
    EXPECT_NEAR(static_cast<double>(n), 20.0, 1.0);  // forty a second
    ps->setAdvancing(false);  // off the frame clock
    // With the clock on, these 30 frames would bring about 20 more births, so an unchanged count
    // means that time stood still.
    for (int i = 0; i < 30; ++i) stage.advanceFrame();
    EXPECT_EQ(ps->numParticles(), n);
    ps->setAdvancing(true);
    ps->clear();
    EXPECT_EQ(ps->numParticles(), 0u);
}

TEST(ParticleSystem, ATimedEmissionReportsCompleteOnceTheLastParticleDied) {
    ParticleSystem ps(burstConfig(), whiteTexture());
    int completes = 0;
    ps.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    ps.start(0.5);
    // Births end at 0.5 s and a particle lives 1 s, so the last dies at about 1.5 s: not complete
    // at 1 s, complete by 2 s, and the third second must not repeat the event.
    for (int i = 0; i < 60; ++i) ps.advanceTime(kFrameSeconds);
    EXPECT_EQ(completes, 0);  // particles still alive
    for (int i = 0; i < 60; ++i) ps.advanceTime(kFrameSeconds);
    EXPECT_EQ(completes, 1);
    for (int i = 0; i < 60; ++i) ps.advanceTime(kFrameSeconds);
    EXPECT_EQ(completes, 1);

    ps.start();  // without end: never complete
    for (int i = 0; i < 200; ++i) ps.advanceTime(kFrameSeconds);
    ps.stop();
    // 100 frames outlast the 1 s lifespan, so the particles are gone and still no event may come.
    for (int i = 0; i < 100; ++i) ps.advanceTime(kFrameSeconds);
    EXPECT_EQ(completes, 1);
}

TEST(ParticleSystem, ASizeChangeShowsInTheDrawing) {
    ParticleConfig c = burstConfig();
    c.emitterXVariance = c.emitterYVariance = 0;
    c.maxParticles = 1;
    c.lifespan = 0.1f;  // one particle at a time, a new one every 0.1 s
    c.startSize = c.endSize = 4;
    // A new canvas for each call, so earlier drawings do not add to the count.
    auto litCount = [](ParticleSystem& ps) {
        test::SoftwareCanvas canvas(100, 100);
        canvas.draw(ps);
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) n += canvas.rgb(x, y) != 0;
        return n;
    };
    ParticleSystem ps(c, whiteTexture());
    ps.start();
    ps.advanceTime(kFrameSeconds);
    ASSERT_EQ(ps.numParticles(), 1u);
    EXPECT_NEAR(litCount(ps), 16, 8);
    ps.setStartSize(20);
    ps.setEndSize(20);
    // The living particle keeps its size of 4, so the loop waits for its successor. front() needs
    // a particle, hence the extra frame when the list is empty.
    for (int i = 0; i < 30 && ps.emitter().particles().front().size < 19; ++i) {
        ps.advanceTime(kFrameSeconds);
        if (ps.numParticles() == 0) ps.advanceTime(kFrameSeconds);
    }
    ASSERT_EQ(ps.numParticles(), 1u);
    EXPECT_NEAR(litCount(ps), 400, 40);
}

TEST(ParticleSystem, TakesNoTouchesAndHasNoExtent) {
    ParticleSystem ps(burstConfig(), nullptr);  // no texture: still safe
    ps.start();
    ps.advanceTime(0.5);
    // (50, 50) is the middle of the emission area, yet no touch is taken there.
    EXPECT_EQ(ps.hitTest(Point{50, 50}), nullptr);
    EXPECT_TRUE(ps.getBounds(&ps).isEmpty());
    test::SoftwareCanvas canvas(100, 100);
    canvas.draw(ps);  // plain squares, no crash
}

}  // namespace
}  // namespace zt
