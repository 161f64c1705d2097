/*
 * Derives the fill and content rectangles from the corner texture's size, then draws the fill, the
 * pattern in the dark style, and the frame on top. One corner texture supplies the whole frame:
 * mirrored copies make the other corners, and a single column and row of its pixels are stretched
 * into the edges. Both rectangles are set before drawing, so they hold even when the frame is left
 * out.
 */
#include "components/other/PopupPanel.h"

#include <cmath>

#include "components/btns/PreRender.h"
#include "platform/controls/TiledImage.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace zt::game {

PopupPanel::PopupPanel(Style style, float w, float h) {
    const bool dark = style == Style::Dark;
    auto raw = ui::assetTexture(dark ? "popupCorner" : "popupCorner2");
    auto corner = ui::cropped(raw, 0, 1, 1);
    const float cw = corner ? corner->width() : 0, ch = corner ? corner->height() : 0;
    const float f = dark ? 0.28f : 0.2f;
    // The fill reaches partway under the frame. A dark corner 50 wide gives ix = 28, so the fill
    // starts at x = 14 and is w - 28 wide.
    const float ix = cw * f * 2, iy = ch * f * 2;
    _fill = {std::floor(ix / 2), std::floor(iy / 2), w - ix, h - iy};
    _content = {_fill.x + 0.025f * _fill.width, _fill.y + 0.025f * _fill.height, 0.95f * _fill.width,
                0.95f * _fill.height};

    auto fill = std::make_shared<zt::Quad>(_fill.width, _fill.height, dark ? 0x13236E : 0x3F8FD8);
    fill->setPosition(_fill.x, _fill.y);
    addChild(fill);
    if (dark) {
        auto pattern = ui::assetTexture("popupBG");
        // Rounds up the number of pattern widths that span the panel: 500 / 200 gives 3.
        const float k = pattern && pattern->width() > 0 ? std::ceil(w / pattern->width()) : 1;
        auto tiled = std::make_shared<zt::TiledImage>(pattern, _fill.width, _fill.height, k);
        tiled->setPosition(_fill.x, _fill.y);
        addChild(tiled);
    }
    // The strips are taken at size - 2, so a corner under 3 pixels either way is not used and the
    // panel stays without a frame.
    if (!corner || cw < 3 || ch < 3) return;

    auto hStretch = ui::pixelColumn(corner, static_cast<int>(cw) - 2);
    auto vStretch = ui::pixelRow(corner, static_cast<int>(ch) - 2);
    // Corners: top-left as drawn, the others mirrored.
    const float xs[2] = {0, w}, ys[2] = {0, h};
    // A mirrored piece extends back from its position: at x = w with scale -1 it covers w - cw to
    // w.
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 2; ++cx) {
            auto img = ui::makeImage(corner);
            img->setScaleX(cx ? -1.f : 1.f);
            img->setScaleY(cy ? -1.f : 1.f);
            img->setPosition(xs[cx], ys[cy]);
            addChild(img);
        }
    // Edges between the corners.
    for (int cy = 0; cy < 2; ++cy) {
        auto img = ui::makeImage(hStretch);
        img->setWidth(std::max(0.f, w - 2 * cw));
        img->setHeight(ch);
        // Setting the width and height sets the scale, so the sign is flipped afterwards; the
        // other way round the mirroring would be lost.
        img->setScaleY(cy ? -img->scaleY() : img->scaleY());
        img->setPosition(cw, ys[cy]);
        addChild(img);
    }
    for (int cx = 0; cx < 2; ++cx) {
        auto img = ui::makeImage(vStretch);
        img->setWidth(cw);
        img->setHeight(std::max(0.f, h - 2 * ch));
        img->setScaleX(cx ? -img->scaleX() : img->scaleX());
        img->setPosition(xs[cx], ch);
        addChild(img);
    }
}

}  // namespace zt::game
