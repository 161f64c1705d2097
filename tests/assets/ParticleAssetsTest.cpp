// The packaged particle configurations: each listed one parses, uses only the
// blend pairs the renderer maps, has a light texture beside it (colours
// multiply it), and behaves as its screens expect.
#include <gtest/gtest.h>

#include <optional>

#include "assets/BuiltAtlases.h"
#include "assets/MediaAssets.h"
#include "platform/display/ParticleConfig.h"
#include "support/TestSupport.h"

namespace zt::test {
namespace {

std::optional<ParticleConfig> config(const std::string& name) {
    return ParticleConfig::fromFile(assetsDir() / "particles" / (name + ".pex"));
}

TEST(ParticleAssets, EveryListedConfigParsesWithAMappedBlendAndALightSoftTexture) {
    const auto lines = manifestLines("particles.txt");
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
        const std::string name = line.substr(0, line.find(' ')), texture = line.substr(line.find(' ') + 1);
        const auto c = config(name);
        ASSERT_TRUE(c) << name;
        const std::pair<int, int> blend{c->blendFuncSource, c->blendFuncDestination};
        EXPECT_TRUE(blend == std::make_pair(770, 1) || blend == std::make_pair(1, 771) ||
                    blend == std::make_pair(770, 771))
            << name << " blends " << blend.first << "/" << blend.second;
        EXPECT_EQ(c->textureName, texture + ".png");
        const auto img = loadPng(assetsDir() / "particles" / (texture + ".png"));
        ASSERT_TRUE(img.loaded()) << texture;
        // Visible pixels are near white; the border is clear (a soft edge).
        double sum = 0;
        int visible = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint32_t p = img.at(x, y);
                if ((p >> 24) < 26) continue;
                sum += ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3.0;
                ++visible;
            }
        ASSERT_GT(visible, 0) << texture;
        EXPECT_GT(sum / visible, 220) << texture << " should be light in every channel";
        EXPECT_LT(img.at(0, 0) >> 24, 8u) << texture << " has a hard edge";
        EXPECT_GT(img.at(img.width / 2, img.height / 2) >> 24, 200u) << texture << " has no bright centre";
    }
}

TEST(ParticleAssets, EmittersBehaveAsTheirScreensExpect) {
    const auto field = config("gameBGEmitter"), score = config("starsEmitter"), burst = config("starsEmitter2"),
               reveal = config("revealEmitter");
    ASSERT_TRUE(field && score && burst && reveal);
    // The star field drifts slowly and lives long.
    EXPECT_GE(field->lifespan, 2.5);
    EXPECT_LE(field->speed + field->speedVariance, 20);
    EXPECT_EQ(field->endColor.a, 0) << "stars fade out";
    // Score bursts are cleared after a second: their particles are gone by then.
    EXPECT_LE(score->lifespan + score->lifespanVariance, 1.0);
    EXPECT_LE(reveal->lifespan + reveal->lifespanVariance, 1.0);
    // Celebration bursts emit for half a second: that must give a visible burst.
    EXPECT_GE(burst->maxParticles / burst->lifespan * 0.5, 20);
    // The menu sparkles set the speed to 0 and move only by the variance.
    EXPECT_GT(burst->speedVariance, 0);
    for (const auto* c : {&*field, &*score, &*burst, &*reveal}) {
        EXPECT_LT(c->duration, 0) << "callers decide how long each emitter runs";
        EXPECT_GT(c->startSize, 0);
    }
}

}  // namespace
}  // namespace zt::test
