#include "components/btns/PreRender.h"

#include <algorithm>
#include <cmath>

#include "G.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Seams.h"
#include "platform/util/Log.h"

namespace zt::game::ui {

namespace {
zt::AssetManager* assets() { return static_cast<zt::AssetManager*>(G::assets); }
}  // namespace

bool hasAssetTexture(const std::string& name) {
    auto* a = assets();
    return a && a->getTexture(name) != nullptr;
}

zt::Texture::Ptr assetTexture(const std::string& name) {
    if (auto* a = assets()) {
        if (auto t = a->getTexture(name)) return t;
        ZT_TRACE("ui.assetTexture", "no texture \"", name, "\"; drawing a gap");
    } else {
        ZT_TRACE("ui.assetTexture", "no asset manager for \"", name, "\"; drawing a gap");
    }
    return zt::Texture::fromColor(1, 1, 0x000000, 0, textureScale());
}

float textureScale() {
    auto* a = assets();
    return a ? a->textureScale() : 1.f;
}

zt::Texture::Ptr cropped(const zt::Texture::Ptr& tex, int left, int right, int bottom) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float w = std::max(px, tex->width() - (left + right) * px);
    const float h = std::max(px, tex->height() - bottom * px);
    return zt::Texture::sub(tex, zt::Rect{left * px, 0, w, h});
}

zt::Texture::Ptr pixelColumn(const zt::Texture::Ptr& tex, int x) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float cx = std::clamp(x * px, 0.f, std::max(0.f, tex->width() - px));
    return zt::Texture::sub(tex, zt::Rect{cx, 0, px, tex->height()});
}

zt::Texture::Ptr pixelRow(const zt::Texture::Ptr& tex, int y) {
    if (!tex) return tex;
    const float px = 1.f / tex->scale();
    const float cy = std::clamp(y * px, 0.f, std::max(0.f, tex->height() - px));
    return zt::Texture::sub(tex, zt::Rect{0, cy, tex->width(), px});
}

void flipHorizontally(zt::Image& image) {
    const zt::Point a = image.texCoords(0), b = image.texCoords(1), c = image.texCoords(2), d = image.texCoords(3);
    image.setTexCoords(0, b);
    image.setTexCoords(1, a);
    image.setTexCoords(2, d);
    image.setTexCoords(3, c);
}

void flipVertically(zt::Image& image) {
    const zt::Point a = image.texCoords(0), b = image.texCoords(1), c = image.texCoords(2), d = image.texCoords(3);
    image.setTexCoords(0, c);
    image.setTexCoords(1, d);
    image.setTexCoords(2, a);
    image.setTexCoords(3, b);
}

std::shared_ptr<zt::Image> makeImage(const zt::Texture::Ptr& tex, bool mirrored) {
    auto img = std::make_shared<zt::Image>(tex);
    if (mirrored) flipHorizontally(*img);
    return img;
}

Capsule capsuleCut(zt::DisplayObjectContainer& group, float w, float h, const zt::Texture::Ptr& capTex,
                   const zt::Texture::Ptr& midTex, float x0, float y0) {
    Capsule c;
    c.leftCap = makeImage(capTex);
    // Pieces that meet edge to edge are sampled without filtering: a filtered
    // edge blends with the atlas's transparent gutter and shows a dark seam.
    c.leftCap->setSmoothing(zt::TextureSmoothing::NONE);
    const float natW = capTex->width(), natH = capTex->height();
    float scale = natH > 0 ? h / natH : 1;
    if (2 * natW * scale > w) scale = natW > 0 ? static_cast<float>(static_cast<int>(w) >> 1) / natW : 1;
    c.leftCap->setScale(scale);
    c.leftCap->setPosition(x0, y0);
    c.capWidth = c.leftCap->width();
    c.capHeight = c.leftCap->height();
    group.addChild(c.leftCap);

    c.middle = w - 2 * c.capWidth;
    float x = x0 + c.capWidth, half = 0;
    if (c.middle > 2) {
        half = static_cast<float>(static_cast<int>(c.middle) >> 1);
        c.midLeft = makeImage(midTex);
        c.midLeft->setSmoothing(zt::TextureSmoothing::NONE);
        c.midLeft->setHeight(c.capHeight);
        c.midLeft->setY(y0);
        group.addChild(c.midLeft);
        c.midRight = makeImage(midTex, true);
        c.midRight->setSmoothing(zt::TextureSmoothing::NONE);
        c.midRight->setHeight(c.capHeight);
        c.midRight->setY(y0);
        group.addChild(c.midRight);
        x += 2 * half;
    }
    c.rightCap = makeImage(capTex, true);
    c.rightCap->setSmoothing(zt::TextureSmoothing::NONE);
    c.rightCap->setScale(scale);
    c.rightCap->setPosition(x, y0);
    group.addChild(c.rightCap);
    // Each piece on whole pixels, each join overlapping by one.
    if (c.midLeft)
        zt::seams::joinX({c.leftCap.get(), zt::seams::stretched(c.midLeft.get()),
                          zt::seams::stretched(c.midRight.get()), c.rightCap.get()},
                         {x0, x0 + c.capWidth, x0 + c.capWidth + half, x, x + c.capWidth});
    else
        zt::seams::joinX({c.leftCap.get(), c.rightCap.get()}, {x0, x, x + c.capWidth});
    c.width = x + c.capWidth - x0;
    return c;
}

UpDown preRender(zt::DisplayObject& group) {
    UpDown out;
    const float scale = textureScale();
    out.up = zt::drawToTexture(group, scale);
    const zt::Rect b = group.getBounds(&group);
    const zt::BlendMode oldMode = group.blendMode();
    const float oldAlpha = group.alpha();
    group.setBlendMode(zt::BlendMode::SCREEN);
    group.setAlpha(0.85f);
    out.down = zt::drawToTexture(group, scale, zt::Rect{0, 0, b.right(), b.bottom()});
    group.setBlendMode(oldMode);
    group.setAlpha(oldAlpha);
    return out;
}

zt::Texture::Ptr preRenderOnce(zt::DisplayObject& group) { return zt::drawToTexture(group, textureScale()); }

}  // namespace zt::game::ui
