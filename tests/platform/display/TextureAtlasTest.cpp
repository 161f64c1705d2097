/*
 * Builds atlases from one XML description and checks which entries become regions, how points turn
 * into texture pixels, and what keeps the texture alive. The description mixes good entries with
 * nameless, negative, far-off and non-numeric ones, so the same text serves the tests of success
 * and of refusal. Bad input is expected to end in a missing name or a null texture, with lines in
 * the log, while the good entries beside it stay usable.
 */
#include <gtest/gtest.h>

#include "platform/display/TextureAtlas.h"
#include "platform/util/Log.h"

namespace zt {
namespace {

const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="ui.png">
  <SubTexture name="btn_up" x="0" y="0" width="20" height="10"/>
  <SubTexture name="btn_down" x="20" y="0" width="20" height="10"/>
  <SubTexture name="star" x="0" y="10" width="6" height="6" frameX="-2" frameY="-1" frameWidth="10" frameHeight="8"/>
  <SubTexture name="" x="0" y="0" width="1" height="1"/>
  <SubTexture name="broken" x="0" y="0" width="-5" height="1"/>
  <SubTexture name="outside" x="60" y="60" width="10" height="10"/>
  <SubTexture name="farOutside" x="0" y="1e30" width="10" height="10"/>
  <SubTexture name="overTheEdge" x="30" y="0" width="1e30" height="10"/>
  <SubTexture name="notANumber" x="nan" y="0" width="10" height="10"/>
  <SubTexture name="hugeFrame" x="0" y="0" width="4" height="4" frameX="-1e30" frameY="0" frameWidth="inf" frameHeight="8"/>
</TextureAtlas>)";

TEST(TextureAtlasParse, RegionsAndFramesComeFromTheDescription) {
    auto tex = Texture::fromColor(64, 32, 0xFFFFFF, 1, 2);  // 2x: 32x16 points
    TextureAtlas atlas(tex, kAtlas);
    EXPECT_EQ(atlas.names(), (std::vector<std::string>{"btn_down", "btn_up", "hugeFrame", "star"}));
    EXPECT_EQ(atlas.names("btn_"), (std::vector<std::string>{"btn_down", "btn_up"}));
    auto down = atlas.getTexture("btn_down");
    ASSERT_TRUE(down);
    EXPECT_FLOAT_EQ(down->width(), 20);
    EXPECT_EQ(down->nativeWidth(), 40);
    // At scale 2 the entry's x = 20 and width = 20 points become 40 and 40 texture pixels.
    EXPECT_EQ(down->rootPixelRegion(), (Rect{40, 0, 40, 20}));
    auto star = atlas.getTexture("star");
    EXPECT_FLOAT_EQ(star->width(), 10);  // frame size
    EXPECT_FLOAT_EQ(star->height(), 8);
    EXPECT_EQ(star->region(), (Rect{0, 10, 6, 6}));
    EXPECT_EQ(atlas.getTexture("btn_up"), atlas.getTexture("btn_up"));  // one handle while in use
    EXPECT_EQ(atlas.getTextures("btn_").size(), 2u);
}

TEST(TextureAtlasParse, BadEntriesAndBrokenFilesGiveTracesNotCrashes) {
    std::vector<std::string> lines;
    log::setHook([&](const std::string& l) { lines.push_back(l); });
    TextureAtlas atlas(Texture::fromColor(32, 16, 0xFFFFFF), kAtlas);
    EXPECT_FALSE(atlas.has("broken"));
    // Regions not inside their picture are refused, however far out.
    for (const char* name : {"outside", "farOutside", "overTheEdge", "notANumber"}) {
        EXPECT_FALSE(atlas.has(name)) << name;
        EXPECT_EQ(atlas.getTexture(name), nullptr) << name;
    }
    // A frame that is no usable size is dropped; the region stays.
    auto framed = atlas.getTexture("hugeFrame");
    ASSERT_TRUE(framed);
    EXPECT_FLOAT_EQ(framed->width(), 4);
    // 4 by 4 pixels at 4 bytes each make 64, the size of the bare region without its frame.
    EXPECT_EQ(framed->readPixels().size(), 4u * 4u * 4u);
    // Cut from a texture directly, a region wholly outside is refused too.
    EXPECT_EQ(Texture::sub(Texture::fromColor(8, 8, 0), Rect{0, 1e30f, 4, 4}), nullptr);
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
    TextureAtlas broken(Texture::fromColor(4, 4, 0), "<TextureAtlas><SubTexture name=");
    EXPECT_TRUE(broken.names().empty());
    TextureAtlas noTexture(nullptr, kAtlas);
    EXPECT_EQ(noTexture.getTexture("btn_up"), nullptr);
    // The hook writes into a local vector, so it is removed before that vector is gone.
    log::setHook(nullptr);
    EXPECT_GE(lines.size(), 5u);
}

TEST(TextureAtlasParse, ASubTextureKeepsItsAtlasTextureAlive) {
    std::weak_ptr<Texture> root;
    Texture::Ptr sub;
    {
        auto tex = Texture::fromColor(32, 16, 0x00FF00);
        root = tex;
        TextureAtlas atlas(tex, kAtlas);
        sub = atlas.getTexture("btn_up");
    }
    // The local handle and the atlas ended with the block, so what keeps the root from expiring is
    // the sub-texture's own hold on it.
    EXPECT_FALSE(root.expired());
    auto px = sub->readPixels();
    ASSERT_EQ(px.size(), 20u * 10 * 4);
    EXPECT_EQ(px[1], 255);
    sub.reset();
    // Expiry at this point shows that the sub-texture was the last owner and that no cache still
    // holds the picture.
    EXPECT_TRUE(root.expired());
}

}  // namespace
}  // namespace zt
