#include "components/panels/PanelBase.h"

#include <cmath>

#include "G.h"
#include "components/btns/PreRender.h"

namespace zt::game {

PanelBase::PanelBase(float w, float h, const Style& style) : _w(w), _h(h) {
    auto C = ui::cropped(ui::assetTexture(style.cornerTexture), 0, 1, 1);
    const float cw = C->width(), ch = C->height();
    auto hStretch = ui::pixelColumn(C, C->nativeWidth() - 2);
    auto vStretch = ui::pixelRow(C, C->nativeHeight() - 2);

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
        const float k = tex->width() > 0 ? std::ceil(w / tex->width()) : 1;
        _pattern = std::make_shared<zt::TiledImage>(tex, std::max(0.f, _fillRect.width),
                                                    std::max(0.f, _fillRect.height), k);
        _pattern->setPosition(_fillRect.x, _fillRect.y);
        addChild(_pattern);
    }

    for (int i = 0; i < 4; ++i) _corners[i] = ui::makeImage(C);
    _corners[0]->setPosition(0, 0);
    ui::flipHorizontally(*_corners[1]);
    _corners[1]->setPosition(w - cw, 0);
    ui::flipHorizontally(*_corners[2]);
    ui::flipVertically(*_corners[2]);
    _corners[2]->setPosition(w - cw, h - ch);
    ui::flipVertically(*_corners[3]);
    _corners[3]->setPosition(0, h - ch);

    auto edge = [](const zt::Texture::Ptr& t, float x, float y, float ew, float eh) {
        auto img = ui::makeImage(t);
        img->setSmoothing(zt::TextureSmoothing::NONE);
        img->setPosition(x, y);
        img->setWidth(std::max(0.f, ew));
        img->setHeight(std::max(0.f, eh));
        return img;
    };
    _edges[0] = edge(hStretch, cw, 0, w - 2 * cw + 1, ch);
    _edges[1] = edge(vStretch, w - cw, ch, cw, h - 2 * ch);
    ui::flipHorizontally(*_edges[1]);
    _edges[2] = edge(hStretch, cw, h - ch, w - 2 * cw + 1, ch);
    ui::flipVertically(*_edges[2]);
    _edges[3] = edge(vStretch, 0, ch, cw, h - 2 * ch);
    for (auto& c : _corners) addChild(c);
    for (auto& e : _edges) addChild(e);
}

zt::Rect PanelBase::contentBounds() const {
    return zt::Rect{_fillRect.x + 0.025f * _fillRect.width, _fillRect.y + 0.025f * _fillRect.height,
                    0.95f * _fillRect.width, 0.95f * _fillRect.height};
}

}  // namespace zt::game
