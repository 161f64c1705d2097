/*
 * Builds the skin of an answer bar out of two small curve textures and flattens it into a single
 * texture. Each shape is a cap and its mirror image, with a stretched one-pixel column between
 * them where the shape must be wider. The pieces are placed in a temporary group, their joints are
 * adjusted, and the group is then drawn at the texture scale. The text helpers repeat the same
 * measures, so a change to the margins in the drawing must be made there too.
 */
#include "components/bars/BarSkin.h"

#include <algorithm>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "components/other/TextPicture.h"
#include "platform/display/DrawToTexture.h"
#include "platform/display/Seams.h"
#include "platform/display/Sprite.h"

namespace zt::game {
// Adding 0.5 rounds to the nearest pixel: 24.9999 gives 25, where plain truncation would give 24.
int BarSkin::pixelWidth(const zt::Texture::Ptr& t) { return static_cast<int>(t->width() * t->scale() + 0.5f); }

float BarSkin::widthAt(const zt::Texture::Ptr& t, float h) { return t->height() > 0 ? t->width() * h / t->height() : 0; }

std::shared_ptr<zt::Image> BarSkin::image(const zt::Texture::Ptr& skin, float w, float h) {
    auto image = ui::makeImage(skin);
    image->setWidth(w);
    image->setHeight(h);
    return image;
}

std::shared_ptr<zt::Image> BarSkin::discText(float h, const std::string& text, float fontSize) {
    const float u = static_cast<float>(G::scaleFactor);
    auto picture = ui::textPicture(h, h, text, "BitmapFont1", fontSize);
    picture->setPosition(h / 2 - u - picture->width() / 2, h / 2 - picture->height() / 2);
    return picture;
}

// Follows the box in draw: margin of 3 units, right cap, then half of the 20-unit middle. The cap
// is taken to be half as wide as it is high. With w 300, h 56 and a unit of 1 this gives 300 - 3 -
// 25 - 10 = 262.
float BarSkin::pointsCentreX(float w, float h) {
    const float u = static_cast<float>(G::scaleFactor);
    return w - 3 * u - (h - 6 * u) / 2 - 10 * u;
}

std::shared_ptr<zt::Image> BarSkin::piece(zt::DisplayObjectContainer& group, const zt::Texture::Ptr& tex, bool mirrored,
                                          float x, float y, float w, float h) {
    auto image = ui::makeImage(tex, mirrored);
    if (tex && tex->width() * tex->scale() < 1.5f) image->setSmoothing(zt::TextureSmoothing::NONE);
    zt::seams::spanX(*image, x, x + w);
    zt::seams::spanY(*image, y, y + h);
    group.addChild(image);
    return image;
}

zt::Texture::Ptr BarSkin::draw(float w, float h, const zt::Texture::Ptr& mainCurve, const zt::Texture::Ptr& leftCurve,
                               bool withPointsBox) {
    const float u = static_cast<float>(G::scaleFactor);
    zt::Sprite group;
    // Without both curves there is nothing to cut, so the caller gets a 1 by 1 texture instead of
    // null.
    if (!mainCurve || !leftCurve) return zt::Texture::fromColor(1, 1, 0x000000, 0, ui::textureScale());

    // Outer capsule: the stretcher behind both caps.
    auto mainCap = ui::cropped(mainCurve, 0, 1);
    const float capW = widthAt(mainCap, h);
    // The cap's last pixel column is the one that meets the middle, so stretching it carries the
    // cap's edge on. A bar narrower than two caps gets a middle of width 0, not a negative one.
    auto stretch = piece(group, ui::pixelColumn(mainCap, pixelWidth(mainCap) - 1), false, capW, 0,
                         std::max(0.f, w - 2 * capW), h);
    auto left = piece(group, mainCap, false, 0, 0, capW, h);
    auto right = piece(group, mainCap, true, w - capW, 0, capW, h);
    zt::seams::joinX({left.get(), zt::seams::stretched(stretch.get()), right.get()}, {0, capW, w - capW, w});

    // Rank disc: the left cap and its mirror image side by side.
    auto leftCap = ui::cropped(leftCurve, 0, 1);
    // The disc keeps 3 units clear above and below: h 56 with a unit of 1 leaves 50.
    const float dh = h - 6 * u;
    const float dw = widthAt(leftCap, dh);
    auto discLeft = piece(group, leftCap, false, 3 * u, 3 * u, dw, dh);
    auto discRight = piece(group, leftCap, true, 3 * u + dw, 3 * u, dw, dh);
    zt::seams::joinX({discLeft.get(), discRight.get()}, {3 * u, 3 * u + dw, 3 * u + 2 * dw});

    if (withPointsBox) {
        // Points box: the mirrored cap 3 units in from the right end, a plain
        // cap 20 units further left, the left stretcher between them.
        const float mirroredLeft = w - 3 * u - dw;
        const float plainLeft = mirroredLeft - 20 * u - dw;
        auto boxMiddle = piece(group, ui::pixelColumn(leftCap, pixelWidth(leftCap) - 1), false, plainLeft + dw, 3 * u,
                               20 * u, dh);
        auto boxRight = piece(group, leftCap, true, mirroredLeft, 3 * u, dw, dh);
        auto boxLeft = piece(group, leftCap, false, plainLeft, 3 * u, dw, dh);
        zt::seams::joinX({boxLeft.get(), zt::seams::stretched(boxMiddle.get()), boxRight.get()},
                         {plainLeft, plainLeft + dw, mirroredLeft, mirroredLeft + dw});
    }
    return zt::drawToTexture(group, ui::textureScale(), zt::Rect{0, 0, w, h});
}

}  // namespace zt::game
