/*
 * Stacks a dark backing, a clipped fill and a three-part frame, all laid out once in the
 * constructor.
 */
#include "components/bars/ThemeProgressBar.h"

#include <cmath>

#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/Seams.h"

namespace zt::game {

ThemeProgressBar::ThemeProgressBar(double maxVal, double currentVal, float maxWidth, float maxHeight,
                                   zt::Texture::Ptr barTex) {
    // The fill area lies inside the frame: a bar of 200 by 40 gets 198 by 30 at (1.2, 4.8).
    const float fx = 0.006f * maxWidth, fy = 0.12f * maxHeight, fw = 0.99f * maxWidth, fh = 0.75f * maxHeight;
    auto backing = std::make_shared<zt::Quad>(fw, fh, 0x140A30);
    backing->setPosition(fx, fy);
    addChild(backing);
    _fillHolder = std::make_shared<zt::Sprite>();
    _fillHolder->setPosition(fx, fy);
    auto fill = ui::makeImage(barTex);
    fill->setWidth(fw);
    fill->setHeight(fh);
    _fillHolder->addChild(fill);
    addChild(_fillHolder);
    // A maximum of 0 gives NaN, which hides the fill just as a share of 0 does. Otherwise the
    // holder's clip cuts the full-width image without squashing it: 30 of 40 shows 0.75, and 50 of
    // 40 is held at 1.
    const double f = maxVal != 0 ? currentVal / maxVal : std::nan("");
    if (std::isfinite(f) && f != 0) {
        _fraction = std::clamp(f, 0.0, 1.0);
        _fillHolder->setClipRect(zt::Rect{0, 0, static_cast<float>(fw * _fraction), fh});
    } else {
        _fillHolder->setVisible(false);
    }
    auto frameTex = ui::assetTexture("themeProgressBorder");
    auto cap = ui::cropped(frameTex, 0, 1);
    const float cw = cap->height() > 0 ? cap->width() * maxHeight / cap->height() : 0;
    // The middle gets no width here; joinX stretches it between the caps.
    auto mid = ui::makeImage(ui::pixelColumn(cap, static_cast<int>(cap->width() * cap->scale() + 0.5f) - 1));
    mid->setSmoothing(zt::TextureSmoothing::NONE);
    mid->setHeight(maxHeight);
    addChild(mid);
    auto left = ui::makeImage(cap);
    left->setHeight(maxHeight);
    addChild(left);
    auto right = ui::makeImage(cap, true);
    right->setHeight(maxHeight);
    addChild(right);
    zt::seams::joinX({left.get(), zt::seams::stretched(mid.get()), right.get()}, {0, cw, maxWidth - cw, maxWidth});
}

}  // namespace zt::game
