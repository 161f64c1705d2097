/*
 * Checks how particle configurations are read from .pex files and XML text, and how bad input is
 * handled. A document goes through fromFile or parse, which give an empty result when it is
 * unusable, and blend() turns the two blend factors into a ParticleBlend. Several tests also watch
 * the log: a TraceCapture must exist before the call under test, since it records only the lines
 * traced during its life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/ParticleConfig.h"
#include "platform/util/Log.h"
#include "support/TestSupport.h"

namespace zt {
namespace {

// Captures trace lines for the length of a test.
struct TraceCapture {
    std::vector<std::string> lines;
    // The hook holds this, so the object has to stay where it was built; the destructor's body
    // clears the hook before lines is destroyed.
    TraceCapture() { log::setHook([this](const std::string& l) { lines.push_back(l); }); }
    ~TraceCapture() { log::setHook(nullptr); }
    bool has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(ParticleConfig, ReadsEveryValueOfAFile) {
    auto c = ParticleConfig::fromFile(test::sourceDir() / "platform/fixtures/fx/sparks.pex");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->textureName, "sparkTexture.png");
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::GRAVITY);
    EXPECT_EQ(c->maxParticles, 60);
    EXPECT_FLOAT_EQ(c->lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c->lifespanVariance, 0.1f);
    EXPECT_FLOAT_EQ(c->emitterX, 100);
    EXPECT_FLOAT_EQ(c->emitterY, 50);
    EXPECT_FLOAT_EQ(c->emitterXVariance, 10);
    EXPECT_FLOAT_EQ(c->emitterYVariance, 5);
    EXPECT_FLOAT_EQ(c->speed, 120);
    EXPECT_FLOAT_EQ(c->speedVariance, 20);
    EXPECT_FLOAT_EQ(c->angle, 270);
    EXPECT_FLOAT_EQ(c->angleVariance, 30);
    EXPECT_FLOAT_EQ(c->gravityY, 300);
    EXPECT_FLOAT_EQ(c->radialAcceleration, 5);
    EXPECT_FLOAT_EQ(c->radialAccelerationVariance, 1);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration, -3);
    EXPECT_FLOAT_EQ(c->tangentialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(c->startSize, 16);
    EXPECT_FLOAT_EQ(c->startSizeVariance, 4);
    EXPECT_FLOAT_EQ(c->endSize, 2);
    EXPECT_FLOAT_EQ(c->endSizeVariance, 1);  // written with a capital F in the file
    EXPECT_FLOAT_EQ(c->startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c->startColorVariance.b, 0.1f);
    EXPECT_FLOAT_EQ(c->endColor.g, 0.3f);
    EXPECT_FLOAT_EQ(c->endColor.a, 0);
    EXPECT_FLOAT_EQ(c->rotationStartVariance, 90);
    EXPECT_FLOAT_EQ(c->rotationEnd, 180);
    EXPECT_FLOAT_EQ(c->maxRadius, 40);
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_EQ(c->blend(), ParticleBlend::ADD);
}

TEST(ParticleConfig, MapsBlendFactorPairs) {
    struct Case {
        int src, dst;
        ParticleBlend blend;
        bool traced;
    } cases[] = {
        {0x0302, 1, ParticleBlend::ADD, false},
        {1, 0x0303, ParticleBlend::NORMAL, false},
        {0x0302, 0x0303, ParticleBlend::NORMAL, false},
        {1, 1, ParticleBlend::NORMAL, true},
        {0x0306, 0x0303, ParticleBlend::NORMAL, true},
    };
    for (const auto& k : cases) {
        // A fresh capture for each pair keeps a trace from one pair from counting for the next.
        TraceCapture trace;
        ParticleConfig c;
        c.blendFuncSource = k.src;
        c.blendFuncDestination = k.dst;
        EXPECT_EQ(c.blend(), k.blend) << k.src << "/" << k.dst;
        EXPECT_EQ(trace.has("ParticleConfig.blend"), k.traced) << k.src << "/" << k.dst;
    }
}

TEST(ParticleConfig, RejectsDocumentsThatAreNoConfiguration) {
    // An empty text, broken markup and well-formed XML with another root element must each give no
    // result and leave a trace.
    for (std::string bad : {"", "not xml at all <", "<other><maxParticles value=\"3\"/></other>"}) {
        TraceCapture trace;
        EXPECT_FALSE(ParticleConfig::parse(bad)) << bad;
        EXPECT_TRUE(trace.has("ParticleConfig.parse")) << bad;
    }
    // Built after the loop, as each capture in it sets the hook to null when it goes out of scope.
    TraceCapture trace;
    EXPECT_FALSE(ParticleConfig::fromFile("/nonexistent/stars.pex"));
    EXPECT_TRUE(trace.has("ParticleConfig.fromFile"));
}

TEST(ParticleConfig, BadValuesFallBackToSafeOnes) {
    TraceCapture trace;
    auto c = ParticleConfig::parse(R"(<particleEmitterConfig>
        <maxParticles value="99999999"/>
        <particleLifeSpan value="-2"/>
        <speed value="fast"/>
        <angle value="nan"/>
        <emitterType value="7"/>
        <startParticleSize value=" 12.5 "/>
      </particleEmitterConfig>)");
    ASSERT_TRUE(c);
    // A default-constructed configuration supplies the expected fallbacks, so no default is
    // repeated here.
    ParticleConfig defaults;
    // Numbers out of range are clamped (99999999 to the limit, a lifespan of -2 to 0), while fast
    // and nan are no usable numbers and leave the default.
    EXPECT_EQ(c->maxParticles, ParticleConfig::kMaxParticlesLimit);
    EXPECT_FLOAT_EQ(c->lifespan, 0);
    EXPECT_FLOAT_EQ(c->speed, defaults.speed);
    EXPECT_FLOAT_EQ(c->angle, defaults.angle);
    EXPECT_EQ(c->emitterType, ParticleConfig::EmitterType::GRAVITY);
    EXPECT_FLOAT_EQ(c->startSize, 12.5f);
    EXPECT_TRUE(trace.has("speed"));
    EXPECT_TRUE(trace.has("emitterType"));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST(ParticleConfig, EveryPackagedConfigurationReadsWithoutComplaint) {
    const auto dir = test::assetsDir() / "particles";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no packaged assets in this build";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".pex") continue;
        ++found;
        TraceCapture trace;
        auto c = ParticleConfig::fromFile(entry.path());
        ASSERT_TRUE(c) << entry.path().filename();
        // Called for its trace alone: an unmapped factor pair would add a line and fail the next
        // check.
        c->blend();
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(trace.lines.empty()) << entry.path().filename() << ": " << trace.lines.front();
        EXPECT_GT(c->maxParticles, 0) << entry.path().filename();
        EXPECT_GT(c->lifespan, 0) << entry.path().filename();
    }
    // Guards against a pass on an empty folder, where the loop would check nothing.
    EXPECT_GE(found, 4);
}

}  // namespace
}  // namespace zt
