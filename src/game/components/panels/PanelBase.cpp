/*
 * Builds a framed panel from one corner picture and keeps the rectangle its content is laid out
 * from. The constructor cuts two one-pixel strips out of that picture for the edges, lays the fill
 * and the optional pattern, then the frame over them. The seam helpers place and size the frame
 * pieces, so the pieces get no position of their own before that. Nothing is laid out again
 * afterwards; later calls only read what was stored.
 */
#include "components/panels/PanelBase.h"

#include <cmath>

#include "G.h"
#include "components/btns/PreRender.h"
#include "components/other/AssetTexture.h"
#include "platform/display/Seams.h"

namespace zt::game {

PanelBase::PanelBase(float w, float h, const Style& style) : _w(w), _h(h) {
    auto C = ui::cropped(ui::assetTexture(style.cornerTexture), 0, 1, 1);
    const float cw = C->width(), ch = C->height();
    // A column from near the corner's right side, stretched sideways, makes the top edge; a row
    // from near its bottom, stretched downwards, makes the left one. Flipped copies serve the
    // opposite sides.
    auto hStretch = ui::pixelColumn(C, C->nativeWidth() - 2);
    auto vStretch = ui::pixelRow(C, C->nativeHeight() - 2);

    // Both sides' inset together: a 51-wide corner at inset 0.28 gives 28.56, so the fill starts
    // at 28 >> 1 = 14 and is 28.56 narrower than the panel.
    const float ix = cw * style.inset * 2, iy = ch * style.inset * 2;
    const float offset = style.fillOffset * static_cast<float>(G::scaleFactor);
    _fillRect = zt::Rect{static_cast<float>(static_cast<int>(ix) >> 1) + offset,
                         static_cast<float>(static_cast<int>(iy) >> 1) + offset, w - ix, h - iy};
    _fill = std::make_shared<zt::Quad>(std::max(0.f, _fillRect.width), std::max(0.f, _fillRect.height),
                                       style.fillColour);
    _fill->setPosition(_fillRect.x, _fillRect.y);
    addChild(_fill);

    if (!style.patternTexture.empty()) {
        auto tex = ui::assetTexture(style.patternTexture);
        // Taken from the panel's width, not the fill's: 500 over a 128-wide picture gives 4.
        // Without a pattern name `_pattern` stays null.
        const float k = tex->width() > 0 ? std::ceil(w / tex->width()) : 1;
        _pattern = std::make_shared<zt::TiledImage>(tex, std::max(0.f, _fillRect.width),
                                                    std::max(0.f, _fillRect.height), k);
        _pattern->setPosition(_fillRect.x, _fillRect.y);
        addChild(_pattern);
    }

    for (int i = 0; i < 4; ++i) _corners[i] = ui::makeImage(C);
    ui::flipHorizontally(*_corners[1]);
    ui::flipHorizontally(*_corners[2]);
    ui::flipVertically(*_corners[2]);
    ui::flipVertically(*_corners[3]);

    auto edge = [](const zt::Texture::Ptr& t) {
        auto img = ui::makeImage(t);
        img->setSmoothing(zt::TextureSmoothing::NONE);
        return img;
    };
    _edges[0] = edge(hStretch);
    _edges[1] = edge(vStretch);
    ui::flipHorizontally(*_edges[1]);
    _edges[2] = edge(hStretch);
    ui::flipVertically(*_edges[2]);
    _edges[3] = edge(vStretch);
    // The frame on whole pixels; each edge reaches a pixel under the corners
    // it joins, so no seam opens at any scale.
    using zt::seams::stretched;
    // Each list of cuts has one entry more than pieces: with w 300 and cw 40, the corners take 0
    // to 40 and 260 to 300, the edge what lies between.
    zt::seams::joinX({_corners[0].get(), stretched(_edges[0].get()), _corners[1].get()}, {0, cw, w - cw, w});
    zt::seams::joinX({_corners[3].get(), stretched(_edges[2].get()), _corners[2].get()}, {0, cw, w - cw, w});
    // The side edges had no part in the rows above; this gives them the corner's width.
    zt::seams::joinX({_edges[3].get()}, {0, cw});
    zt::seams::joinX({_edges[1].get()}, {w - cw, w});
    zt::seams::joinY({_corners[0].get(), stretched(_edges[3].get()), _corners[3].get()}, {0, ch, h - ch, h});
    zt::seams::joinY({_corners[1].get(), stretched(_edges[1].get()), _corners[2].get()}, {0, ch, h - ch, h});
    zt::seams::joinY({_edges[0].get()}, {0, ch});
    zt::seams::joinY({_edges[2].get()}, {h - ch, h});
    for (auto& c : _corners) addChild(c);
    for (auto& e : _edges) addChild(e);
}

zt::Rect PanelBase::contentBounds() const {
    // A 400 x 200 fill at (14, 14) gives 380 x 190 at (24, 19).
    return zt::Rect{_fillRect.x + 0.025f * _fillRect.width, _fillRect.y + 0.025f * _fillRect.height,
                    0.95f * _fillRect.width, 0.95f * _fillRect.height};
}

}  // namespace zt::game
